#include "ToolProcesses.h"

#include <QDir>
#include <QStandardPaths>

namespace corvelle::tools::testing {
namespace {

// A safety net against a hung child, far beyond any real run; no test measures time with it.
constexpr int kProcessLimitMs = 180'000;

} // namespace

QString javaLauncher()
{
    // findExecutable gives an empty string when no java is on PATH; both test classes check for
    // that in initTestCase before launching anything.
    return QStandardPaths::findExecutable(QStringLiteral("java"));
}

QString senderJar()
{
    // Only the path is built here; whether the jar exists is checked by the tests' initTestCase.
    return QDir(QStringLiteral(CORVELLE_PROGRAM_DIR)).filePath(QStringLiteral("unimed-1.0.jar"));
}

QString standInJar()
{
    return QDir(QStringLiteral(CORVELLE_PROGRAM_DIR)).filePath(QStringLiteral("unimed-stand-in.jar"));
}

SenderRun runSender(const QStringList &args, const QStringList &jvmOptions, const QStringList &environment)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each setting is split at its first '=', and section(…, 1) keeps all the rest.
    // "LC_ALL=C.UTF-8" gives name LC_ALL and value C.UTF-8, and a value that holds further '='
    // signs, such as "-Dhttp.proxyPort=8080", stays whole.
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QStringLiteral(CORVELLE_PROGRAM_DIR));
    // JVM options go before -jar so the launcher takes them as its own. The sender's arguments
    // follow the jar path as separate argv entries, with no shell between, so blanks, quotes and
    // '$' reach it unchanged.
    process.start(javaLauncher(), jvmOptions + QStringList{QStringLiteral("-jar"), senderJar()} + args);
    SenderRun run;
    // When the child never starts, run keeps finished false and exitCode -1.
    if (!process.waitForStarted(kProcessLimitMs))
        return run;
    // Closing standard input gives the child end-of-file at once, so a sender that reads from it
    // cannot wait there.
    process.closeWriteChannel();
    if (!process.waitForFinished(kProcessLimitMs)) {
        // On a timeout the child is killed and reaped before returning, and the result still says
        // finished false.
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash is reported as not finished, even though an exit code is still read.
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

StandInService::StandInService(Settings settings) : m_settings(std::move(settings)) {}

StandInService::~StandInService()
{
    // terminate returns false when the service outlives the wait; only then is it killed.
    if (m_process.state() != QProcess::NotRunning && !terminate()) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool StandInService::start()
{
    // A port of 0 goes to the service as is; tests that need the chosen port read it from url().
    QStringList args{QStringLiteral("-jar"),
                     standInJar(),
                     QStringLiteral("--port"),
                     QString::number(m_settings.port),
                     QStringLiteral("--user"),
                     m_settings.user,
                     QStringLiteral("--password"),
                     m_settings.password,
                     QStringLiteral("--stop-on-stdin-eof")};
    // Each optional setting is added only when set. An empty string, or a delay of zero or less,
    // leaves that option off the command line.
    if (!m_settings.storeDir.isEmpty())
        args << QStringLiteral("--store") << m_settings.storeDir;
    if (!m_settings.unknownCardsFile.isEmpty())
        args << QStringLiteral("--unknown-cards") << m_settings.unknownCardsFile;
    if (m_settings.delaySeconds > 0)
        args << QStringLiteral("--delay-seconds") << QString::number(m_settings.delaySeconds);
    if (m_settings.delayMs > 0)
        args << QStringLiteral("--delay-ms") << QString::number(m_settings.delayMs);
    if (!m_settings.fault.isEmpty())
        args << QStringLiteral("--fault") << m_settings.fault;
    if (!m_settings.faultFile.isEmpty())
        args << QStringLiteral("--fault-file") << m_settings.faultFile;
    if (!m_settings.faultBody.isEmpty())
        args << QStringLiteral("--fault-body") << m_settings.faultBody;
    // The keystore password always goes with the keystore, even when it is empty.
    if (!m_settings.tlsKeystore.isEmpty())
        args << QStringLiteral("--tls-keystore") << m_settings.tlsKeystore << QStringLiteral("--tls-password")
             << m_settings.tlsPassword;

    m_process.start(javaLauncher(), args);
    if (!m_process.waitForStarted(kProcessLimitMs)) {
        m_error = m_process.errorString();
        return false;
    }
    // canReadLine turns true only once a whole line with its newline has arrived. If the service
    // exits first, the wait fails, and the exit code and standard error go into m_error.
    // refusesABusyPort relies on that exit code.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kProcessLimitMs)) {
            m_process.waitForFinished(kProcessLimitMs);
            m_error = QStringLiteral("no URL from the service (exit %1): %2")
                          .arg(m_process.exitCode())
                          .arg(QString::fromUtf8(m_process.readAllStandardError()));
            return false;
        }
    }
    // trimmed drops the line ending, including a '\r'.
    m_url = QString::fromUtf8(m_process.readLine()).trimmed();
    return true;
}

bool StandInService::terminate()
{
    // Returns true for a service that is already stopped, so calling this a second time, or from
    // the destructor, does no harm.
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.terminate();
    // On timeout this returns false and the process is still running. The destructor then kills
    // it.
    return m_process.waitForFinished(kProcessLimitMs);
}

} // namespace corvelle::tools::testing
