/*
 * Builds the temporary laboratory the export benchmark reads from, through one call to setUp that
 * must succeed before the getters hold exams or a URL. It renders one PDF of about the requested
 * size, writes it once, and copies it under each exam's archive name. It then inserts exam and
 * company rows, closes the database and prepares the sender: either a shell script named java
 * placed first on PATH, or the chosen jar plus a service process whose first output line is read
 * as the URL. Last, it writes the INI pointing at the database, URL, credentials and base folder;
 * the destructor stops the service if it still runs.
 */
#include "BenchSetup.h"

#include "export/NomeArquivoSeguro.h"
#include "platform/IniFile.h"
#include "support/LabRows.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cmath>

namespace corvelle::bench {
namespace {

const QString kUser = QStringLiteral("laboratorio");
const QString kPassword = QStringLiteral("senha-de-teste");

// The fixed seed 42 draws the same noise for the same side, and ORing 0xff000000 makes each pixel
// opaque.
QByteArray noisePdf(int side)
{
    QImage noise(side, side, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.drawText(QPointF(200, 300), QStringLiteral("Laudo anatomopatológico"));
        painter.drawImage(QRectF(200, 600, 4000, 4000), noise);
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Noise keeps about three bytes per pixel, so the first side is sqrt(target / 3): 200 KiB is
// 204800 bytes and gives a side of 261. While the size is off by more than 3 %, up to four more
// times, the side is scaled by the square root of target over size, since area grows with the
// square of the side. The side never drops below 8.
QByteArray pdfOfSize(int kb)
{
    const double target = kb * 1024.0;
    int side = int(std::sqrt(target / 3));
    QByteArray pdf = noisePdf(side);
    for (int round = 0; round < 4 && std::abs(pdf.size() - target) > target * 0.03; ++round) {
        side = std::max(8, int(side * std::sqrt(target / double(pdf.size()))));
        pdf = noisePdf(side);
    }
    return pdf;
}

BenchLab::BenchLab(const BenchOptions &options) : m_options(options) {}

BenchLab::~BenchLab()
{
    // Asks the service to stop, kills it if it has not exited within ten seconds, then waits for
    // it to be gone.
    if (m_service.state() != QProcess::NotRunning) {
        m_service.terminate();
        if (!m_service.waitForFinished(10'000))
            m_service.kill();
        m_service.waitForFinished();
    }
}

// Ends with a slash so callers can append file names directly.
QString BenchLab::programFolder() const { return m_dir.filePath(QStringLiteral("programa")) + u'/'; }
QString BenchLab::registryPath() const { return m_dir.filePath(QStringLiteral("HKEY_CURRENT_USER.reg")); }

bool BenchLab::setUp()
{
    const QString base = m_dir.filePath(QStringLiteral("base")) + u'/';
    QDir().mkpath(programFolder());
    QDir().mkpath(base + QStringLiteral("Laudos PDF"));

    const QByteArray pdf = pdfOfSize(m_options.pdfKb);
    m_pdfBytes = pdf.size();
    const QString first = base + QStringLiteral("Laudos PDF/laudo.pdf");
    if (!writeFile(first, pdf)) {
        m_error = QStringLiteral("cannot write ") + first;
        return false;
    }
    for (int i = 1; i <= m_options.exams; ++i) {
        testing::ExamRows exam;
        // Numbers are padded to five digits: exam 7 becomes BE/00007.
        exam.number = QStringLiteral("BE/%1").arg(i, 5, 10, QLatin1Char('0'));
        testing::insertExam(m_db.connection(), exam);
        m_exams << exam.number;
        const QString archived =
            base + QStringLiteral("Laudos PDF/") + exporting::NomeArquivoSeguro(exam.number) + QStringLiteral(".pdf");
        // Any failed copy ends setup with the path in the error; exam rows already inserted stay.
        if (!QFile::copy(first, archived)) {
            m_error = QStringLiteral("cannot write ") + archived;
            return false;
        }
    }
    testing::insertRow(m_db.connection(), QStringLiteral("EMPRESA"),
                       {{"EMPR_TX_NOME_FANTASIA", QStringLiteral("Laboratório de Patologia")},
                        {"EMPR_NR_CNPJ", QStringLiteral("12.345.678/0001-99")},
                        {"EMPR_NR_CNES", QStringLiteral("2077-1")},
                        {"EMPR_TX_CAMPO4", QStringLiteral("1")}});

    // The service is started with the database closed: a child would inherit the open file.
    m_db.close();
    // With the real sender, startService sets m_url from the service; otherwise makeFakeJava sets
    // it.
    const bool senderReady = m_options.realSender ? startService() : makeFakeJava();
    if (!senderReady)
        return false;

    // Written last, once the URL is known.
    platform::IniFile ini(programFolder() + QStringLiteral("TALVORA.INI"));
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("CAMINHOBANCO"), m_db.path());
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("URL"), m_url);
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("USUARIO"), kUser);
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("SENHA"), kPassword);
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("PastaBase"), base);
    return true;
}

// A `java` first on the search path that answers as the service does when it registers a
// result, without any network: what is left is the cost of starting a process.
bool BenchLab::makeFakeJava()
{
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString java = bin + QStringLiteral("/java");
    // The script echoes one fixed SOAP reply whatever its arguments, so it exits 0; ExeOwner makes
    // it runnable.
    if (!writeFile(java, "#!/bin/sh\n"
                         "echo '<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                         "xmlns:ns0=\"http://www.unimed.coop.br/\"><soapenv:Body><ns0:numero_protocolo>1"
                         "</ns0:numero_protocolo><ns0:mensagem_sucesso>Resultado registrado</ns0:mensagem_sucesso>"
                         "</soapenv:Body></soapenv:Envelope>'\n")
        || !QFile::setPermissions(java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        m_error = QStringLiteral("cannot write ") + java;
        return false;
    }
    // Putting the folder first on PATH makes every later lookup of java, in this process and its
    // children, find the script.
    qputenv("PATH", (bin + u':').toLocal8Bit() + qgetenv("PATH"));
    // Only a file of that name is needed; the script never reads it.
    writeFile(programFolder() + QStringLiteral("unimed-1.0.jar"), "not used by the stand-in java");
    m_url = QStringLiteral("http://127.0.0.1:9/RegistroResultadoExamePadrao");
    return true;
}

bool BenchLab::startService()
{
    const QString program = QStringLiteral(CORVELLE_PROGRAM_DIR);
    const QString jar =
        m_options.senderJar.isEmpty() ? program + QStringLiteral("/unimed-1.0.jar") : m_options.senderJar;
    // The chosen jar is copied into the program folder under the name the export launches;
    // QFile::copy also fails when that name already exists there.
    if (!QFile::copy(jar, programFolder() + QStringLiteral("unimed-1.0.jar"))) {
        m_error = QStringLiteral("cannot copy ") + jar + QStringLiteral(" (build unimed_sender)");
        return false;
    }
    // The service gets port 0 and the same credentials the INI receives; its first output line is
    // then read as the URL.
    m_service.start(QStringLiteral("java"),
                    {QStringLiteral("-jar"), program + QStringLiteral("/unimed-stand-in.jar"), QStringLiteral("--port"),
                     QStringLiteral("0"), QStringLiteral("--user"), kUser, QStringLiteral("--password"), kPassword,
                     QStringLiteral("--stop-on-stdin-eof")});
    if (!m_service.waitForStarted(60'000)) {
        m_error = QStringLiteral("cannot start the stand-in service (build unimed_stand_in)");
        return false;
    }
    // Waits until a whole line is ready. Each wait may take up to 60 seconds, and a wait that
    // times out ends setup with the service's error output.
    while (!m_service.canReadLine())
        if (!m_service.waitForReadyRead(60'000)) {
            m_error = QStringLiteral("the stand-in service gave no URL: ") + QString::fromUtf8(m_service.readAllStandardError());
            return false;
        }
    m_url = QString::fromUtf8(m_service.readLine()).trimmed();
    return true;
}

} // namespace corvelle::bench
