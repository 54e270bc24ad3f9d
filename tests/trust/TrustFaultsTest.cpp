// Faults of the sender, the service, the database and the program itself, on the embedded engine.
#include "TrustTest.h"

#include "db/Error.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QTest>

#include <csignal>

using namespace corvelle;
using namespace trust_test;

namespace {

// The journal the program leaves in its folder about an exam it is sending or has had accepted;
// the cases look in it for the ENVIANDO and ACEITO markers and check it is gone once the next run
// has settled the exam.
const QString kJournal = QStringLiteral("Corvelle_ENVIOS_PENDENTES.txt");

// "dd/mm/yyyy hh:nn:ss - " + text, whatever the time.
QString unstamped(const QString &line)
{
    // Static, so the pattern is built once for every call. It is anchored at the start: a stamped
    // line loses its first 22 characters (10 for the date, 1 space, 8 for the time, 3 for " - "),
    // and an unstamped line comes back whole. That lets stdout and stderr lines be compared the
    // same way.
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - "));
    const QRegularExpressionMatch m = stamp.match(line);
    return m.hasMatch() ? line.mid(m.capturedLength()) : line;
}

// True only when some line, with its stamp removed, equals the text exactly. An empty list gives
// false.
bool hasLine(const QStringList &lines, const QString &text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return unstamped(l) == text; });
}

// A prefix match, for messages whose ending varies, such as an error text passed on from the
// sender, the service or the database.
bool hasLineStarting(const QStringList &lines, const QString &start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return unstamped(l).startsWith(start); });
}

// A missing or unreadable file gives the same empty array as an empty file, so callers' contains()
// checks simply fail instead of throwing.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each row gives a script body for java, whether the sender's jar is removed first, extra options
// for the run, and the text that must follow " não enviado. - ERRO: " on stderr.
void TrustTest::senderFaultsRecordNothing_data()
{
    QTest::addColumn<QString>("java");   // the stand-in java's script; empty: the real one
    QTest::addColumn<bool>("jarMissing");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("failure");

    QTest::newRow("sender missing") << QString() << true << QStringList() << QStringLiteral("Enviador não encontrado: ");
    // $$ is the shell's own process id, so the script kills itself with SIGSEGV. The program then
    // sees a signal, not an exit code.
    QTest::newRow("sender crashes") << QStringLiteral("kill -SEGV $$") << false << QStringList()
                                    << QStringLiteral("O enviador terminou de forma anormal.");
    // Both the exit status 3 and the text written to stderr must reach the reported message.
    QTest::newRow("sender exits non-zero") << QStringLiteral("echo 'Falha ao ler a mensagem' >&2; exit 3") << false
                                           << QStringList()
                                           << QStringLiteral("O enviador terminou com o código 3: Falha ao ler a mensagem");
    // exec turns the shell into sleep, so the process the program waits on is the one that hangs.
    // With --tempo-limite 2, the program is expected to give up after 2 seconds rather than wait
    // 600.
    QTest::newRow("sender hangs") << QStringLiteral("exec sleep 600") << false
                                  << QStringList{QStringLiteral("--tempo-limite"), QStringLiteral("2")}
                                  << QStringLiteral("O enviador não terminou em 2 segundos e foi interrompido.");
}

void TrustTest::senderFaultsRecordNothing()
{
    QFETCH(QString, java);
    QFETCH(bool, jarMissing);
    QFETCH(QStringList, options);
    QFETCH(QString, failure);
    const QStringList exams = addExams(QStringLiteral("SF"), 1);
    // Only the "sender missing" row removes the jar. It is installed again right after the run,
    // before any check can end the case, so later rows and cases find it.
    if (jarMissing)
        m_fx.removeSender();
    // fakeJava returns a "PATH=..." setting, passed here as the run's environment, so only this
    // run finds the script first on PATH.
    const CliRun run = exportar(exams, options, java.isEmpty() ? QStringList() : QStringList{fakeJava(java)});
    m_fx.installSender();

    // Exit code 1, yet "Exportação finalizada." must still appear: a failed exam does not cut the
    // run short.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(hasLineStarting(run.err, QStringLiteral("Exame:") + exams.first() + QStringLiteral(" não enviado. - ERRO: ") + failure),
             qPrintable(run.err.join(u'\n')));
    QVERIFY(hasLine(run.out, QStringLiteral("Exportação finalizada.")));
    // No process whose command line names the program's XML folder may outlive the run, whichever
    // way the sender failed.
    QCOMPARE(processesInProgramFolder(), QStringList());
    // With an empty accepted set, the exam must have no export record.
    verifyInvariant(exams, {});
}

// The fault column is the service's fault mode; "none" leaves it answering normally, so in the
// last two rows only the overridden URL or password makes the send fail.
void TrustTest::serviceFaultsRecordNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("url");      // empty: the service's
    QTest::addColumn<QString>("password"); // empty: the right one

    QTest::newRow("HTML page, HTTP 200") << QStringLiteral("html") << QString() << QString();
    QTest::newRow("empty body, HTTP 200") << QStringLiteral("empty") << QString() << QString();
    QTest::newRow("SOAP fault without the error element") << QStringLiteral("soap-fault") << QString() << QString();
    QTest::newRow("HTTP 500") << QStringLiteral("http-500") << QString() << QString();
    QTest::newRow("connection dropped") << QStringLiteral("drop") << QString() << QString();
    QTest::newRow("service down") << QStringLiteral("none")
                                  << QStringLiteral("http://127.0.0.1:9/RegistroResultadoExamePadrao") << QString();
    QTest::newRow("wrong password") << QStringLiteral("none") << QString() << QStringLiteral("senha-errada");
}

void TrustTest::serviceFaultsRecordNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, url);
    QFETCH(QString, password);
    const QStringList exams = addExams(QStringLiteral("SV"), 1);
    m_fx.setFault(fault);
    // These writes go into the TALVORA.INI the run reads, and last only until the writeIni call
    // after the run.
    platform::IniFile ini(m_fx.programFolder() + QStringLiteral("TALVORA.INI"));
    if (!url.isEmpty())
        ini.writeString(QStringLiteral("GERAL"), QStringLiteral("URL"), url);
    if (!password.isEmpty())
        ini.writeString(QStringLiteral("GERAL"), QStringLiteral("SENHA"), password);

    const CliRun run = exportar(exams);
    // Puts back the service's URL, user and password whichever of them the row changed, so the
    // next row starts from a working configuration.
    m_fx.writeIni(m_fx.serviceUrl(), corvelle::exporting::testing::kServiceUser,
                  corvelle::exporting::testing::kServicePassword);

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(hasLineStarting(run.err, QStringLiteral("Exame:") + exams.first() + QStringLiteral(" não enviado. - ERRO: ")),
             qPrintable(run.err.join(u'\n')));
    // Whatever the fault, the run must never reach the step that marks the exam exported.
    QVERIFY(!hasLine(run.out, QStringLiteral("Marcando exame como exportado.")));
    verifyInvariant(exams, {});
}

void TrustTest::recordRefusedAfterAcceptance()
{
    const QStringList exams = addExams(QStringLiteral("RR"), 2);
    // The exception and a BEFORE INSERT trigger make every insert into EXAMES_IMPO_EXPO fail. The
    // service therefore accepts the first exam, but the program cannot record it. Both are dropped
    // right after the run, trigger first since it uses the exception, so later cases record
    // normally.
    m_fx.db.execute(QStringLiteral("CREATE EXCEPTION SEM_ESPACO 'disco cheio'"));
    m_fx.db.execute(QStringLiteral("CREATE TRIGGER SEM_ESPACO FOR EXAMES_IMPO_EXPO BEFORE INSERT AS BEGIN "
                                   "EXCEPTION SEM_ESPACO; END"));
    const CliRun run = exportar(exams);
    m_fx.db.execute(QStringLiteral("DROP TRIGGER SEM_ESPACO"));
    m_fx.db.execute(QStringLiteral("DROP EXCEPTION SEM_ESPACO"));

    // Stopped at the first one, named; the second is not sent to be lost the same way.
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(hasLineStarting(run.err, QStringLiteral("Exame ") + exams.at(0)
                                          + QStringLiteral(" aceito pelo serviço, mas não registrado como exportado: ")),
             qPrintable(run.err.join(u'\n')));
    // The first exam reached the service once, the second never, and the database holds no record
    // for the first.
    QCOMPARE(received(exams.at(0)), 1);
    QCOMPARE(received(exams.at(1)), 0);
    QCOMPARE(records(exams.at(0)), 0);
    // The ACEITO marker is what lets the next run record the accepted exam without sending it
    // again.
    QVERIFY(readFile(m_fx.programFolder() + kJournal).contains("ACEITO"));

    // The next run records it before anything else, without sending it again.
    const CliRun next = exportar({exams.at(1)});
    // The next run is given only the second exam, but it must first settle the first from the
    // journal. Afterwards each exam has exactly one record and was received once, and the journal
    // is gone.
    QCOMPARE(next.exitCode, 0);
    QVERIFY2(hasLineStarting(next.out, QStringLiteral("Exame ") + exams.at(0) + QStringLiteral(" aceito pelo serviço em ")),
             qPrintable(next.out.join(u'\n')));
    QVERIFY(!QFileInfo::exists(m_fx.programFolder() + kJournal));
    verifyInvariant(exams, {exams.at(0), exams.at(1)});
}

void TrustTest::killedDuringASendLeavesTheJournal()
{
    // A 3000 ms delay before every answer leaves time to kill the program after the service has
    // stored the message but before the program has its answer.
    QVERIFY2(useDelayedService(3000), qPrintable(m_delayed->error()));
    const QStringList exams = addExams(QStringLiteral("KL"), 1);
    std::unique_ptr<QProcess> process = start(exams);
    QVERIFY(waitUntilReceived(exams.first()));
    ::kill(pid_t(process->processId()), SIGKILL);
    // finish also reopens the embedded database the run had to itself.
    finish(*process);

    // The journal names the exam in flight, and no sender goes on without the program.
    const QByteArray journal = readFile(m_fx.programFolder() + kJournal);
    // The number is percent-encoded after a tab, so a '/' shows as %2F: KL/0003 becomes KL%2F0003.
    QVERIFY2(journal.contains("ENVIANDO\t" + QUrl::toPercentEncoding(exams.first())), journal.constData());
    // Polled for up to ten seconds rather than checked once, since a child left by the killed
    // program may take a moment to end.
    QTRY_COMPARE_WITH_TIMEOUT(processesInProgramFolder(), QStringList(), 10'000);
    // The next run must use the normal service, not the delayed one.
    resetUrl();

    // Whether the service kept it is unknown: the next run says so and does not send it again
    // unless told to.
    const CliRun next = exportar(exams);
    QCOMPARE(next.exitCode, 1);
    QVERIFY2(hasLineStarting(next.err, QStringLiteral("Exame ") + exams.first() + QStringLiteral(": o envio de ")),
             qPrintable(next.err.join(u'\n')));
    QVERIFY(hasLine(next.out, QStringLiteral("Exame ") + exams.first() + QStringLiteral(" não exportado - já enviado.")));
    QCOMPARE(received(exams.first()), 1);
    QCOMPARE(records(exams.first()), 0);
    // Settled by hand, as the operator would after asking the service.
    QFile::remove(m_fx.programFolder() + kJournal);
}

void TrustTest::stopSignalFinishesTheExamInFlight()
{
    QVERIFY2(useDelayedService(2000), qPrintable(m_delayed->error()));
    const QStringList exams = addExams(QStringLiteral("ST"), 2);
    // Logs are cleared so that the two files counted below come from this run only.
    m_fx.clearLogs();
    std::unique_ptr<QProcess> process = start(exams);
    QVERIFY(waitUntilReceived(exams.first()));
    ::kill(pid_t(process->processId()), SIGTERM);
    const CliRun run = finish(*process);

    // The exam in flight was sent, judged and recorded; the run stopped before the next one.
    QCOMPARE(run.exitCode, 4);
    QVERIFY(hasLine(run.out, QStringLiteral("Marcando exame como exportado.")));
    QVERIFY2(hasLine(run.err, QStringLiteral("Exportação interrompida a pedido, antes do exame ") + exams.at(1)
                                  + QStringLiteral(".")),
             qPrintable(run.err.join(u'\n')));
    QCOMPARE(m_fx.logFiles().size(), 2);
    QCOMPARE(received(exams.at(1)), 0);
    verifyInvariant(exams, {exams.at(0)});
}

void TrustTest::examGivenTwiceIsSentOnce()
{
    const QStringList exams = addExams(QStringLiteral("DP"), 1);
    // The same number three times, once with two trailing spaces, must give one send and one
    // record: the spaced form counts as the same exam.
    const CliRun run = exportar({exams.first(), exams.first() + QStringLiteral("  "), exams.first()});
    QCOMPARE(run.exitCode, 0);
    verifyInvariant(exams, {exams.first()});
}

void TrustTest::alreadySentNeedsReenviar()
{
    const QStringList exams = addExams(QStringLiteral("RE"), 2);
    // A first export of exam 0 alone, so the next run finds it already sent.
    QCOMPARE(exportar({exams.at(0)}).exitCode, 0);

    const CliRun again = exportar(exams);
    QCOMPARE(again.exitCode, 1);
    // An exact match on the whole line, with no stamp stripped, unlike hasLine.
    QVERIFY(again.err.contains(QStringLiteral("[Pergunta] 1 dos exames escolhidos já foram enviados. Enviar novamente?")));
    QVERIFY(hasLine(again.out, QStringLiteral("Exame ") + exams.at(0) + QStringLiteral(" não exportado - já enviado.")));
    // Exam 1 is still sent and recorded in this run; only exam 0 is held back, and its single
    // record stays single.
    verifyInvariant(exams, {exams.at(0), exams.at(1)});

    // With --reenviar, exam 0 goes again, so two messages and two records are right here.
    const CliRun resent = exportar({exams.at(0)}, {QStringLiteral("--reenviar")});
    QCOMPARE(resent.exitCode, 0);
    QCOMPARE(received(exams.at(0)), 2);
    QCOMPARE(records(exams.at(0)), 2);
}

void TrustTest::longNumbersDoNotEndTheRun()
{
    const QStringList exams = addExams(QStringLiteral("LG"), 1);
    // 65536 extra characters make the length, taken modulo 2^16, equal the number's own: LG/nnnn
    // is 7 characters, 7 + 65536 = 65543, which wraps to 7.
    const QString wrapped = exams.first() + QString(65536, u'x');
    // A thousand nines, a number no exam has and far longer than any real one.
    const QString thousand = QString(1000, u'9');
    const CliRun run = exportar({wrapped, thousand, exams.first()});

    // Exit code 1 because two of the three numbers are not found. The failure text is cut to 3000
    // characters, since the wrapped number alone is over 65000.
    QVERIFY2(run.exitCode == 1, qPrintable(run.err.join(u'\n').left(3000)));
    const QString notFound = QStringLiteral(" não exportado - não encontrado: ");
    QVERIFY(hasLineStarting(run.out, QStringLiteral("Exame ") + wrapped + notFound));
    QVERIFY(hasLineStarting(run.out, QStringLiteral("Exame ") + thousand + notFound));
    // Never taken for the exam its first characters name: that one is sent once, for itself.
    verifyInvariant(exams, {exams.first()});
}

// A text bound to a statement travels with a 16-bit length: one past it used to wrap and be
// compared as its first few characters.
void TrustTest::textPastTheLongestIsRefused()
{
    const QStringList exams = addExams(QStringLiteral("TW"), 1);
    const QString wrapped = exams.first() + QString(65536, u'x');
    // Queries straight through the fixture's connection, so the bind is tested without the program
    // in between.
    db::Transaction tx(m_fx.db.connection());
    try {
        const db::ResultSet rows = db::query(
            tx, QStringLiteral("select count(*) from EXAMES where NUMEXAME = CAST(:N AS VARCHAR(32765))"),
            {{QStringLiteral("N"), wrapped}});
        // Reached only if the over-long text was bound; the case then fails, reporting how many
        // exams matched.
        QFAIL(qPrintable(QStringLiteral("bound, and %1 exams matched").arg(rows.rows().front().front().toInt())));
    } catch (const db::Error &e) {
        // The message carries the actual length, here 7 + 65536 = 65543.
        QCOMPARE(e.text(), QStringLiteral("O valor do parâmetro N tem %1 caracteres; um texto cabe em no máximo 32765.")
                               .arg(wrapped.size()));
    }
    // Up to the longest, a text is bound whole.
    const db::ResultSet rows = db::query(
        tx, QStringLiteral("select count(*) from EXAMES where NUMEXAME = CAST(:N AS VARCHAR(32765))"),
        {{QStringLiteral("N"), exams.first() + QString(32765 - exams.first().size(), u' ')}});
    QCOMPARE(rows.rows().front().front().toInt(), 1);
}

void TrustTest::wrongConfigurationIsNamed_data()
{
    // The said column is the text that must follow the configuration file's path in the single
    // stderr line.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("said");

    QTest::newRow("missing") << QByteArray() << QStringLiteral(" não existe.");
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[GERAL]\r\nCaminhoBanco=x\r\n")
                                           << QStringLiteral(" começa com a marca de ordem de bytes do UTF-8");
    // The length is given because the bytes contain NULs, where a plain char pointer would end the
    // array.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE[\0G\0", 6) << QStringLiteral(" está gravado em UTF-16");
    // Likewise 7 bytes, three of them NUL.
    QTest::newRow("binary") << QByteArray("\x7F" "ELF\0\0\0", 7) << QStringLiteral(" não é um arquivo de texto.");
    QTest::newRow("no database key") << QByteArray("[GERAL]\r\nURL=http://x\r\n")
                                     << QStringLiteral(" não tem a chave CaminhoBanco na seção GERAL");
}

void TrustTest::wrongConfigurationIsNamed()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    const QString ini = m_fx.programFolder() + QStringLiteral("TALVORA.INI");
    // The working file is kept in memory and written back right after the run, before any check,
    // so a failing row does not leave the next one misconfigured.
    const QByteArray kept = readFile(ini);
    QFile::remove(ini);
    // For the "missing" row nothing is written, so the file stays absent.
    if (!content.isEmpty()) {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The exam number need not exist: the run must stop on the configuration before it looks at
    // any exam.
    const CliRun run = exportar({QStringLiteral("CF/0001")});
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kept);
    f.close();

    // Exit code 2 and exactly one stderr line, starting with the path in native separators.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.size(), 1);
    QVERIFY2(run.err.first().startsWith(QStringLiteral("O arquivo de configuração ") + QDir::toNativeSeparators(ini) + said),
             qPrintable(run.err.first()));
}

void TrustTest::unwritableFolderIsSaidOnce()
{
    const QStringList exams = addExams(QStringLiteral("UW"), 2);
    const QString temp = m_fx.programFolder() + QStringLiteral("TEMP");
    // The TEMP folder is replaced by a plain file of the same name, so the program can neither
    // create nor write into it. The file is removed after the run.
    QDir(temp).removeRecursively();
    QFile blocker(temp); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CliRun run = exportar(exams);
    QFile::remove(temp);

    QCOMPARE(run.exitCode, 2);
    // Two exams are given, but the folder error must be said once: the run stops instead of
    // repeating it per exam, and no "Enviando Exame:" line shows nothing was sent.
    QCOMPARE(std::count_if(run.err.begin(), run.err.end(),
                           [](const QString &l) { return unstamped(l).startsWith(QStringLiteral("Erro: A pasta ")); }),
             1);
    QVERIFY(hasLineStarting(run.err, QStringLiteral("Erro: A pasta ") + QDir::toNativeSeparators(temp)
                                         + QStringLiteral(" não pode ser gravada")));
    QVERIFY(!hasLineStarting(run.out, QStringLiteral("Enviando Exame:")));
    verifyInvariant(exams, {});
}

void TrustTest::healthDataIsOwnerOnly()
{
    const QStringList exams = addExams(QStringLiteral("PM"), 1);
    QCOMPARE(exportar(exams).exitCode, 0);
    // Files are named after the number with '/' turned into '_', e.g. PM/0012 becomes PM_0012.
    const QString safe = QString(exams.first()).replace(u'/', u'_');
    // Every group and other bit; any of them set on a folder or file fails the case.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Both folders, and the PDF, SOAP and XML files written for the exam.
    for (const QString &path : {QStringLiteral("TEMP"), QStringLiteral("XML"), QStringLiteral("TEMP/") + safe + QStringLiteral(".pdf"),
                                QStringLiteral("XML/") + safe + QStringLiteral(".soap"),
                                QStringLiteral("XML/") + safe + QStringLiteral(".xml")}) {
        const QFileInfo file(m_fx.programFolder() + path);
        QVERIFY2(file.exists(), qPrintable(path));
        QVERIFY2(!(file.permissions() & others), qPrintable(path));
    }
}
