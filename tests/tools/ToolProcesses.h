#pragma once
// The sender and the stand-in service as a test meets them: real jars under the real `java`
// found on the search path, like the program starts them.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace corvelle::tools::testing {

QString javaLauncher();
QString senderJar();
QString standInJar();

// What one run of the sender left behind.
struct SenderRun
{
    bool finished = false; // false: it could not be started or never ended
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs unimed-1.0.jar with args as separate arguments; jvmOptions go before -jar, and
// environment ("NAME=value") is laid over the test's own environment.
SenderRun runSender(const QStringList &args, const QStringList &jvmOptions = {}, const QStringList &environment = {});

// One stand-in service on a free loopback port, stopped when the object goes. It is started
// with --stop-on-stdin-eof, so even a test that crashes leaves no service behind.
class StandInService
{
public:
    struct Settings
    {
        QString user = QStringLiteral("laboratorio");
        QString password = QStringLiteral("s3nha-da-unimed");
        QString storeDir;         // empty: messages are not kept
        QString unknownCardsFile; // empty: every card is known
        int delaySeconds = 0;
        int delayMs = 0;
        QString fault;     // --fault MODE; empty: none given
        QString faultFile; // --fault-file; empty: none
        QString faultBody; // --fault-body; empty: none
        QString tlsKeystore; // PKCS12; empty: plain HTTP
        QString tlsPassword;
        int port = 0;
    };

    explicit StandInService(Settings settings);
    StandInService() : StandInService(Settings{}) {}
    ~StandInService();
    StandInService(const StandInService &) = delete;
    StandInService &operator=(const StandInService &) = delete;

    // Starts the service and reads its URL; false with the reason in error() when it did not come up.
    bool start();
    QString url() const { return m_url; }
    QString error() const { return m_error; }
    const Settings &settings() const { return m_settings; }
    QProcess &process() { return m_process; }

    // SIGTERM, then waits for the end; true when the service ended by itself.
    bool terminate();

private:
    Settings m_settings;
    QProcess m_process;
    QString m_url;
    QString m_error;
};

} // namespace corvelle::tools::testing
