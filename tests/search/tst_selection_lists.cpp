// The two exam lists as real widgets offscreen: the four moves, double-clicks, the locate box
// and the counters.
#include "ExportTab.h"
#include "db/DataModule.h"
#include "platform/MessageService.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {
// The "2019" prefix matches three items and "2019/1" matches two; "AB-77" has letters for the case
// rows of locate.
const QStringList kFive{"2019/101", "2019/102", "2019/203", "2020/001", "AB-77"};

// Returns the row of the selected item, with -1 meaning none.
int selectedRow(const QListWidget *list)
{
    return search::SelectionLists::PrimeiroSelecionado(list);
}

// The first click makes the item under the point current. The double-click then goes to the
// viewport at the same point, because the viewport is the widget that receives the list's mouse
// events.
void doubleClick(QListWidget *list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}
} // namespace

// Needs no database content, because items are put in directly with setSource or addItem on a
// fresh data module and tab for each test.
class TstSelectionLists : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void initialState();
    void includeAllThenExcludeAll();
    void includeWithNothingSelected();
    void includeSelectsWhatTookThePlace_data();
    void includeSelectsWhatTookThePlace();
    void excludeGoesToTheEndOfTheSource();
    void doubleClicks();
    void locate_data();
    void locate();
    void emptyingTheLocateBoxDeselects();
    void moveOfALocatedItemLeavesNoSelection();

private:
    // Passed to the data module as its program folder; it lives as long as the test object.
    QTemporaryDir m_program;
    platform::RecordingMessageService m_boxes;
    std::unique_ptr<db::TdmCorvelle> m_dm;
    std::unique_ptr<ExportTab> m_tab;
};

void TstSelectionLists::init()
{
    m_dm = std::make_unique<db::TdmCorvelle>(m_boxes, m_program.path());
    m_tab = std::make_unique<ExportTab>(*m_dm, m_boxes);
}

void TstSelectionLists::cleanup()
{
    // None of these tests expects a message box, so any recorded box fails the test that produced
    // it.
    QVERIFY(m_boxes.boxes().empty());
    QVERIFY(!QGuiApplication::overrideCursor());
    m_tab.reset();
    m_dm.reset();
}

void TstSelectionLists::initialState()
{
    // With both lists empty, no move is possible, so all four buttons start disabled.
    for (QToolButton *b : {m_tab->BtnInclude, m_tab->BtnIncAll, m_tab->BtnExclude, m_tab->BtnExAll})
        QVERIFY(!b->isEnabled());
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("0 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("0 registro(s)."));
    QCOMPARE(m_tab->SrcList->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(m_tab->DstList->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(m_tab->SrcList->uniformItemSizes());
    QVERIFY(m_tab->DstList->uniformItemSizes());
}

void TstSelectionLists::includeAllThenExcludeAll()
{
    m_tab->setSource(kFive);
    QVERIFY(m_tab->BtnIncAll->isEnabled());
    QTest::mouseClick(m_tab->BtnIncAll, Qt::LeftButton);
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList());
    QCOMPARE(ExportTab::items(m_tab->DstList), kFive);
    QVERIFY(!m_tab->BtnInclude->isEnabled());
    QVERIFY(!m_tab->BtnIncAll->isEnabled());
    QVERIFY(m_tab->BtnExclude->isEnabled());
    QVERIFY(m_tab->BtnExAll->isEnabled());
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("0 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("5 registro(s)."));

    // Back at the end of the source: what stayed there comes first.
    m_tab->setSource({"2021/900"});
    QTest::mouseClick(m_tab->BtnExAll, Qt::LeftButton);
    // All five are appended after "2021/900", the item already in the source.
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList{"2021/900"} + kFive);
    QCOMPARE(m_tab->DstList->count(), 0);
    QCOMPARE(selectedRow(m_tab->DstList), -1);
    QVERIFY(!m_tab->BtnExclude->isEnabled());
    QVERIFY(!m_tab->BtnExAll->isEnabled());
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("6 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("0 registro(s)."));
}

// With nothing selected, Include moves nothing. It selects the source's first row and the
// destination's last, so the next click moves "2019/101" after "2018/050".
void TstSelectionLists::includeWithNothingSelected()
{
    m_tab->setSource(kFive);
    m_tab->DstList->addItem("2018/050");
    QCOMPARE(selectedRow(m_tab->SrcList), -1);

    QTest::mouseClick(m_tab->BtnInclude, Qt::LeftButton);
    QCOMPARE(ExportTab::items(m_tab->SrcList), kFive); // nothing moved
    QCOMPARE(selectedRow(m_tab->SrcList), 0);
    QCOMPARE(selectedRow(m_tab->DstList), 0);          // the destination's last item
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("5 registro(s)."));

    QTest::mouseClick(m_tab->BtnInclude, Qt::LeftButton);
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList({"2018/050", "2019/101"}));
    QCOMPARE(ExportTab::items(m_tab->SrcList), kFive.mid(1));
    QCOMPARE(selectedRow(m_tab->SrcList), 0);
    QCOMPARE(selectedRow(m_tab->DstList), 1);
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("4 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("2 registro(s)."));
}

void TstSelectionLists::includeSelectsWhatTookThePlace_data()
{
    // After moving row n, the row that took its place is selected. Removing the last row (4)
    // leaves four rows, so row 3 is selected.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("middle") << 2 << 2;
    QTest::newRow("last") << 4 << 3;
}

void TstSelectionLists::includeSelectsWhatTookThePlace()
{
    QFETCH(int, row);
    QFETCH(int, selectedAfter);
    m_tab->setSource(kFive);
    m_tab->SrcList->setCurrentRow(row);
    QTest::mouseClick(m_tab->BtnInclude, Qt::LeftButton);
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList{kFive.at(row)});
    QStringList rest = kFive;
    rest.removeAt(row);
    QCOMPARE(ExportTab::items(m_tab->SrcList), rest);
    QCOMPARE(selectedRow(m_tab->SrcList), selectedAfter);
    QCOMPARE(m_tab->SrcList->item(selectedAfter)->text(), rest.at(selectedAfter));
}

// Destination row 1 holds "2019/102", which goes after the two newer source items. "2019/203" then
// moves up into row 1 and is selected.
void TstSelectionLists::excludeGoesToTheEndOfTheSource()
{
    m_tab->setSource(kFive);
    QTest::mouseClick(m_tab->BtnIncAll, Qt::LeftButton);
    m_tab->setSource({"2022/001", "2022/002"});
    m_tab->DstList->setCurrentRow(1);
    QTest::mouseClick(m_tab->BtnExclude, Qt::LeftButton);
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList({"2022/001", "2022/002", "2019/102"}));
    QCOMPARE(selectedRow(m_tab->DstList), 1); // what took its place
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("3 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("4 registro(s)."));
}

// Double-clicking in the source includes and in the destination excludes, and each item goes to
// the end of the other list.
void TstSelectionLists::doubleClicks()
{
    m_tab->setSource(kFive);
    doubleClick(m_tab->SrcList, 3);
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList{"2020/001"});
    doubleClick(m_tab->SrcList, 0);
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList({"2020/001", "2019/101"}));
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList({"2019/102", "2019/203", "AB-77"}));

    doubleClick(m_tab->DstList, 0);
    QCOMPARE(ExportTab::items(m_tab->SrcList), QStringList({"2019/102", "2019/203", "AB-77", "2020/001"}));
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList{"2019/101"});
    QCOMPARE(m_tab->lbContDisp->text(), QStringLiteral("4 registro(s)."));
    QCOMPARE(m_tab->lbContSel->text(), QStringLiteral("1 registro(s)."));
}

void TstSelectionLists::locate_data()
{
    // The source is kFive with "ÉB-1" as row 5, and the first item that starts with the typed text
    // is selected. "ab-7" finds "AB-77" regardless of case, but "éb" misses "ÉB-1", so accented
    // letters match only as typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selected");
    QTest::newRow("first digits") << "2019" << 0;
    QTest::newRow("more digits") << "2019/2" << 2;
    QTest::newRow("whole number") << "2020/001" << 3;
    QTest::newRow("no exam starts so") << "2019/3" << -1;
    QTest::newRow("longer than every item") << "2019/1011" << -1;
    QTest::newRow("letters ignore case") << "ab-7" << 4;
    QTest::newRow("accented letters keep their case") << "éb" << -1;
    QTest::newRow("accented letter as it stands") << "Éb" << 5;
}

void TstSelectionLists::locate()
{
    QFETCH(QString, typed);
    QFETCH(int, selected);
    m_tab->setSource(kFive + QStringList{"ÉB-1"});
    // QTest types ASCII only; an accented text arrives as the box's new text all the same.
    bool ascii = true;
    for (QChar c : typed)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(m_tab->edLocalizar, typed);
    else
        m_tab->edLocalizar->setText(typed);
    QCOMPARE(m_tab->edLocalizar->text(), typed);
    QCOMPARE(selectedRow(m_tab->SrcList), selected);
}

void TstSelectionLists::emptyingTheLocateBoxDeselects()
{
    m_tab->setSource(kFive);
    // "2020" selects row 3. Four backspaces then empty the box, which removes the selection
    // instead of keeping the last match.
    QTest::keyClicks(m_tab->edLocalizar, "2020");
    QCOMPARE(selectedRow(m_tab->SrcList), 3);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(m_tab->edLocalizar, Qt::Key_Backspace);
    QCOMPARE(m_tab->edLocalizar->text(), QString());
    QCOMPARE(selectedRow(m_tab->SrcList), -1);
}

void TstSelectionLists::moveOfALocatedItemLeavesNoSelection()
{
    // "2019/2" locates "2019/203". Moving it clears the locate box and leaves no selection, unlike
    // a plain Include, which selects what took the place.
    m_tab->setSource(kFive);
    QTest::keyClicks(m_tab->edLocalizar, "2019/2");
    QTest::mouseClick(m_tab->BtnInclude, Qt::LeftButton);
    QCOMPARE(ExportTab::items(m_tab->DstList), QStringList{"2019/203"});
    QCOMPARE(m_tab->edLocalizar->text(), QString());
    QCOMPARE(selectedRow(m_tab->SrcList), -1);
}

// One application for all the slots above, since the tabs need a widget environment.
QTEST_MAIN(TstSelectionLists)
#include "tst_selection_lists.moc"
