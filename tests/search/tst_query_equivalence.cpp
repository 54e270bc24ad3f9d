// The bound statement against the text statement Talvora's screen writes (values between
// quotes, "mm/dd/yy" date literals), run on one database: for ordinary values they list the
// same exams; a name holding a quote breaks only the text statement.
#include "DescribedQuery.h"
#include "SearchDatabase.h"
#include "db/Error.h"
#include "search/ExamQuery.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::search;

namespace {
const QDate kToday(2024, 5, 20);

const QStringList kInsurers{"Unimed", "Particular", "SUS", "Bradesco Saúde"};
const QStringList kOrigins{"Hospital Central", "Clínica São José", "Posto 3"};
const QStringList kDoctors{"1001", "1002", "2001", "3003", "44"};
const QStringList kSiglas{"AP", "CT", "IM"};
// One letter per stage code, assigned to the exams in turn by their index.
const QString kStages = QStringLiteral("RAICET");

SearchFilter plain()
{
    SearchFilter f;
    f.stageTicked = false;
    return f;
}

// Both ends are counted back from kToday. days(60, 10) spans 60 to 10 days ago, and a larger toAgo
// than fromAgo gives from after to.
SearchFilter::DateRange days(int fromAgo, int toAgo)
{
    return {true, kToday.addDays(-fromAgo), kToday.addDays(-toAgo)};
}
} // namespace

Q_DECLARE_METATYPE(SearchFilter)

class TstQueryEquivalence : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameExams_data();
    void sameExams();
    void quoteInANameBreaksOnlyTheText();

private:
    std::unique_ptr<SearchDatabase> m_db;
};

void TstQueryEquivalence::initTestCase()
{
    m_db = std::make_unique<SearchDatabase>();
    // Each column cycles with the index. For example, i=12 gets stage R, type AP, doctor 1002 and
    // a release at 12:17:03 twelve days ago, and as a send with i%10==2 it also gets two send
    // records.
    for (int i = 0; i < 90; ++i) {
        ExamRow r;
        r.numexame = QStringLiteral("2024/%1").arg(i, 3, 10, QLatin1Char('0'));
        r.estado = kStages.at(i % kStages.size());
        r.sigla = kSiglas.at(i % kSiglas.size());
        r.convenio = kInsurers.at(i % kInsurers.size());
        r.procedencia = kOrigins.at(i % kOrigins.size());
        r.medico = kDoctors.at((i / 2) % kDoctors.size());
        // Every fifth exam at the first second of its day, the next at the last one.
        const QTime time = i % 5 == 0 ? QTime(0, 0, 0) : i % 5 == 1 ? QTime(23, 59, 59) : QTime(i % 24, 17, 3);
        const QDate day = kToday.addDays(-i);
        // For i = 3, 20, 37 and so on the release is NULL, and for i = 5, 18, 31 and so on there
        // is no request row.
        r.released = i % 17 == 3 ? QDateTime() : QDateTime(day, time);
        // Reception falls three days before the release day, at the same time of day.
        r.received = QDateTime(day.addDays(-3), time);
        r.request = i % 13 != 5;
        m_db->addExam(r);
        if (i % 5 == 2)
            m_db->addSendRow(r.numexame);
        if (i % 10 == 2)
            m_db->addSendRow(r.numexame); // sent twice
        // A send record from another tool, which does not count as sent.
        if (i % 9 == 4)
            m_db->addSendRow(r.numexame, "S", "OUTRA FERRAMENTA");
    }
}

void TstQueryEquivalence::cleanupTestCase()
{
    // The database is released here, while the test object still exists; its destructor detaches
    // the data module first.
    m_db.reset();
}

void TstQueryEquivalence::sameExams_data()
{
    QTest::addColumn<SearchFilter>("filter");
    QTest::newRow("start-up") << startupFilter(kToday);
    SearchFilter sent = startupFilter(kToday);
    sent.alreadySent = true;
    sent.stageTicked = false;
    QTest::newRow("already sent, any stage") << sent;
    QTest::newRow("nothing ticked") << plain();
    for (int stage = 0; stage < 8; ++stage) {
        SearchFilter f = plain();
        f.stageTicked = true;
        f.stage = stage;
        f.release = days(60, 10);
        QTest::addRow("stage %d, released 60 to 10 days ago", stage) << f;
    }
    for (const QString &v : kInsurers) {
        SearchFilter f = plain();
        f.insurer = {true, v};
        QTest::addRow("insurer %s", qPrintable(v)) << f;
    }
    for (const QString &v : kOrigins) {
        SearchFilter f = plain();
        f.origin = {true, v};
        f.alreadySent = true;
        QTest::addRow("origin %s, already sent", qPrintable(v)) << f;
    }
    for (const QString &v : kDoctors) {
        SearchFilter f = plain();
        f.doctorCrm = {true, v};
        QTest::addRow("doctor %s", qPrintable(v)) << f;
    }
    for (const QString &v : kSiglas) {
        SearchFilter f = plain();
        f.examType = {true, v};
        f.reception = days(40, 20);
        QTest::addRow("type %s, received 40 to 20 days ago", qPrintable(v)) << f;
    }
    SearchFilter one = plain();
    one.release = days(45, 45);
    QTest::newRow("released on one day") << one;
    SearchFilter reversed = plain();
    // Ten days ago to twenty days ago puts the from date after the to date.
    reversed.release = days(10, 20);
    QTest::newRow("from after to") << reversed;
    SearchFilter all = startupFilter(kToday);
    all.stage = 1;
    all.insurer = {true, "SUS"};
    all.doctorCrm = {true, "1001"};
    all.reception = days(80, 0);
    all.release = days(90, 0);
    QTest::newRow("several at once") << all;
    SearchFilter empty = plain();
    // A ticked insurer with an empty key must list nothing under both statement forms.
    empty.insurer = {true, ""};
    QTest::newRow("insurer ticked, none chosen") << empty;
}

void TstQueryEquivalence::sameExams()
{
    QFETCH(SearchFilter, filter);
    db::TdmCorvelle &dm = m_db->dataModule();
    // The same filter runs as described text and as a bound statement on one data module. Both
    // lists must match in content and order.
    const QStringList text = listedBy(dm, describedQueryText(filter));
    const QStringList bound = listedBy(dm, buildExamQuery(filter));
    QCOMPARE(bound, text);
    // Only two rows are meant to list nothing. Every other row must find exams, so the comparison
    // is never between two empty lists.
    const bool expectsNone = QByteArray(QTest::currentDataTag()) == "from after to"
        || QByteArray(QTest::currentDataTag()) == "insurer ticked, none chosen";
    QCOMPARE(bound.isEmpty(), expectsNone);
}

void TstQueryEquivalence::quoteInANameBreaksOnlyTheText()
{
    ExamRow r;
    r.numexame = QStringLiteral("2024/D-AVILA");
    r.procedencia = QStringLiteral("Clínica D'Ávila");
    r.released = QDateTime(kToday, QTime(9, 0));
    // Added after the shared rows and released today, so the start-up range includes it.
    m_db->addExam(r);
    SearchFilter f = startupFilter(kToday);
    f.origin = {true, r.procedencia};
    db::TdmCorvelle &dm = m_db->dataModule();
    // The quote in the name ends the quoted literal in the text statement, so running it throws a
    // database error; the bound statement still finds the exam.
    QVERIFY_THROWS_EXCEPTION(db::Error, listedBy(dm, describedQueryText(f)));
    QCOMPARE(listedBy(dm, buildExamQuery(f)), QStringList{r.numexame});
}

// No GUI is needed, since only the data module and queries are used.
QTEST_GUILESS_MAIN(TstQueryEquivalence)
#include "tst_query_equivalence.moc"
