// corvelle-demo-db as the demo and the benchmarks run it: it makes the database, refuses to
// overwrite one unless told to, says what it wrote and how fast, and fills the archive of
// signed laudos the export copies from.
#include "db/Connection.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "export/LaudoPdf.h"
#include "schema/generator/DemoLaudos.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {

// Outcome of one run of the tool. exitCode stays -1 when the run times out or does not end
// normally, so any test expecting 0, 1 or 2 fails on a crash rather than passing by accident.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the built tool from the program directory given at build time and collects its exit code
// and both output streams once it has finished.
Run runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-demo-db"), arguments);
    Run run;
    // The wait is 300000 ms, five minutes. On a timeout the returned Run keeps exitCode -1 and
    // empty output.
    if (!process.waitForFinished(300000))
        return run;
    // A crash gives NormalExit false, and its exit code is then meaningless, so it is folded into
    // -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Opens a fresh connection and transaction on each call, so it sees whatever the tool committed.
// It reads the single value in the first column of the first row.
int countExams(const QString &path)
{
    db::Connection connection = db::Connection::open(path);
    db::Transaction tx(connection);
    return db::query(tx, QStringLiteral("select count(*) from EXAMES")).rows().front().front().toInt();
}

} // namespace

class TstDemoTool : public QObject {
    Q_OBJECT

private slots:
    void createsRefusesAndReplaces();
    void laudosOfReleasedExams();
    void badArguments_data();
    void badArguments();
};

void TstDemoTool::createsRefusesAndReplaces()
{
    QTemporaryDir dir;
    // The "sub" folder does not exist in the fresh temporary directory, so a successful first run
    // shows that the tool creates a missing parent folder.
    const QString path = dir.filePath(QStringLiteral("sub/talvora.fdb"));
    const QString images = dir.filePath(QStringLiteral("imagens"));
    Run first = runTool({"--database", path, "--exams", "12", "--images-dir", images, "--seed", "3",
                         "--today", "2024-06-15"});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    // "rows/s" is the speed line the tool prints after writing.
    QVERIFY(first.out.contains(QStringLiteral("rows/s")));
    QCOMPARE(countExams(path), 12);
    QVERIFY(QFileInfo::exists(images + QStringLiteral("/Logo.bmp")));

    // Same path, no --replace: the tool must stop with exit code 1 and leave the 12 exams of the
    // first run untouched.
    Run refused = runTool({"--database", path, "--exams", "5"});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.contains(QStringLiteral("already exists")));
    QCOMPARE(countExams(path), 12);

    // With --replace the old database gives way; 5 exams instead of 12 proves the content is new.
    Run replaced = runTool({"--database", path, "--exams", "5", "--replace"});
    QVERIFY2(replaced.exitCode == 0, qPrintable(replaced.err));
    QCOMPARE(countExams(path), 5);
    db::Connection::open(path).drop();

    // A file the engine cannot open is replaced too.
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    // The file now holds bytes the engine cannot read as a database; --replace must still succeed
    // and leave 3 exams.
    Run overJunk = runTool({"--database", path, "--exams", "3", "--replace"});
    QVERIFY2(overJunk.exitCode == 0, qPrintable(overJunk.err));
    QCOMPARE(countExams(path), 3);
    db::Connection::open(path).drop();
}

// Every released exam has its PDF where the export looks for it below PastaBase, and no other
// exam has one: the demo sends what it may send and nothing else.
void TstDemoTool::laudosOfReleasedExams()
{
    // The test fails rather than skips when pdftotext is missing, because the text check below
    // needs it.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils, installed by scripts/setup) is needed");
    QTemporaryDir dir;
    // pastaBase ends in a slash, and the tool is pointed at pastaBase + "Laudos PDF/".
    // archivedPdfPath(pastaBase, n) must therefore land inside that folder for the checks to find
    // the files.
    const QString pastaBase = dir.path() + u'/';
    const QString path = dir.filePath(QStringLiteral("talvora.fdb"));
    const Run run = runTool({"--database", path, "--exams", "20", "--seed", "3", "--today", "2024-06-15",
                             "--laudos-dir", pastaBase + QStringLiteral("Laudos PDF/")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    QString sample, samplePatient;
    int released = 0, archived = 0;
    {
        db::Connection connection = db::Connection::open(path);
        db::Transaction tx(connection);
        const db::ResultSet exams = db::query(tx, QStringLiteral(
            "select e.NUMEXAME, e.ESTADO, p.NOME from EXAMES e join REQUISICOES r on r.NUMEXAME = e.NUMEXAME "
            "join PACIENTES p on p.PACI_NR_PACIENTE = r.PACIENTEID order by e.NUMEXAME"));
        QCOMPARE(exams.size(), 20);
        for (const auto &row : exams.rows()) {
            const QString n = row[0].toString();
            // E and T are the released stages; every other stage must have no PDF at all.
            const bool isReleased = row[1].toString() == u"E" || row[1].toString() == u"T";
            QFile pdf(exporting::archivedPdfPath(pastaBase, n));
            // Every third released exam is left for the report form to render.
            const bool inArchive = isReleased && schema::archivedInDemo(released);
            // Equality catches both cases: a released exam lacking its file and an unreleased or
            // skipped exam that has one.
            QVERIFY2(pdf.exists() == inArchive, qPrintable(n + u' ' + row[1].toString()));
            if (isReleased)
                ++released;
            if (!inArchive)
                continue;
            ++archived;
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            // Every PDF file begins with the five bytes "%PDF-".
            QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
            // A number with a separator shows that the file name is the safe one, not the number.
            if (sample.isEmpty() && n.contains(u'/')) {
                sample = n;
                samplePatient = row[2].toString();
            }
        }
        // Only reads were made; committing simply ends the transaction before the connection
        // closes.
        tx.commit();
    }
    // Seed 3 with 20 exams must give at least 3 released exams but not all of them, so both kinds
    // of exam are present.
    QVERIFY(released >= 3 && released < 20);
    QVERIFY(archived > 0 && archived < released);
    // The folder holds exactly the archived files, so any stray extra file changes the count.
    QCOMPARE(QDir(pastaBase + QStringLiteral("Laudos PDF")).entryList(QDir::Files).size(), archived);
    QVERIFY(run.out.contains(QStringLiteral("%1 laudo PDFs").arg(archived)));

    QVERIFY(!sample.isEmpty());
    QProcess text;
    // The "-" argument makes pdftotext write the text to standard output instead of a file.
    text.start(pdftotext, {exporting::archivedPdfPath(pastaBase, sample), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QCOMPARE(text.exitCode(), 0);
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(shown.contains(sample), qPrintable(shown));
    QVERIFY2(shown.contains(samplePatient), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("Patologia Vale Sereno")));
    QVERIFY(shown.contains(QStringLiteral("Conclusão")));
    QVERIFY(shown.contains(QStringLiteral("Laudo assinado eletronicamente")));
}

void TstDemoTool::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no exams") << QStringList{"--database", "x.fdb"};
    QTest::newRow("no database") << QStringList{"--exams", "5"};
    QTest::newRow("exams not a number") << QStringList{"--database", "x.fdb", "--exams", "many"};
    // The tool accepts a date only in the year-month-day form used by the other tests, so
    // day/month/year must be rejected.
    QTest::newRow("bad date") << QStringList{"--database", "x.fdb", "--exams", "5", "--today", "15/06/2024"};
}

void TstDemoTool::badArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    for (QString &a : arguments)
        if (a.endsWith(QStringLiteral(".fdb")))
            a = dir.filePath(a);
    const Run run = runTool(arguments);
    // Exit code 2 marks bad arguments, apart from 1, which the refusal to overwrite uses.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.fdb"))));
}

// The tests need no widgets, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TstDemoTool)
#include "tst_demo_db_tool.moc"
