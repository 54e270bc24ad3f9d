// "Listar" on a real lab database: the rows below decide every case. Today is fixed at
// 20 May 2024, so the start-up range runs from 20 April 00:00:00 to 20 May 23:59:59.
#include "ExportTab.h"
#include "SearchDatabase.h"
#include "platform/Clock.h"
#include "search/ExamQuery.h"
#include "search/StageChoices.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::search;

namespace {
// Today is fixed here, and m_clock reports kNow, so setInitialDates produces the start-up release
// range.
const QDate kToday(2024, 5, 20);
const QDateTime kNow(kToday, QTime(10, 30));
// The stage rows lie 100 days back and the number-range rows 300 days back. Both sit outside the
// start-up range and apart from each other, so a case that picks one release day sees only its own
// group.
const QDate kStageDay = kToday.addDays(-100); // the stage rows' release day
const QDate kRangeDay = kToday.addDays(-300); // the exam-number rows' release day
} // namespace

class TstExamSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startupDefaults();
    void alreadySentListsOnlySentOnce();
    void fromDateAfterToDateListsNothing();
    void stageChoices_data();
    void stageChoices();
    void typedStageTextSelectsEveryStage();
    void quotedLookupValuesAreFound_data();
    void quotedLookupValuesAreFound();
    void examNumberRange_data();
    void examNumberRange();
    void examNumberLongerThanAKey();

private:
    QStringList search(); // presses "Listar" and returns the source list
    void releasedOn(QDate day);

    std::unique_ptr<SearchDatabase> m_db;
    std::unique_ptr<ExportTab> m_tab;
    platform::FixedClock m_clock{kNow};
};

// The rows are built once for all cases. A02, A04 and A05 fall just outside the range, A06 has no
// release, A07 has no request and A08/A09 are sent. A12 is sent without a request and A13 is
// archived, so start-up lists only A01, A03, A10, A11, Q-1 and Q-2.
void TstExamSearch::initTestCase()
{
    m_db = std::make_unique<SearchDatabase>();
    SearchDatabase &db = *m_db;
    auto e = [](const char *n, QDateTime released) {
        ExamRow r;
        r.numexame = QString::fromLatin1(n);
        r.released = released;
        return r;
    };
    const QDate first = kToday.addDays(-30);
    const QDateTime inside = at(kToday.addDays(-5), 14);
    db.addExam(e("A01", at(first, 0)));                    // first second of the range
    db.addExam(e("A02", at(first.addDays(-1), 23, 59, 59))); // last second before it
    db.addExam(e("A03", at(kToday, 23, 59, 59)));          // last second of the range
    db.addExam(e("A04", at(kToday, 23, 59, 59, 500)));     // half a second past it
    db.addExam(e("A05", at(kToday.addDays(1), 0)));
    db.addExam(e("A06", QDateTime()));                     // never released
    // With no REQUISICOES row, the inner join drops A07 from every search.
    ExamRow noRequest = e("A07", inside);
    noRequest.request = false;
    db.addExam(noRequest);
    db.addExam(e("A08", inside));
    db.addSendRow("A08");
    db.addExam(e("A09", inside));
    db.addSendRow("A09");
    // Sent twice, A09 must still be listed only once by the already-sent search.
    db.addSendRow("A09");
    db.addExam(e("A10", inside));
    // Send records from another tool or of type E do not match the join, so A10 and A11 still
    // count as unsent.
    db.addSendRow("A10", "S", "OUTRA FERRAMENTA");
    db.addExam(e("A11", inside));
    db.addSendRow("A11", "E", "CORVELLE UNIMED");
    ExamRow sentNoRequest = e("A12", inside);
    sentNoRequest.request = false;
    db.addExam(sentNoRequest);
    db.addSendRow("A12");
    ExamRow archived = e("A13", inside);
    archived.estado = "T";
    db.addExam(archived);

    // One exam per stage code, named S-<code> and all released on kStageDay. X matches no stage
    // choice and S-null has no stage at all.
    for (const char *code : {"R", "A", "I", "C", "E", "T", "X"}) {
        ExamRow r = e("", at(kStageDay, 12));
        r.numexame = QStringLiteral("S-") + QString::fromLatin1(code);
        r.estado = QString::fromLatin1(code);
        db.addExam(r);
    }
    ExamRow noStage = e("S-null", at(kStageDay, 12));
    noStage.estado = QString();
    db.addExam(noStage);

    // The rows are inserted out of text order. Exam numbers compare as text, so R-10 sorts between
    // R-1 and R-2.
    for (const char *n : {"R-1", "R-10", "R-2", "R-9"})
        db.addExam(e(n, at(kRangeDay, 9)));

    // Q-1 holds a quote in each lookup column, and Q-2 holds the same values without it. Each
    // lookup case must then pick exactly one of the two.
    ExamRow quoted = e("Q-1", at(kToday.addDays(-2), 8));
    quoted.procedencia = QStringLiteral("Clínica D'Ávila");
    quoted.convenio = QStringLiteral("Caixa d'Água Saúde");
    quoted.medico = QStringLiteral("CRM'7");
    quoted.sigla = QStringLiteral("'");
    db.addExam(quoted);
    ExamRow plain = e("Q-2", at(kToday.addDays(-2), 8));
    plain.procedencia = QStringLiteral("Clínica DÁvila");
    plain.convenio = QStringLiteral("Caixa dÁgua Saúde");
    plain.medico = QStringLiteral("CRM7");
    plain.sigla = QStringLiteral("AP");
    db.addExam(plain);
}

void TstExamSearch::init()
{
    // Each case gets a fresh tab on the shared data module, with the start-up dates set from the
    // fixed clock. The message record is cleared so cleanup sees only the boxes this case raised.
    m_tab = std::make_unique<ExportTab>(m_db->dataModule(), m_db->boxes());
    m_tab->panel->setInitialDates(m_clock);
    m_db->boxes().clear();
}

void TstExamSearch::cleanup()
{
    // Whatever the result, every search must leave no message box, no open multi-use transaction,
    // no override cursor and a hidden progress bar.
    QVERIFY2(m_db->boxes().boxes().empty(), qPrintable(m_db->boxes().texts().join('\n')));
    QVERIFY(!m_db->dataModule().trMultiUso.inTransaction());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(m_tab->Gauge1->isHidden());
    m_tab.reset();
}

QStringList TstExamSearch::search()
{
    // The source list is read right after the click, so the whole search must finish within the
    // click.
    QTest::mouseClick(m_tab->bbPreencher, Qt::LeftButton);
    return ExportTab::items(m_tab->SrcList);
}

void TstExamSearch::releasedOn(QDate day)
{
    m_tab->dtLibeInic->setDate(day);
    m_tab->dtLibeFina->setDate(day);
}

void TstExamSearch::startupDefaults()
{
    const QStringList expected{"A01", "A03", "A10", "A11", "Q-1", "Q-2"};
    QCOMPARE(search(), expected);
    // "registros" is used for 6 rows, while 0 rows gives "registro", as the case with no rows
    // checks.
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("6 registros"));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("0 registro(s)."));
    // The gauge ends at its maximum, which equals the number of rows listed.
    QCOMPARE(m_tab->Gauge1->maximum(), 6);
    QCOMPARE(m_tab->Gauge1->value(), 6);
    // The unattended front end starts from the same panel.
    QCOMPARE(listedBy(m_db->dataModule(), buildExamQuery(startupFilter(kToday))), expected);
}

void TstExamSearch::alreadySentListsOnlySentOnce()
{
    m_tab->cbJaEnviados->setChecked(true);
    // A12 is sent but has no request row, so only A08 and A09 appear, with A09 listed once.
    QCOMPARE(search(), QStringList({"A08", "A09"}));
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("2 registros"));
}

void TstExamSearch::fromDateAfterToDateListsNothing()
{
    // With the from date after the to date nothing is listed, and both include buttons stay
    // disabled.
    m_tab->dtLibeInic->setDate(kToday);
    m_tab->dtLibeFina->setDate(kToday.addDays(-30));
    QCOMPARE(search(), QStringList());
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("0 registro"));
    QVERIFY(!m_tab->BtnInclude->isEnabled());
    QVERIFY(!m_tab->BtnIncAll->isEnabled());
}

void TstExamSearch::stageChoices_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Diagnosticados (E,T)") << 0 << QStringList{"S-E", "S-T"};
    QTest::newRow("Não Diagnosticados (R,A,I,C)") << 1 << QStringList{"S-A", "S-C", "S-I", "S-R"};
    QTest::newRow("Recepção") << 2 << QStringList{"S-R"};
    QTest::newRow("Macroscopia") << 3 << QStringList{"S-A"};
    QTest::newRow("Microscopia") << 4 << QStringList{"S-I"};
    QTest::newRow("Conclusão") << 5 << QStringList{"S-C"};
    QTest::newRow("Entrega") << 6 << QStringList{"S-E"};
    QTest::newRow("Arquivo Morto") << 7 << QStringList{"S-T"};
}

void TstExamSearch::stageChoices()
{
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    // The combo holds exactly the stage captions, and the caption at each position must equal the
    // data tag.
    QCOMPARE(m_tab->lcEtapaPesq->count(), kStageCount);
    m_tab->lcEtapaPesq->setCurrentIndex(position);
    QCOMPARE(m_tab->lcEtapaPesq->currentText(), QString::fromUtf8(QTest::currentDataTag()));
    releasedOn(kStageDay);
    QCOMPARE(search(), expected);
}

void TstExamSearch::typedStageTextSelectsEveryStage()
{
    // The typed text matches no caption, so the stage adds no condition and every S-row is listed,
    // X and null included. The unchanged count shows that typing added no item.
    m_tab->lcEtapaPesq->setEditText(QStringLiteral("Entreg"));
    releasedOn(kStageDay);
    QCOMPARE(search(), QStringList({"S-A", "S-C", "S-E", "S-I", "S-R", "S-T", "S-X", "S-null"}));
    QCOMPARE(m_tab->lcEtapaPesq->count(), kStageCount);
}

void TstExamSearch::quotedLookupValuesAreFound_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("procedência") << 0 << "Clínica D'Ávila" << QStringList{"Q-1"};
    QTest::newRow("convênio") << 1 << "Caixa d'Água Saúde" << QStringList{"Q-1"};
    QTest::newRow("médico") << 2 << "CRM'7" << QStringList{"Q-1"};
    QTest::newRow("tipo exame") << 3 << "'" << QStringList{"Q-1"};
    QTest::newRow("procedência sem aspas") << 0 << "Clínica DÁvila" << QStringList{"Q-2"};
    QTest::newRow("tipo exame sem aspas") << 3 << "AP" << QStringList{"Q-2"};
}

void TstExamSearch::quotedLookupValuesAreFound()
{
    QFETCH(int, which);
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    const std::pair<QCheckBox *, QComboBox *> filters[] = {{m_tab->cbProcedencia, m_tab->lcProcedenciaPesq},
                                                           {m_tab->cbConvenio, m_tab->lcConvenioPesq},
                                                           {m_tab->cbMedico, m_tab->lcMedicoPesq},
                                                           {m_tab->cbTipoExame, m_tab->lcTipoExamePesq}};
    auto [box, combo] = filters[which];
    // Row 1 shows "Nome de <key>" but carries the key itself, so the search must use the carried
    // key and not the displayed text.
    ExportTab::fillLookup(combo, {{"Outro", "outro"}, {"Nome de " + key, key}});
    box->setChecked(true);
    combo->setCurrentIndex(1);
    QCOMPARE(search(), expected);
}

void TstExamSearch::examNumberRange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    // Compared as text: "R-10" lies between "R-1" and "R-2".
    QTest::newRow("both ends") << "R-10" << "R-2" << QStringList{"R-10", "R-2"};
    QTest::newRow("open end") << "R-2" << "" << QStringList{"R-2", "R-9"};
    QTest::newRow("open start") << "" << "R-10" << QStringList{"R-1", "R-10"};
    QTest::newRow("both open") << "" << "" << QStringList{"R-1", "R-10", "R-2", "R-9"};
    QTest::newRow("reversed") << "R-9" << "R-1" << QStringList{};
    // The quote sorts below '0', so "R-1'" lies after R-1 and before R-10.
    QTest::newRow("quote") << "R-1'" << "R-2" << QStringList{"R-10", "R-2"};
    // With the same prefix but greater length, this bound sorts above R-10 and below R-2.
    QTest::newRow("longer than a key") << "R-10000000000000" << "R-9" << QStringList{"R-2", "R-9"};
}

void TstExamSearch::examNumberRange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    // The number fields start disabled, and ticking cbExame enables both of them.
    QVERIFY(!m_tab->edExameDeI->isEnabled());
    m_tab->cbExame->setChecked(true);
    QVERIFY(m_tab->edExameDeI->isEnabled());
    QVERIFY(m_tab->edExameAI->isEnabled());
    // With the stage filter off, only the release day and the number range decide the list.
    m_tab->cbEtapa->setChecked(false);
    releasedOn(kRangeDay);
    m_tab->edExameDeI->clear();
    QTest::keyClicks(m_tab->edExameDeI, from);
    QTest::keyClicks(m_tab->edExameAI, to);
    QCOMPARE(search(), expected);
}

void TstExamSearch::examNumberLongerThanAKey()
{
    // The field holds 14 characters, but the front end passes what it is given.
    SearchFilter f;
    // Bounds longer than the field: the lower one sorts above R-10 and below R-2, and the upper
    // one above R-9.
    f.examNumbers = {true, QStringLiteral("R-1000000000000000000"), QStringLiteral("R-99999999999999999999")};
    QCOMPARE(listedBy(m_db->dataModule(), buildExamQuery(f)), QStringList({"R-2", "R-9"}));
}

QTEST_MAIN(TstExamSearch)
#include "tst_exam_search.moc"
