/*
 * Moves exam numbers between the found and the chosen list: a single move takes the selected item,
 * a whole move copies all texts and clears the source, and after each move the selection is put
 * back near its old place and buttons and counters are refreshed. AtualizarBotoes, also called by
 * the search, clears the locate box and enables each button pair from whether its list has items.
 * The locate box selects the first found item that starts with the typed text.
 */
#include "search/SelectionLists.h"

#include "search/CounterText.h"
#include "search/LocateRule.h"
#include "search/WaitCursor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <functional>

namespace corvelle::search {

namespace {
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    // Reserves room for every item so the list of texts grows only once.
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void selectRow(QListWidget *list, int row)
{
    // ClearAndSelect makes the row current and the only selected one.
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(row));
}
} // namespace

SelectionLists::SelectionLists(const SelectionWidgets &widgets, QObject *parent) : QObject(parent), m_w(widgets)
{
    // Every item is one exam number on one line: with that said, a list of a hundred thousand
    // lays itself out at once instead of measuring each item.
    for (QListWidget *list : {m_w.SrcList, m_w.DstList}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
    }

    connect(m_w.BtnInclude, &QAbstractButton::clicked, this, &SelectionLists::BtnIncludeClick);
    connect(m_w.BtnIncAll, &QAbstractButton::clicked, this, &SelectionLists::BtnIncAllClick);
    connect(m_w.BtnExclude, &QAbstractButton::clicked, this, &SelectionLists::BtnExcludeClick);
    connect(m_w.BtnExAll, &QAbstractButton::clicked, this, &SelectionLists::BtnExAllClick);
    connect(m_w.SrcList, &QListWidget::itemDoubleClicked, this, &SelectionLists::BtnIncludeClick);
    connect(m_w.DstList, &QListWidget::itemDoubleClicked, this, &SelectionLists::BtnExcludeClick);
    connect(m_w.edLocalizar, &QLineEdit::textChanged, this, &SelectionLists::edLocalizarChange);

    AtualizarBotoes();
    writeCounters();
}

void SelectionLists::BtnIncludeClick()
{
    // Remembered before the move so the found list's selection can return to the same position.
    // Example: row 5 of 10 moved leaves row 5 holding the item that was row 6.
    const int p = PrimeiroSelecionado(m_w.SrcList);
    MoverSelecionados(m_w.SrcList, m_w.DstList);
    // The moved item was appended, so the last row is the one just chosen.
    if (m_w.DstList->count() > 0)
        selectRow(m_w.DstList, m_w.DstList->count() - 1);
    SelecionarItem(m_w.SrcList, p);
    writeCounters();
}

void SelectionLists::BtnExcludeClick()
{
    const int p = PrimeiroSelecionado(m_w.DstList);
    MoverSelecionados(m_w.DstList, m_w.SrcList);
    SelecionarItem(m_w.DstList, p);
    writeCounters();
}

void SelectionLists::BtnIncAllClick()
{
    moveAll(m_w.SrcList, m_w.DstList);
}

void SelectionLists::BtnExAllClick()
{
    moveAll(m_w.DstList, m_w.SrcList);
}

void SelectionLists::moveAll(QListWidget *list, QListWidget *target)
{
    WaitCursor wait;
    // Items are recreated from their texts and appended after the target's existing items; the
    // source's own items are then deleted by clear.
    target->addItems(itemTexts(list));
    list->clear();
    // The list is empty now, so nothing is selected, but buttons are still refreshed.
    SelecionarItem(list, 0);
    writeCounters();
}

void SelectionLists::edLocalizarChange()
{
    QListWidget *src = m_w.SrcList;
    // Any earlier match is cleared first, so a text with no match leaves nothing selected.
    src->clearSelection();
    const QString typed = m_w.edLocalizar->text();
    if (typed.isEmpty())
        return;
    // Scans from the top; the first item that matches wins.
    for (int i = 0; i < src->count(); ++i) {
        if (startsWithIgnoringAsciiCase(src->item(i)->text(), typed)) {
            selectRow(src, i);
            return;
        }
    }
}

void SelectionLists::AtualizarBotoes()
{
    m_w.edLocalizar->clear();
    const bool source = m_w.SrcList->count() > 0;
    const bool destination = m_w.DstList->count() > 0;
    m_w.BtnInclude->setEnabled(source);
    m_w.BtnIncAll->setEnabled(source);
    m_w.BtnExclude->setEnabled(destination);
    m_w.BtnExAll->setEnabled(destination);
}

int SelectionLists::PrimeiroSelecionado(const QListWidget *list)
{
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    // The lowest selected row; with single selection there is at most one.
    return std::min_element(selected.cbegin(), selected.cend(),
                            [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); })
        ->row();
}

void SelectionLists::MoverSelecionados(QListWidget *list, QListWidget *target)
{
    WaitCursor wait;
    // From the last selected item to the first, so the positions still to visit do not shift.
    QList<int> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Items arrive in the target in descending row order: rows 2 and 7 are taken as 7, then 2.
    for (int row : rows)
        target->addItem(list->takeItem(row));
}

void SelectionLists::SelecionarItem(QListWidget *list, int position)
{
    list->setFocus();
    // -1, nothing was selected, falls back to the first row.
    if (position == -1)
        position = 0;
    // A position past the end goes to the last row; an empty list gives -1 and selects nothing.
    if (position > list->count() - 1)
        position = list->count() - 1;
    if (position >= 0)
        selectRow(list, position);
    AtualizarBotoes();
}

void SelectionLists::writeCounters()
{
    // Both counters use selectionCountText, the moves' form.
    m_w.lbContDisp->setText(selectionCountText(m_w.SrcList->count()));
    m_w.lbContSel->setText(selectionCountText(m_w.DstList->count()));
}

void SelectionLists::clearBoth()
{
    m_w.SrcList->clear();
    m_w.DstList->clear();
}

QStringList SelectionLists::destinationExams() const
{
    return itemTexts(m_w.DstList);
}

} // namespace corvelle::search
