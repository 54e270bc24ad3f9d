// corvelle-demo-db as the demo and the benchmarks run it: it makes the database, refuses to
// overwrite one unless told to, and says what it wrote and how fast.
#include "db/Connection.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

// Runs corvelle-demo-db as a child process and judges it by its exit code, its output and the
// database file it writes. runTool collects the exit code and both output streams into a Run;
// countExams opens the written file and counts its EXAMES rows. One test walks through create,
// refuse, replace, and replace over a non-database file; the other checks that argument errors
// exit with 2 and write nothing. exitCode stays -1 when the tool times out or does not exit
// normally.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-demo-db"), arguments);
    Run run;
    // Waits up to 300000 ms, that is five minutes. On timeout the Run keeps exitCode -1 and empty
    // output, so every exit-code check fails.
    if (!process.waitForFinished(300000))
        return run;
    // A crash gives -1 instead of whatever exitCode() would report.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

int countExams(const QString &path)
{
    db::Connection connection = db::Connection::open(path);
    db::Transaction tx(connection);
    // Reads the first column of the single row that count(*) returns.
    return db::query(tx, QStringLiteral("select count(*) from EXAMES")).rows().front().front().toInt();
}

} // namespace

class DemoToolTest : public QObject {
    Q_OBJECT

private slots:
    void createsRefusesAndReplaces();
    void badArguments_data();
    void badArguments();
};

void DemoToolTest::createsRefusesAndReplaces()
{
    QTemporaryDir dir;
    // The sub directory does not exist beforehand, so a zero exit and 12 exams show the tool
    // created it.
    const QString path = dir.filePath(QStringLiteral("sub/talvora.fdb"));
    const QString images = dir.filePath(QStringLiteral("imagens"));
    Run first = runTool({"--database", path, "--exams", "12", "--images-dir", images, "--seed", "3",
                         "--today", "2024-06-15"});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    QVERIFY(first.out.contains(QStringLiteral("rows/s")));
    QCOMPARE(countExams(path), 12);
    QVERIFY(QFileInfo::exists(images + QStringLiteral("/Logo.bmp")));

    Run refused = runTool({"--database", path, "--exams", "5"});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.contains(QStringLiteral("already exists")));
    // The refused run left the 12 exams untouched.
    QCOMPARE(countExams(path), 12);

    Run replaced = runTool({"--database", path, "--exams", "5", "--replace"});
    QVERIFY2(replaced.exitCode == 0, qPrintable(replaced.err));
    QCOMPARE(countExams(path), 5);
    // Dropped so the path can be refilled with a plain file that is not a database.
    db::Connection::open(path).drop();

    // A file the engine cannot open is replaced too.
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    Run overJunk = runTool({"--database", path, "--exams", "3", "--replace"});
    QVERIFY2(overJunk.exitCode == 0, qPrintable(overJunk.err));
    QCOMPARE(countExams(path), 3);
    db::Connection::open(path).drop();
}

void DemoToolTest::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no exams") << QStringList{"--database", "x.fdb"};
    QTest::newRow("no database") << QStringList{"--exams", "5"};
    QTest::newRow("exams not a number") << QStringList{"--database", "x.fdb", "--exams", "many"};
    QTest::newRow("bad date") << QStringList{"--database", "x.fdb", "--exams", "5", "--today", "15/06/2024"};
}

void DemoToolTest::badArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    // Relative .fdb names are moved into the temporary directory, so the last check can prove no
    // database file was written there.
    for (QString &a : arguments)
        if (a.endsWith(QStringLiteral(".fdb")))
            a = dir.filePath(a);
    const Run run = runTool(arguments);
    // Argument errors exit with 2, apart from the 1 used when refusing an existing database.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.fdb"))));
}

QTEST_GUILESS_MAIN(DemoToolTest)
#include "DemoToolTest.moc"
