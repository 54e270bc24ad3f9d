// What every trust case shares: running corvelle-cli, counting what was received and recorded,
// the invariant, stand-ins for java, a delayed service.
#include "TrustTest.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

using namespace corvelle;
using namespace trust_test;
using corvelle::testing::ExamRows;
namespace fixture = corvelle::exporting::testing;

namespace {

// Three minutes per run; past that, finish kills the process and the run reports exit code -1.
constexpr int kRunLimitMs = 180'000;

// Splitting "a\nb\n" gives "a", "b" and an empty piece, which is dropped. Empty output gives an
// empty list rather than one empty line.
QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void TrustTest::initTestCase()
{
    // Setup must succeed once before any case; the laboratory row is inserted once for all of
    // them.
    QVERIFY2(m_fx.setUp(), qPrintable(m_fx.error()));
    m_fx.insertLaboratory();
}

void TrustTest::init()
{
    // Before each case the fault mode, unknown cards, sender and URL go back to normal, so a case
    // that failed midway leaves nothing behind for the next.
    m_fx.setFault(QStringLiteral("none"));
    m_fx.setUnknownCards({});
    m_fx.installSender();
    resetUrl();
}

std::unique_ptr<QProcess> TrustTest::start(const QStringList &exams, const QStringList &options,
                                           const QStringList &environment)
{
    if (!m_server)
        m_fx.db.close(); // the embedded engine lets one process at a time have the file
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVELLE_REGISTRO"), m_fx.registryPath());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_fx.db.folder());
    // Split at the first '=' only, so "PATH=/a:/b" sets PATH to /a:/b, and a value may itself
    // contain '='.
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process->setProcessEnvironment(env);
    // "--" ends the options, so an exam number starting with '-' is never read as one.
    process->start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-cli"),
                   QStringList{QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("--pasta"),
                               m_fx.programFolder()}
                       + options + QStringList{QStringLiteral("--")} + exams);
    process->waitForStarted();
    // Closing stdin means a question the program asks meets end of input instead of waiting for an
    // answer.
    process->closeWriteChannel();
    return process;
}

CliRun TrustTest::finish(QProcess &process)
{
    CliRun run;
    // The exit code is taken only on a normal exit. A crash, or passing the limit, leaves -1, and
    // the process is killed.
    if (process.waitForFinished(kRunLimitMs) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    else
        process.kill();
    // Waits again so that a killed process is collected before its output is read.
    process.waitForFinished();
    run.out = linesOf(process.readAllStandardOutput());
    run.err = linesOf(process.readAllStandardError());
    // Undoes the close in start, so the test's own queries can use the embedded database again.
    if (!m_server)
        m_fx.db.reopen();
    return run;
}

CliRun TrustTest::exportar(const QStringList &exams, const QStringList &options, const QStringList &environment)
{
    std::unique_ptr<QProcess> process = start(exams, options, environment);
    return finish(*process);
}

QStringList TrustTest::addExams(const QString &prefix, int count)
{
    QStringList exams;
    for (int i = 0; i < count; ++i) {
        ExamRows e;
        // The prefix, '/', then a counter padded to four digits. The counter is shared by all
        // cases, so numbers never repeat within a test run: the second exam ever made, with prefix
        // SF, is SF/0002.
        e.number = QStringLiteral("%1/%2").arg(prefix).arg(++m_sequence, 4, 10, QLatin1Char('0'));
        // Once the server connection exists, rows go through it, since the embedded engine no
        // longer opens the file.
        if (m_server)
            corvelle::testing::insertExam(*m_server, e);
        else
            m_fx.insertExam(e);
        m_fx.archivePdf(e.number, fixture::pdfShowing(e.number));
        exams << e.number;
    }
    return exams;
}

int TrustTest::records(const QString &n)
{
    // Counts the exam's rows in EXAMES_IMPO_EXPO, through the server in its own committed
    // transaction once it is in use.
    if (!m_server)
        return m_fx.exportRecordCount(n);
    db::Transaction tx(*m_server);
    const db::ResultSet rows = db::query(tx, QStringLiteral("select count(*) from EXAMES_IMPO_EXPO where NUMEXAME = :N"),
                                         {{QStringLiteral("N"), n}});
    tx.commit();
    return rows.rows().front().front().toInt();
}

void TrustTest::verifyInvariant(const QStringList &exams, const QSet<QString> &accepted)
{
    // An accepted exam must have exactly one record and one received message. Any other exam must
    // have no record, whatever the service received.
    for (const QString &n : exams) {
        const bool wasAccepted = accepted.contains(n);
        QVERIFY2(records(n) == (wasAccepted ? 1 : 0),
                 qPrintable(QStringLiteral("%1: %2 records, accepted: %3").arg(n).arg(records(n)).arg(wasAccepted)));
        if (wasAccepted)
            QVERIFY2(received(n) == 1, qPrintable(QStringLiteral("%1 received %2 times").arg(n).arg(received(n))));
    }
}

QString TrustTest::delayedStore() const
{
    // A folder beside the fixture's store, so the delayed service's files are counted apart and
    // not overwritten.
    return m_fx.storeFolder() + QStringLiteral("-atrasado");
}

int TrustTest::received(const QString &n) const
{
    // Messages are found by the file name they carry: SF/0001 is sought as
    // <NomeArquivo>SF_0001.pdf</NomeArquivo> in every mensagem-*.xml of the delayed store, added
    // to the fixture's own count.
    const QByteArray name = "<NomeArquivo>" + QString(n).replace(u'/', u'_').toUtf8() + ".pdf</NomeArquivo>";
    int count = m_fx.storedMessageCount(n);
    const QDir store(delayedStore());
    for (const QString &file : store.entryList({QStringLiteral("mensagem-*.xml")}, QDir::Files)) {
        QFile f(store.filePath(file));
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(name))
            ++count;
    }
    return count;
}

bool TrustTest::waitUntilReceived(const QString &n, int timeoutMs) const
{
    // Checks every 50 ms, handling events between checks; the 60 s default allows up to 1200
    // checks.
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (received(n) > 0)
            return true;
        QTest::qWait(50);
    }
    return false;
}

QString TrustTest::fakeJava(const QString &body) const
{
    // The folder is named by the body's hash, so the same body reuses one folder and different
    // bodies get their own.
    const QString folder = m_fx.db.filePath(QStringLiteral("java-falso-%1").arg(qHash(body)));
    QDir().mkpath(folder);
    QFile script(folder + QStringLiteral("/java"));
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write a stand-in java");
    script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    script.close();
    // Made executable for its owner, so it runs from PATH through its #!/bin/sh line.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // A "PATH=folder:oldPATH" setting in the form start expects for its environment list.
    return QStringLiteral("PATH=") + folder + u':' + qEnvironmentVariable("PATH");
}

QStringList TrustTest::processesInProgramFolder() const
{
    QStringList found;
    const QByteArray folder = QFile::encodeName(m_fx.programFolder());
    // Every numeric /proc entry is a process. Entries such as "self" give 0 from toInt and are
    // skipped. Arguments in cmdline are separated by NULs, which are turned into spaces for the
    // report.
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (pid.toInt() > 0 && cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray line = cmdline.readAll();
            if (line.contains(folder + "XML/"))
                found << pid + u' ' + QString::fromUtf8(line).replace(QChar(0), u' ');
        }
    }
    return found;
}

bool TrustTest::useDelayedService(int delayMs)
{
    tools::testing::StandInService::Settings settings = m_fx.service().settings();
    settings.delayMs = delayMs;
    settings.faultFile = m_fx.faultFile();
    // Each service numbers its files from what it found at start: two sharing a folder would
    // overwrite each other's.
    settings.storeDir = delayedStore();
    QDir().mkpath(settings.storeDir);
    m_delayed = std::make_unique<tools::testing::StandInService>(settings);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The service process gets LC_ALL=C.UTF-8, whatever locale the test runs under.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_delayed->process().setProcessEnvironment(environment);
    // A child would inherit the open database file and the engine's lock on it.
    if (!m_server)
        m_fx.db.close();
    const bool started = m_delayed->start();
    if (!m_server)
        m_fx.db.reopen();
    if (!started)
        return false;
    // From here on, runs send to the delayed service until resetUrl puts the fixture's URL back.
    platform::IniFile(m_fx.programFolder() + QStringLiteral("TALVORA.INI"))
        .writeString(QStringLiteral("GERAL"), QStringLiteral("URL"), m_delayed->url());
    return true;
}

void TrustTest::resetUrl()
{
    // Points TALVORA.INI back at the fixture's service; init calls it before each case.
    platform::IniFile(m_fx.programFolder() + QStringLiteral("TALVORA.INI"))
        .writeString(QStringLiteral("GERAL"), QStringLiteral("URL"), m_fx.serviceUrl());
}

// Runs every private slot in declaration order, with initTestCase first and init before each case.
QTEST_MAIN(TrustTest)
