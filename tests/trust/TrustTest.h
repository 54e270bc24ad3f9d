#pragma once
// Faults injected into a real export: the built corvelle-cli in its own process, the built
// unimed-1.0.jar under java, the stand-in service on loopback (with its fault modes), a lab
// database made from the schema. After every case: what the service received (its store), what
// the database recorded, the lines and the exit code, and always the one invariant a lab relies
// on: every exam the service accepted is recorded exactly once (now or by the next run's
// settling), and no exam is recorded that the service did not accept.
//
// The cases in TrustFaultsTest.cpp use the embedded engine; those in TrustServerTest.cpp go
// through the loopback Firebird server (scripts/firebird-server) and are skipped, saying so,
// when it is not running.
#include "ExportFixture.h"

#include "db/Connection.h"

#include <QObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

namespace trust_test {

struct CliRun {
    int exitCode = -1; // -1: crashed, killed or never ended
    QStringList out;
    QStringList err;
};

} // namespace trust_test

class TrustTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    // TrustFaultsTest.cpp
    void senderFaultsRecordNothing_data();
    void senderFaultsRecordNothing();
    void serviceFaultsRecordNothing_data();
    void serviceFaultsRecordNothing();
    void recordRefusedAfterAcceptance();
    void killedDuringASendLeavesTheJournal();
    void stopSignalFinishesTheExamInFlight();
    void examGivenTwiceIsSentOnce();
    void alreadySentNeedsReenviar();
    void longNumbersDoNotEndTheRun();
    void textPastTheLongestIsRefused();
    void wrongConfigurationIsNamed_data();
    void wrongConfigurationIsNamed();
    void unwritableFolderIsSaidOnce();
    void healthDataIsOwnerOnly();

    // TrustServerTest.cpp
    void connectionKilledDuringASend();
    void twoRunsAtOnceSendEachExamOnce();

private:
    // Runs corvelle-cli exportar --sim with the exams (and extra options before them) to its end.
    trust_test::CliRun exportar(const QStringList &exams, const QStringList &options = {},
                                const QStringList &environment = {});
    // Starts it and leaves it running; finish() waits for its end.
    std::unique_ptr<QProcess> start(const QStringList &exams, const QStringList &options = {},
                                    const QStringList &environment = {});
    trust_test::CliRun finish(QProcess &process);

    // Exams with archived laudos, ready to send.
    QStringList addExams(const QString &prefix, int count);
    int records(const QString &n);
    // Messages for n the services received (the delayed one keeps its own store).
    int received(const QString &n) const;
    void verifyInvariant(const QStringList &exams, const QSet<QString> &accepted);
    // Waits until the service has received a message for n (it keeps it before answering).
    bool waitUntilReceived(const QString &n, int timeoutMs = 60'000) const;
    // A java standing in for the launcher: the script's body, in a folder put first on PATH.
    QString fakeJava(const QString &body) const;
    // Processes whose command line mentions the program folder (senders left running).
    QStringList processesInProgramFolder() const;
    // A service like the fixture's that waits delayMs before every answer; TALVORA.INI points
    // at it until resetUrl().
    bool useDelayedService(int delayMs);
    void resetUrl();
    QString delayedStore() const;
    bool openThroughServer(QString *why);

    corvelle::exporting::testing::ExportFixture m_fx;
    std::unique_ptr<corvelle::tools::testing::StandInService> m_delayed;
    std::optional<corvelle::db::Connection> m_server; // the database through the server, once opened
    int m_sequence = 0;
};
