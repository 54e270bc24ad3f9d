#include "ExportFixture.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "export/NomeArquivoSeguro.h"
#include "platform/IniFile.h"
#include "search/ExamQuery.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcessEnvironment>

namespace corvelle::exporting::testing {
namespace {

// Creates the parent folders first. The result is true only when the file opens and every byte is
// written. Callers turn false into qFatal, so a fixture that cannot write stops the program.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Returns the bytes between the first open found at or after from and the next close after it. A
// missing open or close gives an empty array, the same as empty content. Example: text
// "<a>xy</a>", open "<a>", close "</a>": start 0, end 5, mid(3, 5 - 0 - 3) gives "xy".
QByteArray between(const QByteArray &text, const QByteArray &open, const QByteArray &close, qsizetype from = 0)
{
    const qsizetype start = text.indexOf(open, from);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(close, start + open.size());
    if (end < 0)
        return {};
    return text.mid(start + open.size(), end - start - open.size());
}

} // namespace

// The inner scope ends the painter and destroys the writer before the bytes are returned, so the
// PDF is complete in the buffer. The text is both the title and the drawn string, so different
// texts give different bytes.
QByteArray pdfShowing(const QString &text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(text);
        QPainter painter(&writer);
        painter.drawText(QPointF(200, 400), text);
    }
    return bytes;
}

ExportFixture::ExportFixture() = default;
ExportFixture::~ExportFixture() = default;

bool ExportFixture::setUp()
{
    // Either the temporary folder or the database could not be created; no file is written.
    if (!m_dir.isValid() || !db.isValid()) {
        m_error = QStringLiteral("no temporary folder or database");
        return false;
    }
    QDir().mkpath(programFolder());
    QDir().mkpath(pastaBase() + QStringLiteral("Laudos PDF"));
    QDir().mkpath(storeFolder());
    // Writes an empty unknown-cards file before the service's settings name it, so the file exists
    // when the service starts.
    setUnknownCards({});
    if (!installSender()) {
        m_error = QStringLiteral("cannot copy unimed-1.0.jar from ") + QStringLiteral(CORVELLE_PROGRAM_DIR);
        return false;
    }
    tools::testing::StandInService::Settings settings;
    settings.user = kServiceUser;
    settings.password = kServicePassword;
    settings.storeDir = storeFolder();
    settings.unknownCardsFile = m_dir.filePath(QStringLiteral("desconhecidos.txt"));
    settings.faultFile = faultFile();
    m_service = std::make_unique<tools::testing::StandInService>(settings);
    // The service reads its own accented arguments; the test's environment may have no UTF-8
    // locale (the program's sender gets one from the program itself).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // C.UTF-8 is set only in the service's environment, not in this process.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_service->process().setProcessEnvironment(environment);
    // A child inherits the open database file and, with it, the engine's lock on it: a
    // service started while the file is open would keep every other process out of it.
    db.close();
    const bool started = m_service->start();
    // The database is reopened whether or not the service started, so db stays usable when setUp
    // returns false.
    db.reopen();
    if (!started) {
        m_error = m_service->error();
        return false;
    }
    // Written last: serviceUrl() is empty until m_service exists and has started.
    writeIni(serviceUrl(), kServiceUser, kServicePassword);
    return true;
}

// programFolder and pastaBase end in '/', so callers append names straight to them. registryPath
// and storeFolder have no trailing separator.
QString ExportFixture::programFolder() const { return m_dir.filePath(QStringLiteral("programa")) + u'/'; }
QString ExportFixture::pastaBase() const { return m_dir.filePath(QStringLiteral("base")) + u'/'; }
QString ExportFixture::registryPath() const { return m_dir.filePath(QStringLiteral("registro/HKEY_CURRENT_USER.reg")); }
QString ExportFixture::storeFolder() const { return m_dir.filePath(QStringLiteral("recebidas")); }
QString ExportFixture::serviceUrl() const { return m_service ? m_service->url() : QString(); }

// All five values go to the GERAL section. CAMINHOBANCO comes from db and PastaBase keeps its
// trailing '/'.
void ExportFixture::writeIni(const QString &url, const QString &user, const QString &password) const
{
    platform::IniFile ini(programFolder() + QStringLiteral("TALVORA.INI"));
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("CAMINHOBANCO"), db.path());
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("URL"), url);
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("USUARIO"), user);
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("SENHA"), password);
    ini.writeString(QStringLiteral("GERAL"), QStringLiteral("PastaBase"), pastaBase());
}

// An existing jar is kept and counts as success. QFile::copy does not overwrite, so after
// removeSender a new call copies the jar again.
bool ExportFixture::installSender() const
{
    const QString target = programFolder() + QStringLiteral("unimed-1.0.jar");
    if (QFile::exists(target))
        return true;
    return QFile::copy(tools::testing::senderJar(), target);
}

void ExportFixture::removeSender() const
{
    QFile::remove(programFolder() + QStringLiteral("unimed-1.0.jar"));
}

void ExportFixture::insertLaboratory()
{
    corvelle::testing::insertRow(db.connection(), QStringLiteral("EMPRESA"),
                                 {{"EMPR_TX_NOME_FANTASIA", QStringLiteral("Laboratório de Patologia Corvelle")},
                                  {"EMPR_NR_CNPJ", QStringLiteral("12.345.678/0001-99")},
                                  {"EMPR_NR_CNES", QStringLiteral("2077-1")},
                                  {"EMPR_TX_CAMPO4", QStringLiteral("1")}});
}

// The file name passes through NomeArquivoSeguro, the same mapping storedLaudo and
// storedMessageCount use to find the message.
void ExportFixture::archivePdf(const QString &n, const QByteArray &bytes) const
{
    if (!writeBytes(pastaBase() + QStringLiteral("Laudos PDF/") + NomeArquivoSeguro(n) + QStringLiteral(".pdf"), bytes))
        qFatal("cannot write an archived PDF");
}

// One UTF-8 card per line, each ending in LF. An empty list truncates the file to zero bytes. The
// service reads the file named in settings.unknownCardsFile, which is this same path.
void ExportFixture::setUnknownCards(const QStringList &cards) const
{
    QByteArray lines;
    for (const QString &card : cards)
        lines += card.toUtf8() + '\n';
    if (!writeBytes(m_dir.filePath(QStringLiteral("desconhecidos.txt")), lines))
        qFatal("cannot write the unknown cards");
}

// The mode goes into the file named in the service's faultFile setting, followed by LF.
void ExportFixture::setFault(const QString &mode) const
{
    if (!writeBytes(faultFile(), mode.toUtf8() + '\n'))
        qFatal("cannot write the fault file");
}

QString ExportFixture::faultFile() const
{
    return m_dir.filePath(QStringLiteral("falha.txt"));
}

// Counts rows in EXAMES_IMPO_EXPO for the exact exam number. The number is bound as a parameter.
int ExportFixture::exportRecordCount(const QString &n)
{
    return db.scalar(QStringLiteral("select count(*) from EXAMES_IMPO_EXPO where NUMEXAME = :N"), {{QStringLiteral("N"), n}})
        .toInt();
}

QString ExportFixture::stage(const QString &n)
{
    return db.scalar(QStringLiteral("select ESTADO from EXAMES where NUMEXAME = :N"), {{QStringLiteral("N"), n}}).toString();
}

// Starts from the window's start-up filter for the given day and changes only alreadySent. It runs
// the built query in its own transaction, commits after reading, and returns NUMEXAME in row
// order.
QStringList ExportFixture::defaultSearch(QDate today, bool alreadySent)
{
    search::SearchFilter filter = search::startupFilter(today);
    filter.alreadySent = alreadySent;
    const search::ExamQuery query = search::buildExamQuery(filter);
    db::Transaction tx(db.connection());
    db::Statement statement(tx, query.sql);
    for (const auto &[name, value] : query.params)
        statement.set(name, value);
    const db::ResultSet rows = statement.execute(tx);
    tx.commit();
    QStringList exams;
    for (qsizetype i = 0; i < rows.size(); ++i)
        exams << rows.at(i, u"NUMEXAME").toString();
    return exams;
}

// Scans the message files in name order. Each file that contains this exam's NomeArquivo element
// overwrites laudo, so the last match in name order wins. The Arquivo element is searched from
// where the name was found, and its base64 is decoded. An unreadable file is skipped.
QByteArray ExportFixture::storedLaudo(const QString &n) const
{
    const QByteArray name = "<NomeArquivo>" + NomeArquivoSeguro(n).toUtf8() + ".pdf</NomeArquivo>";
    QByteArray laudo;
    const QDir store(storeFolder());
    for (const QString &file : store.entryList({QStringLiteral("mensagem-*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(store.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray message = f.readAll();
        const qsizetype at = message.indexOf(name);
        if (at >= 0)
            laudo = QByteArray::fromBase64(between(message, "<Arquivo>", "</Arquivo>", at));
    }
    return laudo;
}

// Counts files, not occurrences, that contain the exam's NomeArquivo element. An unreadable file
// is skipped.
int ExportFixture::storedMessageCount(const QString &n) const
{
    const QByteArray name = "<NomeArquivo>" + NomeArquivoSeguro(n).toUtf8() + ".pdf</NomeArquivo>";
    int count = 0;
    const QDir store(storeFolder());
    for (const QString &file : store.entryList({QStringLiteral("mensagem-*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(store.filePath(file));
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(name))
            ++count;
    }
    return count;
}

void ExportFixture::clearLogs() const
{
    // Removes the Logs folder itself, so logFiles() is empty until a run writes there again.
    QDir(programFolder() + QStringLiteral("Logs")).removeRecursively();
}

QStringList ExportFixture::logFiles() const
{
    return QDir(programFolder() + QStringLiteral("Logs")).entryList(QDir::Files, QDir::Name);
}

} // namespace corvelle::exporting::testing
