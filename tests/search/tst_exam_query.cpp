// The search statement as text: its fixed start, each filter's fragment in its place, the
// stage conditions, the whole-day bounds and the values travelling as parameters.
#include "db/Value.h"
#include "search/ExamQuery.h"
#include "search/StageChoices.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::search;

namespace {
// The shared opening of every statement joins exams to their requests and left-joins send records
// of type S from a single tool. IE.NUMEXAME is therefore null exactly when an exam has no such
// record.
const QString kStart = QStringLiteral(
    "SELECT EXAMES.NUMEXAME from EXAMES INNER JOIN REQUISICOES ON (REQUISICOES.NUMEXAME=EXAMES.NUMEXAME) "
    "LEFT OUTER JOIN EXAMES_IMPO_EXPO IE ON (EXAMES.NUMEXAME=IE.NUMEXAME AND IE.TIPO='S' AND "
    "IE.FERRAMENTA='CORVELLE UNIMED') where EXAMES.NUMEXAME<>'' ");
// The GROUP BY collapses the repeated rows the left join yields when an exam has several matching
// send records.
const QString kEnd = QStringLiteral(" GROUP by Exames.NumExame Order by Exames.NumExame");
// The two exam-number bounds are always expected after the date conditions, the lower bound first.
const QString kExamFrom = QStringLiteral(" and (EXAMES.NUMEXAME >= CAST(:EXAMEDE AS VARCHAR(1000)))");
const QString kExamTo = QStringLiteral(" and (EXAMES.NUMEXAME <= CAST(:EXAMEATE AS VARCHAR(1000)))");

// Only the stage flag is cleared. The resulting statement holds just the not-yet-sent condition,
// as singleFilter's expected text shows.
SearchFilter nothingTicked()
{
    SearchFilter f;
    f.stageTicked = false;
    return f;
}

// The parameters are searched by name, one by one. A missing name returns a marker text, so
// QCOMPARE fails while showing which parameter was absent.
db::Value param(const ExamQuery &q, const QString &name)
{
    for (const auto &[n, v] : q.params)
        if (n == name)
            return v;
    return db::Value(QStringLiteral("<no parameter %1>").arg(name));
}
} // namespace

class TstExamQuery : public QObject {
    Q_OBJECT
private slots:
    void startupFilterText();
    void everyFilterInItsPlace();
    void singleFilter_data();
    void singleFilter();
    void stageConditions_data();
    void stageConditions();
    void typedStageTextAddsNothing();
    void datesBoundAsWholeDays();
    void lookupValuesNeverInText();
    void examRange_data();
    void examRange();
};

void TstExamQuery::startupFilterText()
{
    // 18 March 2018 minus 30 days is 16 February, since February 2018 has 28 days. The start-up
    // range therefore runs from 16 Feb 00:00:00 to 18 Mar 23:59:59. The start-up filter also adds
    // the not-sent condition and stage E.
    const ExamQuery q = buildExamQuery(startupFilter(QDate(2018, 3, 18)));
    QCOMPARE(q.sql, kStart + " and (IE.NUMEXAME is null)" + " and (estado || '' = 'E')"
                        + " and DataLiberacao >= :LIBERACAODE And DataLiberacao <= :LIBERACAOATE" + kEnd);
    QCOMPARE(q.params.size(), size_t(2));
    QCOMPARE(param(q, "LIBERACAODE"), db::Value(QDateTime(QDate(2018, 2, 16), QTime(0, 0, 0))));
    QCOMPARE(param(q, "LIBERACAOATE"), db::Value(QDateTime(QDate(2018, 3, 18), QTime(23, 59, 59))));
}

void TstExamQuery::everyFilterInItsPlace()
{
    SearchFilter f;
    f.examType = {true, "AP"};
    f.insurer = {true, "Unimed"};
    f.origin = {true, "Hospital"};
    f.doctorCrm = {true, "1234"};
    f.alreadySent = true;
    f.stageTicked = true;
    f.stage = 0;
    f.reception = {true, QDate(2018, 1, 2), QDate(2018, 1, 3)};
    f.release = {true, QDate(2018, 2, 4), QDate(2018, 2, 5)};
    f.examNumbers = {true, "2018/1", "2018/9"};
    const ExamQuery q = buildExamQuery(f);
    // The fragments follow a fixed order: the four lookups, the sent state, the stage, reception,
    // release and the exam numbers. The parameter names below must keep that same order.
    QCOMPARE(q.sql, kStart + " and (EXAMES.SIGLA = :SIGLA)" + " and (REQUISICOES.CONVENIO = :CONVENIO)"
                        + " and (REQUISICOES.Procedencia = :PROCEDENCIA)"
                        + " and (REQUISICOES.medicorequisitante = :CRM)" + " and (IE.NUMEXAME is not null)"
                        + " and (estado || '' = 'E' or estado || '' = 'T')"
                        + " and RecepcaoData >= :RECEPCAODE And RecepcaoData <= :RECEPCAOATE"
                        + " and DataLiberacao >= :LIBERACAODE And DataLiberacao <= :LIBERACAOATE"
                        + kExamFrom + kExamTo + kEnd);
    QStringList names;
    for (const auto &p : q.params)
        names << p.first;
    QCOMPARE(names, QStringList({"SIGLA", "CONVENIO", "PROCEDENCIA", "CRM", "RECEPCAODE", "RECEPCAOATE",
                                 "LIBERACAODE", "LIBERACAOATE", "EXAMEDE", "EXAMEATE"}));
}

void TstExamQuery::singleFilter_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("value");
    QTest::newRow("tipo exame") << 0 << " and (EXAMES.SIGLA = :SIGLA)" << "SIGLA" << "CT";
    QTest::newRow("convênio") << 1 << " and (REQUISICOES.CONVENIO = :CONVENIO)" << "CONVENIO" << "Unimed Sul";
    QTest::newRow("procedência") << 2 << " and (REQUISICOES.Procedencia = :PROCEDENCIA)" << "PROCEDENCIA"
                                 << "Clínica São José";
    QTest::newRow("médico") << 3 << " and (REQUISICOES.medicorequisitante = :CRM)" << "CRM" << "55012";
}

void TstExamQuery::singleFilter()
{
    QFETCH(int, which);
    QFETCH(QString, fragment);
    QFETCH(QString, parameter);
    QFETCH(QString, value);
    SearchFilter f = nothingTicked();
    // The data row's index picks which lookup to tick, so this array's order must match the order
    // of the rows in singleFilter_data.
    SearchFilter::Lookup *lookups[] = {&f.examType, &f.insurer, &f.origin, &f.doctorCrm};
    *lookups[which] = {true, value};
    const ExamQuery q = buildExamQuery(f);
    QCOMPARE(q.sql, kStart + fragment + " and (IE.NUMEXAME is null)" + kEnd);
    // Exactly one parameter is expected, because the unticked lookups and the unticked stage
    // contribute none.
    QCOMPARE(q.params.size(), size_t(1));
    QCOMPARE(param(q, parameter), db::Value(value));
}

void TstExamQuery::stageConditions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("condition");
    QTest::newRow("0") << "Diagnosticados (E,T)" << " and (estado || '' = 'E' or estado || '' = 'T')";
    QTest::newRow("1") << "Não Diagnosticados (R,A,I,C)"
                       << " and (estado || '' = 'R' or estado || '' = 'A' or estado || '' = 'I' or estado || '' = 'C')";
    QTest::newRow("2") << "Recepção" << " and (estado || '' = 'R')";
    QTest::newRow("3") << "Macroscopia" << " and (estado || '' = 'A')";
    QTest::newRow("4") << "Microscopia" << " and (estado || '' = 'I')";
    QTest::newRow("5") << "Conclusão" << " and (estado || '' = 'C')";
    QTest::newRow("6") << "Entrega" << " and (estado || '' = 'E')";
    QTest::newRow("7") << "Arquivo Morto" << " and (estado || '' = 'T')";
}

void TstExamQuery::stageConditions()
{
    QFETCH(QString, caption);
    QFETCH(QString, condition);
    // The data tag is the position itself. The caption list, the reverse lookup and the condition
    // are all checked against that one index.
    const int position = QString::fromLatin1(QTest::currentDataTag()).toInt();
    QCOMPARE(stageCaptions().at(position), caption);
    QCOMPARE(stagePosition(caption), position);
    SearchFilter f = nothingTicked();
    f.stageTicked = true;
    f.stage = position;
    QCOMPARE(buildExamQuery(f).sql, kStart + " and (IE.NUMEXAME is null)" + condition + kEnd);
    // Unticking removes the stage condition even though f.stage still holds a valid position.
    f.stageTicked = false;
    QCOMPARE(buildExamQuery(f).sql, kStart + " and (IE.NUMEXAME is null)" + kEnd);
}

void TstExamQuery::typedStageTextAddsNothing()
{
    QCOMPARE(stageCaptions().size(), kStageCount);
    // Matching is exact and case-sensitive, so a lower-case caption or a prefix of one gives -1.
    QCOMPARE(stagePosition("entrega"), -1);
    QCOMPARE(stagePosition("Entreg"), -1);
    SearchFilter f = nothingTicked();
    f.stageTicked = true;
    f.stage = stagePosition("Entreg");
    // A ticked stage at position -1 adds no condition, so typed text that matches no caption
    // filters nothing.
    QCOMPARE(buildExamQuery(f).sql, kStart + " and (IE.NUMEXAME is null)" + kEnd);
}

void TstExamQuery::datesBoundAsWholeDays()
{
    SearchFilter f = nothingTicked();
    // For a one-day range the bounds become 00:00:00 and 23:59:59 of that day. The dates travel
    // only as parameters, so the year never appears in the text.
    f.reception = {true, QDate(2018, 3, 18), QDate(2018, 3, 18)};
    const ExamQuery q = buildExamQuery(f);
    QCOMPARE(param(q, "RECEPCAODE"), db::Value(QDateTime(QDate(2018, 3, 18), QTime(0, 0, 0))));
    QCOMPARE(param(q, "RECEPCAOATE"), db::Value(QDateTime(QDate(2018, 3, 18), QTime(23, 59, 59))));
    QVERIFY(!q.sql.contains("2018"));
}

void TstExamQuery::lookupValuesNeverInText()
{
    SearchFilter f = nothingTicked();
    // Values holding a quote or an SQL fragment must stay out of the statement text and arrive
    // unchanged as parameters.
    f.origin = {true, "Clínica D'Ávila"};
    f.insurer = {true, "x') or (1=1"};
    const ExamQuery q = buildExamQuery(f);
    QVERIFY(!q.sql.contains("Ávila"));
    QVERIFY(!q.sql.contains("1=1"));
    QCOMPARE(param(q, "PROCEDENCIA"), db::Value(QStringLiteral("Clínica D'Ávila")));
    QCOMPARE(param(q, "CONVENIO"), db::Value(QStringLiteral("x') or (1=1")));
}

void TstExamQuery::examRange_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("conditions");
    QTest::newRow("both ends") << true << "2019/100" << "2019/200" << kExamFrom + kExamTo;
    QTest::newRow("open end") << true << "2019/100" << "" << kExamFrom;
    QTest::newRow("open start") << true << "" << "2019/200" << kExamTo;
    // Both bounds are trimmed. A blank lower bound counts as empty and adds no condition, while "
    // 2019/200 " is passed on as "2019/200".
    QTest::newRow("blanks are empty") << true << "  " << " 2019/200 " << kExamTo;
    QTest::newRow("both open") << true << "" << "" << "";
    // When the box is unticked, both texts are ignored whatever they hold.
    QTest::newRow("box unticked") << false << "2019/100" << "2019/200" << "";
}

void TstExamQuery::examRange()
{
    QFETCH(bool, ticked);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, conditions);
    SearchFilter f = nothingTicked();
    f.examNumbers = {ticked, from, to};
    const ExamQuery q = buildExamQuery(f);
    QCOMPARE(q.sql, kStart + " and (IE.NUMEXAME is null)" + conditions + kEnd);
    // A parameter is checked only for a bound the expected text contains, and it is compared with
    // the trimmed input.
    if (conditions.contains("EXAMEDE"))
        QCOMPARE(param(q, "EXAMEDE"), db::Value(from.trimmed()));
    if (conditions.contains("EXAMEATE"))
        QCOMPARE(param(q, "EXAMEATE"), db::Value(to.trimmed()));
}

// No application object is created, since this test only builds statement text.
QTEST_APPLESS_MAIN(TstExamQuery)
#include "tst_exam_query.moc"
