// The filter panel as real widgets on a real lab database: the filter boxes, the checks before
// a search, the count in the search's own form, ">>" after a search, and a failing search.
#include "ExportTab.h"
#include "SearchDatabase.h"
#include "platform/Clock.h"

#include <QTest>

using namespace corvelle;

namespace {
// The fixed clock reads 08:00 on this day, and every release date and search range below is
// counted back from it, so the results do not depend on when the tests run.
const QDate kToday(2024, 5, 20);
// Released on day n before today: n exams, so a day's search finds n of them.
const int kDays[] = {1, 3, 5};
} // namespace

// One database is filled once for all tests, while init builds a fresh tab for each test and
// cleanup drops it and clears the recorded boxes. This is why a test can expect either no box or
// exactly one.
class TstSearchPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void valueControlsFollowTheirBox_data();
    void valueControlsFollowTheirBox();
    void alreadySentBoxKeepsTheLists();
    void countInTheSearchsForm_data();
    void countInTheSearchsForm();
    void searchEmptiesTheChosenList();
    void includeAllAfterFiveExams();
    void missingDoctorOrOrigin_data();
    void missingDoctorOrOrigin();
    void insurerOrTypeWithNothingChosen_data();
    void insurerOrTypeWithNothingChosen();
    void hourglassAndGaugeWhileFilling();
    void failingSearchRollsBack();

private:
    void fillBothLists();
    void releasedDaysAgo(int days);

    std::unique_ptr<SearchDatabase> m_db;
    std::unique_ptr<ExportTab> m_tab;
    // Passed to setInitialDates in init, so the panel's starting dates come from kToday rather
    // than the real time.
    platform::FixedClock m_clock{QDateTime(kToday, QTime(8, 0))};
};

void TstSearchPanel::initTestCase()
{
    m_db = std::make_unique<SearchDatabase>();
    // For each n in {1, 3, 5}, n exams named Dn-i are released n days before kToday. For example,
    // n = 3 gives D3-0, D3-1 and D3-2, and the whole list gives nine exams. No exam is released
    // two days back, which the rows that expect zero rely on.
    for (int days : kDays) {
        for (int i = 0; i < days; ++i) {
            ExamRow r;
            r.numexame = QStringLiteral("D%1-%2").arg(days).arg(i);
            r.released = at(kToday.addDays(-days), 10 + i);
            r.convenio = QStringLiteral("Unimed");
            r.sigla = QStringLiteral("AP");
            m_db->addExam(r);
        }
    }
}

void TstSearchPanel::init()
{
    // Each test gets a new tab, so widget state cannot carry over between tests, while the
    // database and its boxes stay shared.
    m_tab = std::make_unique<ExportTab>(m_db->dataModule(), m_db->boxes());
    m_tab->panel->setInitialDates(m_clock);
}

void TstSearchPanel::cleanup()
{
    // Every test must leave no override cursor behind, including the one whose search fails.
    QVERIFY(!QGuiApplication::overrideCursor());
    m_tab.reset();
    // Without this, boxes recorded by one test would still be there for the next test's emptiness
    // or size checks.
    m_db->boxes().clear();
}

// Builds a state where both lists and the locate text are non-empty. Of the three numbers, the
// middle one "2019/2" is moved to the destination, leaving 2 in the source and 1 chosen. The later
// steps can then be seen to clear or keep that state.
void TstSearchPanel::fillBothLists()
{
    m_tab->setSource({"2019/1", "2019/2", "2019/3"});
    m_tab->SrcList->setCurrentRow(1);
    QTest::mouseClick(m_tab->BtnInclude, Qt::LeftButton);
    QTest::keyClicks(m_tab->edLocalizar, "2019/3");
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("2 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("1 registro(s)."));
}

void TstSearchPanel::releasedDaysAgo(int days)
{
    // Narrows the release range to the single day n days back, which by initTestCase holds n
    // exams, or none for n = 2.
    m_tab->dtLibeInic->setDate(kToday.addDays(-days));
    m_tab->dtLibeFina->setDate(kToday.addDays(-days));
}

void TstSearchPanel::valueControlsFollowTheirBox_data()
{
    // Each filter box is listed with the controls it governs and whether it starts ticked; only
    // Etapa and Liberação start ticked.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<bool>("tickedAtStart");
    QTest::newRow("Médico") << "cbMedico" << QStringList{"lcMedicoPesq"} << false;
    QTest::newRow("Procedência") << "cbProcedencia" << QStringList{"lcProcedenciaPesq"} << false;
    QTest::newRow("Convênio") << "cbConvenio" << QStringList{"lcConvenioPesq"} << false;
    QTest::newRow("Etapa") << "cbEtapa" << QStringList{"lcEtapaPesq"} << true;
    QTest::newRow("Tipo exame") << "cbTipoExame" << QStringList{"lcTipoExamePesq"} << false;
    QTest::newRow("Recepção") << "cbRecepcao" << QStringList{"dtReceInic", "dtReceFina"} << false;
    QTest::newRow("Liberação") << "cbLiberacao" << QStringList{"dtLibeInic", "dtLibeFina"} << true;
    QTest::newRow("Exame") << "cbExame" << QStringList{"edExameDeI", "edExameAI"} << false;
}

void TstSearchPanel::valueControlsFollowTheirBox()
{
    QFETCH(QString, box);
    QFETCH(QStringList, controls);
    QFETCH(bool, tickedAtStart);
    // Widgets are looked up by object name so that rows can name them as strings, and QVERIFY
    // catches a misspelt name.
    auto *check = m_tab->window.findChild<QCheckBox *>(box);
    QVERIFY(check);
    QCOMPARE(check->isChecked(), tickedAtStart);
    // Builds one word per control, so a failed compare shows which control is wrong; a control
    // that is not found counts as disabled.
    auto enabled = [&] {
        QStringList states;
        for (const QString &name : controls) {
            auto *w = m_tab->window.findChild<QWidget *>(name);
            states << (w && w->isEnabled() ? "enabled" : "disabled");
        }
        return states;
    };
    const QString start = tickedAtStart ? "enabled" : "disabled";
    QCOMPARE(enabled(), QStringList(controls.size(), start));

    // Toggling a filter makes the listed results stale. So both lists, both counters, the locate
    // text and all four move buttons are reset, whichever way the box goes.
    fillBothLists();
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(enabled(), QStringList(controls.size(), tickedAtStart ? "disabled" : "enabled"));
    QCOMPARE(m_tab->SrcList->count(), 0);
    QCOMPARE(m_tab->DstList->count(), 0);
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("0 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("0 registro(s)."));
    QCOMPARE(m_tab->edLocalizar->text(), QString());
    for (QToolButton *b : {m_tab->BtnInclude, m_tab->BtnIncAll, m_tab->BtnExclude, m_tab->BtnExAll})
        QVERIFY(!b->isEnabled());

    // The lists are refilled so that the untick is seen to clear them, rather than merely finding
    // them already empty.
    fillBothLists();
    QTest::mouseClick(check, Qt::LeftButton); // unticking clears as well
    QCOMPARE(enabled(), QStringList(controls.size(), start));
    QCOMPARE(m_tab->SrcList->count(), 0);
    QCOMPARE(m_tab->DstList->count(), 0);
}

// Unlike the filter boxes, ticking cbJaEnviados leaves the lists, counters and locate text exactly
// as fillBothLists left them.
void TstSearchPanel::alreadySentBoxKeepsTheLists()
{
    fillBothLists();
    QTest::mouseClick(m_tab->cbJaEnviados, Qt::LeftButton);
    QVERIFY(m_tab->cbJaEnviados->isChecked());
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList({"2019/1", "2019/3"}));
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList{"2019/2"});
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("2 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("1 registro(s)."));
    QCOMPARE(m_tab->edLocalizar->text(), QStringLiteral("2019/3"));
}

void TstSearchPanel::countInTheSearchsForm_data()
{
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<QString>("count");
    // After a search the counter takes the singular for 0 and 1 and the plural from 2 up, with no
    // "(s)." ending. Two days back has no exams, so that row is the zero case.
    QTest::newRow("none") << 2 << "0 registro";
    QTest::newRow("one") << 1 << "1 registro";
    QTest::newRow("three") << 3 << "3 registros";
}

void TstSearchPanel::countInTheSearchsForm()
{
    QFETCH(int, daysAgo);
    QFETCH(QString, count);
    releasedDaysAgo(daysAgo);
    QTest::mouseClick(m_tab->bbPreencher, Qt::LeftButton);
    QCOMPARE(m_tab->lbContDisp->text(), count);
    // Each day n back holds n exams, so the source holds daysAgo rows, except day 2, which holds
    // none and leaves ">>" disabled.
    QCOMPARE(m_tab->SrcList->count(), daysAgo == 2 ? 0 : daysAgo);
    QCOMPARE(m_tab->BtnIncAll->isEnabled(), daysAgo != 2);
    // A search that succeeds shows no box, leaves no open transaction and hides the gauge again.
    QVERIFY(m_db->boxes().boxes().empty());
    QVERIFY(!m_db->dataModule().trMultiUso.inTransaction());
    QVERIFY(m_tab->Gauge1->isHidden());
}

void TstSearchPanel::searchEmptiesTheChosenList()
{
    // Filling both lists first shows that a search discards the earlier choice and locate text,
    // leaving only yesterday's single exam D1-0.
    fillBothLists();
    releasedDaysAgo(1);
    QTest::mouseClick(m_tab->bbPreencher, Qt::LeftButton);
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList{"D1-0"});
    QCOMPARE(m_tab->DstList->count(), 0);
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("0 registro(s)."));
    QCOMPARE(m_tab->edLocalizar->text(), QString());
    QVERIFY(!m_tab->BtnExclude->isEnabled());
    QVERIFY(!m_tab->BtnExAll->isEnabled());
}

void TstSearchPanel::includeAllAfterFiveExams()
{
    // Day five holds five exams. After ">>" they all sit in the destination in their listed order,
    // and the source counter returns to the "(s)." form.
    m_tab->dtLibeInic->setDate(kToday.addDays(-5));
    m_tab->dtLibeFina->setDate(kToday.addDays(-5));
    QTest::mouseClick(m_tab->bbPreencher, Qt::LeftButton);
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("5 registros"));
    QTest::mouseClick(m_tab->BtnIncAll, Qt::LeftButton);
    QCOMPARE(m_tab->SrcList->count(), 0);
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList({"D5-0", "D5-1", "D5-2", "D5-3", "D5-4"}));
    QVERIFY(!m_tab->BtnInclude->isEnabled());
    QVERIFY(!m_tab->BtnIncAll->isEnabled());
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("0 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("5 registro(s)."));
}

void TstSearchPanel::missingDoctorOrOrigin_data()
{
    // Médico and Procedência each give their own notice when ticked with no value chosen.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::newRow("Médico") << "cbMedico" << "Medico não selecionado!";
    QTest::newRow("Procedência") << "cbProcedencia" << "Procedência não selecionada!";
}

void TstSearchPanel::missingDoctorOrOrigin()
{
    QFETCH(QString, box);
    QFETCH(QString, message);
    // The box is ticked before fillBothLists, because ticking clears the lists and would otherwise
    // wipe the state being checked.
    m_tab->window.findChild<QCheckBox *>(box)->setChecked(true);
    fillBothLists();
    QTest::mouseClick(m_tab->bbPreencher, Qt::LeftButton);
    // Exactly one box is shown, and the search does not touch the lists.
    QCOMPARE(m_db->boxes().boxes().size(), size_t(1));
    const platform::MessageBox &shown = m_db->boxes().boxes().front();
    QCOMPARE(shown.caption, QStringLiteral("Aviso"));
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.icon, platform::MessageIcon::Information);
    // Nothing else changes.
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList({"2019/1", "2019/3"}));
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList{"2019/2"});
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("1 registro(s)."));
    QCOMPARE(m_tab->edLocalizar->text(), QStringLiteral("2019/3"));
}

void TstSearchPanel::insurerOrTypeWithNothingChosen_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("Convênio") << "cbConvenio";
    QTest::newRow("Tipo exame") << "cbTipoExame";
}

// Convênio or Tipo exame ticked with nothing chosen raises no notice. The search still runs and
// finds none of the three exams of that day.
void TstSearchPanel::insurerOrTypeWithNothingChosen()
{
    QFETCH(QString, box);
    m_tab->window.findChild<QCheckBox *>(box)->setChecked(true);
    releasedDaysAgo(3);
    QTest::mouseClick(m_tab->bbPreencher, Qt::LeftButton);
    QVERIFY(m_db->boxes().boxes().empty());
    QCOMPARE(m_tab->SrcList->count(), 0);
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("0 registro"));
}

void TstSearchPanel::hourglassAndGaugeWhileFilling()
{
    releasedDaysAgo(3);
    bool hourglass = false;
    bool gaugeShown = false;
    int gaugeMaximum = -1;
    // The slot runs while rows are being added during the search, so it samples the cursor and
    // gauge in the middle of filling. Afterwards the gauge sits at its maximum of 3 and is hidden
    // again.
    connect(m_tab->SrcList->model(), &QAbstractItemModel::rowsInserted, this, [&] {
        const QCursor *c = QGuiApplication::overrideCursor();
        hourglass = c && c->shape() == Qt::WaitCursor;
        gaugeShown = m_tab->Gauge1->isVisible();
        gaugeMaximum = m_tab->Gauge1->maximum();
    });
    QTest::mouseClick(m_tab->bbPreencher, Qt::LeftButton);
    QCOMPARE(m_tab->SrcList->count(), 3);
    QVERIFY(hourglass);
    QVERIFY(gaugeShown);
    QCOMPARE(gaugeMaximum, 3);
    QCOMPARE(m_tab->Gauge1->value(), 3);
    QVERIFY(m_tab->Gauge1->isHidden());
}

void TstSearchPanel::failingSearchRollsBack()
{
    // A database of its own, so that dropping the export table cannot affect the shared one or the
    // other tests.
    SearchDatabase broken;
    ExamRow r;
    r.numexame = QStringLiteral("X-1");
    r.released = at(kToday, 9);
    broken.addExam(r);
    // Without the export records the statement cannot be prepared.
    broken.execute("drop trigger EXAMES_IMPO_EXPO_BI");
    broken.execute("drop table EXAMES_IMPO_EXPO");
    // Built on this database rather than using m_tab, so the failure's box is recorded in
    // broken.boxes().
    ExportTab tab(broken.dataModule(), broken.boxes());
    tab.panel->setInitialDates(m_clock);
    // Exams listed before, with their count, for the failure to leave behind.
    tab.setSource({"2019/1", "2019/2"});
    QCOMPARE(tab.lbContDisp->text(), QStringLiteral("2 registro(s)."));
    QTest::mouseClick(tab.bbPreencher, Qt::LeftButton);

    QCOMPARE(broken.boxes().boxes().size(), size_t(1));
    const platform::MessageBox &shown = broken.boxes().boxes().front();
    QCOMPARE(shown.caption, QStringLiteral("Aviso"));
    // The window's words, then why.
    QVERIFY2(shown.text.startsWith(QStringLiteral("Ocorreu algum erro\r\r")), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(QStringLiteral("EXAMES_IMPO_EXPO")), qPrintable(shown.text));
    QCOMPARE(shown.icon, platform::MessageIcon::Information);
    // After the failure no transaction is left open and the cursor is restored.
    QVERIFY(!broken.dataModule().trMultiUso.inTransaction());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(tab.SrcList->count(), 0);
    // The counter tells the emptied list, not the one before, and no gauge is left behind.
    QCOMPARE(tab.lbContDisp->text(), QStringLiteral("0 registro"));
    QVERIFY(tab.Gauge1->isHidden());
    QVERIFY(!tab.BtnIncAll->isEnabled());

    // The next search runs on a fresh transaction.
    broken.execute("create table EXAMES_IMPO_EXPO (NUMEXAME varchar(14), TIPO varchar(2), FERRAMENTA varchar(100))");
    // With the table back, the same tab finds X-1, and the box count stays at 1, so the failure
    // left nothing that breaks the next search.
    QTest::mouseClick(tab.bbPreencher, Qt::LeftButton);
    QCOMPARE(ExportTab::items(tab.SrcList), QStringList{"X-1"});
    QCOMPARE(broken.boxes().boxes().size(), size_t(1));
}

// A full application object is created, because the tests build and click real widgets.
QTEST_MAIN(TstSearchPanel)
#include "tst_search_panel.moc"
