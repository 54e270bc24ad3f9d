// Ctrl+C, kill and the end of the session end the program's event loop, also after the
// embedded database engine has taken those signals for itself.
#include "app/TerminationSignals.h"
#include "support/TempDatabase.h"

#include <QTimer>
#include <QTest>

#include <csignal>

class TstTerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signalEndsTheEventLoop_data();
    void signalEndsTheEventLoop();

private:
    std::unique_ptr<corvelle::testing::TempDatabase> m_db;
};

void TstTerminationSignals::initTestCase()
{
    // An open database, as when the program has started: the engine's handlers are in place.
    m_db = std::make_unique<corvelle::testing::TempDatabase>();
    QVERIFY(m_db->isValid());
    QVERIFY(!corvelle::app::terminationRequested());
    corvelle::app::quitOnTerminationSignals();
}

void TstTerminationSignals::signalEndsTheEventLoop_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TstTerminationSignals::signalEndsTheEventLoop()
{
    QFETCH(int, signal);
    QTimer::singleShot(0, [signal] { std::raise(signal); });
    // Only so that a failure ends the test instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(corvelle::app::terminationRequested());
}

QTEST_MAIN(TstTerminationSignals)
#include "tst_terminationsignals.moc"
