/*
 * A read-only table that selects whole rows, sorts by any column and copies rows as tab-separated
 * text. appendRows fills rows with sorting switched off and then restores it, so each row's cells
 * stay together. selectedText builds the copied text from the header and the chosen rows in their
 * current display order. keyPressEvent catches the platform's copy shortcut and puts that text on
 * the clipboard; it hands every other key to QTableWidget.
 */
#include "export/CopyableTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>

namespace corvelle::exporting {

CopyableTable::CopyableTable(QWidget *parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    verticalHeader()->setVisible(false);
}

QString CopyableTable::selectedText() const
{
    // A set of row numbers, so a row reported more than once is copied once; an empty set means
    // nothing is selected, and then every row is copied.
    QSet<int> chosen;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        chosen.insert(index.row());
    // Tabs and line breaks inside a cell become blanks, so each cell stays one field and each row
    // one line: "a\tb\nc" is copied as "a b c".
    auto flat = [](QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' '); };
    QStringList header;
    for (int c = 0; c < columnCount(); ++c)
        header << (horizontalHeaderItem(c) ? flat(horizontalHeaderItem(c)->text()) : QString());
    QStringList lines{header.join(u'\t')};
    for (int row = 0; row < rowCount(); ++row) {
        if (!chosen.isEmpty() && !chosen.contains(row))
            continue;
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << (item(row, c) ? flat(item(row, c)->text()) : QString());
        lines << cells.join(u'\t');
    }
    // Each line ends with a line break, the last included; a table with no rows gives the header
    // line alone.
    return lines.join(u'\n') + u'\n';
}

void CopyableTable::appendRows(const QList<QStringList> &rows)
{
    // Rows go in unsorted: sorting while they go in would move a row between its cells.
    const bool sorting = isSortingEnabled();
    setSortingEnabled(false);
    for (const QStringList &cells : rows) {
        const int row = rowCount();
        insertRow(row);
        // A row with fewer cells than columns leaves the rest without items, and selectedText
        // copies those as empty fields.
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            // Without ItemIsEditable the cell cannot be edited, even if the edit triggers are
            // changed later.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setToolTip(cells.at(c));
            setItem(row, c, item);
        }
    }
    // Switching sorting back on re-sorts the whole table by the current sort column and order, new
    // rows included.
    setSortingEnabled(sorting);
    resizeColumnsToContents();
}

void CopyableTable::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedText());
        // Accepting the event stops the copy shortcut from reaching the parent widgets.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace corvelle::exporting
