// The built corvelle-cli run as a scheduled job runs it: its own process, the program folder's
// TALVORA.INI, a lab database file, the built sender under java and the stand-in service. The
// database is the embedded engine's, which lets one process at a time open the file, so the
// test lets go of it while the program runs.
#include "ExportFixture.h"

#include "export/NomeArquivoSeguro.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/Cp1252.h"
#include "platform/RegistryFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;
using corvelle::exporting::testing::ExportFixture;
using corvelle::testing::ExamRows;
namespace fixture = corvelle::exporting::testing;

namespace {

const QString kUnknownCard = QStringLiteral("00329999999999992");
// The registry key that holds the report print options. The test writes these options before an
// export and checks afterwards that they are unchanged.
const QString kLaudoKey = QStringLiteral(R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)");

// exitCode stays -1 when the process does not start, or does not end normally within the time
// limit.
struct CliRun {
    int exitCode = -1;
    QStringList out;
    QStringList err;
};

// Splits on LF and drops the empty last element that a final newline leaves. For example, "a\nb\n"
// gives ["a", "b"], and empty output gives an empty list instead of [""].
QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "dd/mm/yyyy hh:nn:ss - " + text, whatever the time.
bool stampedLine(const QString &line, const QString &text)
{
    // Only the shape of the timestamp is checked, because the run's clock is not controlled. The
    // text after " - " must match exactly.
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - "));
    const QRegularExpressionMatch m = stamp.match(line);
    return m.hasMatch() && line.mid(m.capturedLength()) == text;
}

bool hasStampedLine(const QStringList &lines, const QString &text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return stampedLine(l, text); });
}

// Gives an empty array when the file cannot be opened, so a missing log fails the comparison that
// follows.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Released at 10:00 the given number of days before today. The default of 1 day falls inside the
// 30-day start-up release range, and 40 falls outside it.
ExamRows exam(const QString &number, int releasedDaysAgo = 1)
{
    ExamRows e;
    e.number = number;
    e.released = QDateTime(QDate::currentDate().addDays(-releasedDaysAgo), QTime(10, 0));
    return e;
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpAndMistakes();
    void listarListsWhatTheWindowLists_data();
    void listarListsWhatTheWindowLists();
    void exportarAsksFirst();
    void exportarReportsRecordsAndLogs();
    void exportarEndedOnAnError();
    void scheduledPipeline();
    void historicoListsWhatWasSent();
    void verificarSaysWhatWouldStopEachExam();
    void sharesTheDatabaseWithTheWindow();

private:
    CliRun cli(const QStringList &arguments, const QByteArray &input = {}, const QStringList &environment = {});
    void writeLaudoOptions(int copies, bool dialog, bool collate);
    ExportFixture m_fx;
};

// The five exams cover each reason to appear in the default list or not. CL/0001 is plain. CL/0002
// was released 40 days ago. CL/0003 is at stage "T". CL/0004 already has an export record. CL/0005
// has another requesting doctor. Each one gets an archived PDF.
void CliTest::initTestCase()
{
    // Whatever locale the machine has, the program must give the sender a UTF-8 one itself.
    qputenv("LC_ALL", "C");
    QVERIFY2(m_fx.setUp(), qPrintable(m_fx.error()));
    m_fx.insertLaboratory();
    m_fx.insertExam(exam(QStringLiteral("CL/0001")));
    m_fx.insertExam(exam(QStringLiteral("CL/0002"), 40));
    ExamRows archived = exam(QStringLiteral("CL/0003"));
    archived.stage = QStringLiteral("T");
    m_fx.insertExam(archived);
    m_fx.insertExam(exam(QStringLiteral("CL/0004")));
    corvelle::testing::insertExportRecord(m_fx.db.connection(), QStringLiteral("CL/0004"));
    ExamRows other = exam(QStringLiteral("CL/0005"));
    other.doctorCrm = QStringLiteral("777");
    other.doctorName = QStringLiteral("Dra. Outra");
    m_fx.insertExam(other);
    for (const char *n : {"CL/0001", "CL/0002", "CL/0003", "CL/0004", "CL/0005"})
        m_fx.archivePdf(QString::fromLatin1(n), fixture::pdfShowing(QString::fromLatin1(n)));
}

CliRun CliTest::cli(const QStringList &arguments, const QByteArray &input, const QStringList &environment)
{
    // The fixture's connection is closed before the child starts and reopened afterwards, even
    // when the start fails, so that the fixture helpers can read what the run changed.
    m_fx.db.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child uses the fixture's registry file. Each extra setting is split at its first '='
    // only, so a value may itself contain '='.
    env.insert(QStringLiteral("CORVELLE_REGISTRO"), m_fx.registryPath());
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(env);
    // --pasta and the fixture's program folder are added after the caller's arguments in every
    // run.
    process.start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-cli"),
                  arguments + QStringList{QStringLiteral("--pasta"), m_fx.programFolder()});
    CliRun run;
    if (process.waitForStarted()) {
        // The write channel is closed even when there is no input, so a run that reads standard
        // input sees the end of the input instead of waiting for it.
        process.write(input);
        process.closeWriteChannel();
        // The child gets up to 300 seconds. A crash or a timeout kills it and leaves exitCode at
        // -1, and whatever it wrote is still collected.
        if (process.waitForFinished(300'000) && process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        else
            process.kill();
        run.out = linesOf(process.readAllStandardOutput());
        run.err = linesOf(process.readAllStandardError());
    }
    m_fx.db.reopen();
    return run;
}

// Writes the copies, dialog and collate values that the exportar tests later check are left as
// they were.
void CliTest::writeLaudoOptions(int copies, bool dialog, bool collate)
{
    platform::RegistryFile registry(m_fx.registryPath());
    QVERIFY(registry.openKey(kLaudoKey, true));
    registry.writeInteger(QStringLiteral("rcNumCopiasLaud"), copies);
    registry.writeBool(QStringLiteral("rcMostraCaixaLaud"), dialog);
    registry.writeBool(QStringLiteral("rcAgrLaud"), collate);
}

void CliTest::helpAndMistakes()
{
    // --help exits 0 and lists the exit codes, including 3 and 4.
    const CliRun help = cli({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    const QString text = help.out.join(u'\n');
    QVERIFY(text.contains(QStringLiteral("corvelle-cli listar [filtros]")));
    QVERIFY(text.contains(QStringLiteral("--ja-enviados")));
    QVERIFY(text.contains(QStringLiteral("Código de saída")));
    QVERIFY(text.contains(QStringLiteral("--reenviar")));
    QVERIFY(text.contains(QStringLiteral("  3  um exame aceito pelo serviço não pôde ser registrado")));
    QVERIFY(text.contains(QStringLiteral("  4  interrompida por SIGTERM")));

    // A parse error exits with 2 and prints exactly one line, on standard error only.
    const CliRun wrong = cli({QStringLiteral("listar"), QStringLiteral("--etapa"), QStringLiteral("Expedição")});
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY(wrong.out.isEmpty());
    QCOMPARE(wrong.err.size(), 1);
    QVERIFY(wrong.err.first().startsWith(QStringLiteral("Etapa desconhecida")));
}

void CliTest::listarListsWhatTheWindowLists_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("exams");

    const auto day = [](int daysAgo) {
        return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Default list: CL/0002 is outside the release range, CL/0003 is at the archive stage, and
    // CL/0004 was already sent. In the exam-range row, only CL/0003 is left: --sem-etapa lets its
    // stage through, CL/0002 still fails the release range and CL/0004 was already sent.
    QTest::newRow("start-up filter") << QStringList() << QStringList{"CL/0001", "CL/0005"};
    QTest::newRow("already sent") << QStringList{"--ja-enviados"} << QStringList{"CL/0004"};
    QTest::newRow("archive stage by name") << QStringList{"--etapa", "Arquivo Morto"} << QStringList{"CL/0003"};
    QTest::newRow("archive stage by position") << QStringList{"--etapa", "7"} << QStringList{"CL/0003"};
    QTest::newRow("any release") << QStringList{"--sem-liberacao"} << QStringList{"CL/0001", "CL/0002", "CL/0005"};
    QTest::newRow("release range") << QStringList{"--liberacao", day(45), day(35)} << QStringList{"CL/0002"};
    QTest::newRow("requesting doctor") << QStringList{"--medico", "777"} << QStringList{"CL/0005"};
    QTest::newRow("exam range") << QStringList{"--exames", "CL/0002", "CL/0004", "--sem-etapa"}
                                << QStringList{"CL/0003"};
    QTest::newRow("nothing") << QStringList{"--tipo", "XX"} << QStringList();
}

void CliTest::listarListsWhatTheWindowLists()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, exams);
    // Standard output must be exactly the exam numbers, one per line and in this order, with
    // nothing on standard error.
    const CliRun run = cli(QStringList{QStringLiteral("listar")} + arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, exams);
    QCOMPARE(run.err, QStringList());
}

void CliTest::exportarAsksFirst()
{
    // Without --sim the confirmation counts as refused: the exit code is 1, and no export record
    // or stored message is created.
    const CliRun run = cli({QStringLiteral("exportar"), QStringLiteral("CL/0001")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, (QStringList{QStringLiteral("[Pergunta] Deseja continuar com a exportação?"),
                                   QStringLiteral("Nada foi enviado: a pergunta só é respondida com Sim pela "
                                                  "opção --sim.")}));
    QCOMPARE(run.out, QStringList());
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("CL/0001")), 0);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("CL/0001")), 0);

    // Numbers the database does not have, one longer than any key: nothing to say about them,
    // but not every exam was sent either.
    const CliRun unknown = cli({QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("NAO/EXISTE"),
                                QStringLiteral("NUMERO/MUITO/LONGO/PARA/A/CHAVE")});
    // Each unknown number gets its own stamped "não exportado" line before the closing line, and
    // the exit code is 1 because not every exam was sent.
    QCOMPARE(unknown.exitCode, 1);
    QCOMPARE(unknown.out.size(), 3);
    const QString notFound = QStringLiteral(" não exportado - não encontrado: sem requisição, paciente, médico "
                                            "requisitante cadastrado ou patologista responsável com usuário.");
    QVERIFY(stampedLine(unknown.out.at(0), QStringLiteral("Exame NAO/EXISTE") + notFound));
    QVERIFY(stampedLine(unknown.out.at(1), QStringLiteral("Exame NUMERO/MUITO/LONGO/PARA/A/CHAVE") + notFound));
    QVERIFY(stampedLine(unknown.out.at(2), QStringLiteral("Exportação finalizada.")));
    QCOMPARE(unknown.err, QStringList({QStringLiteral("[Pergunta] Deseja continuar com a exportação?"),
                                       QStringLiteral("[Aviso] Exportação finalizada!")}));
}

void CliTest::exportarReportsRecordsAndLogs()
{
    // EX/0001 carries the card that the service refuses, and EX/0002 is sent normally.
    ExamRows refused = exam(QStringLiteral("EX/0001"));
    refused.card = kUnknownCard;
    m_fx.insertExam(refused);
    m_fx.insertExam(exam(QStringLiteral("EX/0002")));
    m_fx.archivePdf(QStringLiteral("EX/0001"), fixture::pdfShowing(QStringLiteral("EX/0001")));
    const QByteArray laudo = fixture::pdfShowing(QStringLiteral("EX/0002"));
    m_fx.archivePdf(QStringLiteral("EX/0002"), laudo);
    m_fx.setUnknownCards({kUnknownCard});
    m_fx.clearLogs();
    // The print options are written with non-default values, so the check after the run shows that
    // exportar did not overwrite them.
    writeLaudoOptions(2, true, false);

    const CliRun run = cli({QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("--arquivo-morto"),
                            QStringLiteral("EX/0002"), QStringLiteral("EX/0001")});
    // The card list is cleared right away, so that the later runs of EX/0001 are accepted.
    m_fx.setUnknownCards({});

    // The arguments name EX/0002 first, but the output sends EX/0001 first. One refusal gives exit
    // code 1, and the refusal appears both as a warning and as a stamped error line.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.size(), 4);
    QVERIFY(stampedLine(run.out.at(0), QStringLiteral("Enviando Exame:EX/0001")));
    QVERIFY(stampedLine(run.out.at(1), QStringLiteral("Enviando Exame:EX/0002")));
    QVERIFY(stampedLine(run.out.at(2), QStringLiteral("Marcando exame como exportado.")));
    QVERIFY(stampedLine(run.out.at(3), QStringLiteral("Exportação finalizada.")));
    QCOMPARE(run.err.size(), 4);
    QCOMPARE(run.err.at(0), QStringLiteral("[Pergunta] Deseja continuar com a exportação?"));
    QCOMPARE(run.err.at(1), QStringLiteral("[Aviso] Erro no envio de laudos: EX/0001"));
    QVERIFY(stampedLine(run.err.at(2), QStringLiteral("Exame:EX/0001 não enviado. - ERRO: Beneficiario inexistente")));
    QCOMPARE(run.err.at(3), QStringLiteral("[Aviso] Exportação finalizada!"));

    // The refused exam stays at stage "E" with no record. The accepted one, sent with
    // --arquivo-morto, moves to "T", and its stored report is byte for byte the archived PDF.
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("EX/0001")), 0);
    QCOMPARE(m_fx.stage(QStringLiteral("EX/0001")), QStringLiteral("E"));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("EX/0002")), 1);
    QCOMPARE(m_fx.stage(QStringLiteral("EX/0002")), QStringLiteral("T"));
    QCOMPARE(m_fx.storedLaudo(QStringLiteral("EX/0002")), laudo);

    const QStringList logs = m_fx.logFiles();
    // Two logs are written: the one named "Corvelle_ERRO_…" holds only the stamped error line, and
    // the other holds every output line. Both use CRLF and CP1252.
    QCOMPARE(logs.size(), 2);
    const QString logFolder = m_fx.programFolder() + QStringLiteral("Logs/");
    // The order of the file list is not relied on: the prefix decides which file is which.
    const QString summaryLog = logs.at(0).startsWith(QStringLiteral("Corvelle_ERRO_")) ? logs.at(1) : logs.at(0);
    const QString errorLog = summaryLog == logs.at(0) ? logs.at(1) : logs.at(0);
    QCOMPARE(readFile(logFolder + summaryLog),
             platform::toCp1252(run.out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QCOMPARE(readFile(logFolder + errorLog), platform::toCp1252(run.err.at(2) + QStringLiteral("\r\n")));

    platform::RegistryFile registry(m_fx.registryPath());
    QVERIFY(registry.openKey(kLaudoKey, false));
    QCOMPARE(registry.readInteger(QStringLiteral("rcNumCopiasLaud")), 2);
    QCOMPARE(registry.readBool(QStringLiteral("rcMostraCaixaLaud")), true);
    QCOMPARE(registry.readBool(QStringLiteral("rcAgrLaud")), false);
}

void CliTest::exportarEndedOnAnError()
{
    m_fx.insertExam(exam(QStringLiteral("EX/0003")));
    m_fx.archivePdf(QStringLiteral("EX/0003"), fixture::pdfShowing(QStringLiteral("EX/0003")));
    // A folder that stands where the SOAP file for EX/0003 would be written, so writing that file
    // fails. The nested folder makes the blocking path a non-empty folder.
    const QString blocked = m_fx.programFolder() + QStringLiteral("XML/EX_0003.soap");
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/dentro")));
    writeLaudoOptions(4, false, true);

    const CliRun run = cli({QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("EX/0003")});
    // The folder is removed right after the run, so that the pipeline test below can send EX/0003.
    QDir(blocked).removeRecursively();

    // Exit code 2 marks an export that stopped on an error: the error line goes to both streams
    // and no "finalizada" line follows.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(hasStampedLine(run.out, QStringLiteral("Erro Nr.Exame: EX/0003 (não enviado)")));
    QVERIFY(hasStampedLine(run.err, QStringLiteral("Erro Nr.Exame: EX/0003 (não enviado)")));
    QVERIFY(!hasStampedLine(run.out, QStringLiteral("Exportação finalizada.")));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("EX/0003")), 0);
    platform::RegistryFile registry(m_fx.registryPath());
    QVERIFY(registry.openKey(kLaudoKey, false));
    // The options 4, false and true written before the run are still there after the failed run.
    QCOMPARE(registry.readInteger(QStringLiteral("rcNumCopiasLaud")), 4);
    QCOMPARE(registry.readBool(QStringLiteral("rcMostraCaixaLaud")), false);
    QCOMPARE(registry.readBool(QStringLiteral("rcAgrLaud")), true);
}

void CliTest::scheduledPipeline()
{
    // listar | exportar --sim -: everything the window would list goes, and is listed no more.
    const CliRun listed = cli({QStringLiteral("listar")});
    // The slots run in their declared order, so EX/0003, now unblocked, is in the default list.
    QCOMPARE(listed.exitCode, 0);
    QVERIFY(listed.out.contains(QStringLiteral("CL/0001")));
    QVERIFY(listed.out.contains(QStringLiteral("EX/0003")));

    // The list is passed in as standard input, one number per line with a final newline, as a pipe
    // would pass it.
    const CliRun sent = cli({QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("-")},
                            (listed.out.join(u'\n') + u'\n').toUtf8());
    QCOMPARE(sent.exitCode, 0);
    // Each listed exam is sent and gets exactly one record.
    for (const QString &n : listed.out) {
        QVERIFY(hasStampedLine(sent.out, QStringLiteral("Enviando Exame:") + n));
        QCOMPARE(m_fx.exportRecordCount(n), 1);
    }

    // Once sent, the exams fail the default "already sent" rule, so a second listar prints
    // nothing.
    const CliRun after = cli({QStringLiteral("listar")});
    QCOMPARE(after.exitCode, 0);
    QCOMPARE(after.out, QStringList());

    // Nothing left to send is not a failure of a scheduled job.
    const CliRun nothing = cli({QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("-")}, QByteArray());
    // An empty input still exits 0, with only the "no exam selected" warning.
    QCOMPARE(nothing.exitCode, 0);
    QCOMPARE(nothing.err, QStringList{QStringLiteral("[Aviso] Nenhum exame selecionado!")});
}

// After the scheduled run: each send a line, with date and time, exam and protocol number.
void CliTest::historicoListsWhatWasSent()
{
    // Relies on scheduledPipeline, earlier in slot order, having sent CL/0001. Each line is the
    // date and time, the exam and a protocol number, separated by tabs.
    const CliRun run = cli({QStringLiteral("historico"), QStringLiteral("--exame"), QStringLiteral("CL/0001")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QStringList());
    QVERIFY(!run.out.isEmpty());
    static const QRegularExpression line(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\tCL/0001\t\\d+$"));
    QVERIFY2(line.match(run.out.first()).hasMatch(), qPrintable(run.out.first()));

    // A --ate date before any send gives an empty list, and a --de value that is not a date exits
    // with 2 like other parse errors.
    const CliRun none = cli({QStringLiteral("historico"), QStringLiteral("--ate"), QStringLiteral("01/01/2000")});
    QCOMPARE(none.exitCode, 0);
    QCOMPARE(none.out, QStringList());
    const CliRun wrong = cli({QStringLiteral("historico"), QStringLiteral("--de"), QStringLiteral("ontem")});
    QCOMPARE(wrong.exitCode, 2);
}

// verificar: a line per exam, nothing sent; exit 1 when something would stop the export.
void CliTest::verificarSaysWhatWouldStopEachExam()
{
    // A three-digit card blocks VE/0001, while VE/0002 is ready with only a note. One blocked exam
    // makes the exit code 1, and no stored message shows that nothing was sent.
    ExamRows badCard = exam(QStringLiteral("VE/0001"));
    badCard.card = QStringLiteral("123");
    m_fx.insertExam(badCard);
    m_fx.insertExam(exam(QStringLiteral("VE/0002")));
    const CliRun run = cli({QStringLiteral("verificar"), QStringLiteral("VE/0001"), QStringLiteral("VE/0002")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, (QStringList{QStringLiteral("VE/0001\tbloqueado\tnumero da carteira inválido - 123."),
                                   QStringLiteral("VE/0002\tpronto para envio\tsem laudo assinado no arquivo: "
                                                  "será gerado na exportação.")}));
    QCOMPARE(run.err, QStringList());
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("VE/0002")), 0);

    // Given only the ready exam through standard input, verificar exits 0.
    const CliRun ready = cli({QStringLiteral("verificar"), QStringLiteral("-")}, "VE/0002\n");
    QCOMPARE(ready.exitCode, 0);
}

// A scheduled export while the operator has the window open on the same local database: the
// window (the real program, offscreen) holds it, the test itself holds it with a transaction
// open, and two corvelle-cli runs at once read and write it.
void CliTest::sharesTheDatabaseWithTheWindow()
{
    m_fx.insertExam(exam(QStringLiteral("SH/0001")));
    m_fx.archivePdf(QStringLiteral("SH/0001"), fixture::pdfShowing(QStringLiteral("SH/0001")));
    // The window finds TALVORA.INI beside itself.
    const QString window = m_fx.programFolder() + QStringLiteral("corvelle");
    // Any earlier copy is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(window);
    QVERIFY(QFile::copy(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle"), window));
    QTemporaryDir config;
    QProcess windowProcess;
    QProcessEnvironment windowEnv = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display, and the temporary XDG_CONFIG_HOME keeps the
    // window's settings away from the user's own.
    windowEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    windowEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    windowProcess.setProcessEnvironment(windowEnv);
    windowProcess.start(window, {});
    QVERIFY(windowProcess.waitForStarted());
    // Kills the window on every way out of the test, including a failing QVERIFY that returns
    // early.
    struct EndsWithTheTest {
        QProcess &process;
        ~EndsWithTheTest()
        {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
            }
        }
    } windowEnds{windowProcess};
    // Counts the user attachments other than the test's own connection. MON$SYSTEM_FLAG = 0 leaves
    // out the engine's own attachments.
    auto otherAttachments = [this] {
        db::Transaction tx(m_fx.db.connection());
        db::Statement st(tx, QStringLiteral("select count(*) as N from MON$ATTACHMENTS "
                                            "where MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0"));
        const int n = st.execute(tx).at(0, u"N").toInt();
        tx.commit();
        return n;
    };
    // Waits up to 60 seconds for the window to attach to the database before the runs start.
    QTRY_VERIFY_WITH_TIMEOUT(otherAttachments() >= 1, 60'000);

    // Held open here as well, with a transaction running, while both runs go.
    db::Transaction held(m_fx.db.connection());
    // Running a query makes the held transaction active for as long as both runs last.
    db::Statement(held, QStringLiteral("select count(*) from EXAMES")).execute(held);
    QProcess listar;
    QProcess exportar;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVELLE_REGISTRO"), m_fx.registryPath());
    // These runs bypass cli(), so the fixture's connection stays open and they only need the
    // registry variable.
    for (QProcess *p : {&listar, &exportar})
        p->setProcessEnvironment(env);
    // Both are started before either is waited on, so they use the database at the same time.
    listar.start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-cli"),
                 {QStringLiteral("listar"), QStringLiteral("--pasta"), m_fx.programFolder()});
    exportar.start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-cli"),
                   {QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("SH/0001"),
                    QStringLiteral("--pasta"), m_fx.programFolder()});
    // Each run must end normally with exit code 0 within 300 seconds, and its standard error is
    // shown if it fails.
    for (QProcess *p : {&listar, &exportar}) {
        QVERIFY(p->waitForFinished(300'000));
        const QByteArray err = p->readAllStandardError();
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, err.constData());
    }
    QVERIFY(linesOf(listar.readAllStandardOutput()).contains(QStringLiteral("SH/0001")));
    QVERIFY(hasStampedLine(linesOf(exportar.readAllStandardOutput()), QStringLiteral("Enviando Exame:SH/0001")));
    // The held transaction ends only after both runs, which proves that they did not wait for it.
    held.commit();
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("SH/0001")), 1);

    // The window must have lived through the runs. terminate() then sends SIGTERM and gives it 30
    // seconds to end.
    QCOMPARE(windowProcess.state(), QProcess::Running);
    windowProcess.terminate();
    QVERIFY(windowProcess.waitForFinished(30'000));
    QFile::remove(window);
}

QTEST_MAIN(CliTest)
#include "CliTest.moc"
