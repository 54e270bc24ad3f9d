/*
 * A combo box with an editable field that lists a dataset's rows in a multi-column table
 * drop-down, completes typed text against the first column and yields the key of the row its text
 * names exactly. setLookupTable stores the source and calls refresh, which copies every row into
 * the model and keeps each row's key on its first item under KeyRole. Operator edits reach typed,
 * which picks a row by prefix or, just after Backspace or Delete, only by exact name; the key
 * handlers set m_deleting before the edit arrives. Every change ends in announce, which emits
 * lookupValueChanged only when the key differs from the last one emitted. m_settling silences
 * announce while the text and the row change together, and each such path calls it once at the
 * end.
 */
#include "app/LookupCombo.h"

#include "db/Dataset.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace corvelle::app {

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent), m_model(new QStandardItemModel(this)), m_view(new QTableView)
{
    // With NoInsert, text the operator types never becomes a new item; the field only names rows
    // or nothing.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Completion is ours: Qt's completer would match anywhere in the list's order but would
    // not leave the key of the row it found.
    setCompleter(nullptr);
    // Long names must not widen the panel; the drop-down shows them whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    setMaxVisibleItems(12);
    setModel(m_model);

    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setShowGrid(false);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The drop-down never scrolls sideways; showPopup widens it to fit every column instead.
    m_view->horizontalScrollBar()->setEnabled(false);
    setView(m_view);

    // Keys typed with focus in the field go to it directly, not through keyPressEvent, so the
    // filter is what sees them.
    lineEdit()->installEventFilter(this);
    // textEdited fires only for the operator's edits, not for setText, so the programmatic changes
    // below never re-enter typed.
    connect(lineEdit(), &QLineEdit::textEdited, this, &LookupCombo::typed);
    connect(lineEdit(), &QLineEdit::textChanged, this, &LookupCombo::announce);
    connect(this, &QComboBox::currentIndexChanged, this, &LookupCombo::announce);
}

void LookupCombo::setLookupTable(db::Dataset *table, std::vector<LookupColumn> columns, QString keyField)
{
    m_table = table;
    m_columns = std::move(columns);
    m_keyField = std::move(keyField);
    refresh();
}

void LookupCombo::refresh()
{
    // The text is read before the model is cleared, which would otherwise lose it.
    const QString shown = currentText();
    m_settling = true;
    // The guard is declared before the blocker, so it is destroyed after it: the final announce
    // runs with the combo's signals unblocked.
    const auto settled = qScopeGuard([this] { m_settling = false; announce(); });
    const QSignalBlocker blocker(this);
    m_model->clear();
    m_model->setColumnCount(int(m_columns.size()));
    if (m_table && m_table->isOpen()) {
        // The dataset's cursor is put back after the walk, so listing the rows does not move
        // whoever else reads it.
        const qsizetype position = m_table->recNo();
        for (m_table->first(); !m_table->eof(); m_table->next()) {
            QList<QStandardItem *> row;
            for (const LookupColumn &c : m_columns)
                row << new QStandardItem(m_table->text(c.field));
            row.front()->setData(m_table->text(m_keyField), KeyRole);
            m_model->appendRow(row);
        }
        if (position >= 0)
            m_table->moveTo(position);
    }
    // A model that fills an empty combo makes its first row current; the field keeps its text.
    setCurrentIndex(-1);
    lineEdit()->setText(shown);
    // Each row is a line of the font plus 4 pixels of padding.
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < int(m_columns.size()); ++i)
        m_view->setColumnWidth(i, m_columns[size_t(i)].width * charWidth + 8);
}

int LookupCombo::rowCount() const
{
    return m_model->rowCount();
}

// The key that edits the text decides whether the edit completes: deleting must be able to
// shorten the text, or Backspace would only ever take the completion away and put it back.
// Keys reach the field through the combo (which hands them on) or straight to the field.
void LookupCombo::keyPressEvent(QKeyEvent *event)
{
    // The base handler passes the key to the field, whose textEdited runs typed before this call
    // returns; the flag is cleared afterwards so keys that edit nothing leave it false.
    m_deleting = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    QComboBox::keyPressEvent(event);
    m_deleting = false;
}

bool LookupCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        m_deleting = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    }
    return QComboBox::eventFilter(watched, event);
}

void LookupCombo::typed(const QString &text)
{
    // Reads the flag and clears it in one step, so one deletion affects only this one edit.
    const bool deleting = std::exchange(m_deleting, false);
    int row = -1;
    if (!text.isEmpty()) {
        if (deleting) {
            // After a deletion only an exact name counts: "Ana Maria" completed from "Ana", then
            // Backspace, leaves "Ana", which is not completed again unless a row is named exactly
            // that.
            row = rowNamedBy(text);
        } else {
            for (int r = 0; r < m_model->rowCount(); ++r) {
                // The first row in the query's order whose first column starts with the text,
                // ignoring case.
                if (m_model->item(r, 0)->text().startsWith(text, Qt::CaseInsensitive)) {
                    row = r;
                    break;
                }
            }
        }
    }
    m_settling = true;
    if (row < 0) {
        // Setting the index to -1 on an editable combo empties the field, so the typed text and
        // the cursor are put back.
        const int cursor = lineEdit()->cursorPosition();
        const QSignalBlocker blocker(this);
        setCurrentIndex(-1);
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(cursor);
    } else if (deleting) {
        const int cursor = lineEdit()->cursorPosition();
        const QSignalBlocker blocker(this);
        setCurrentIndex(row);
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(cursor);
    } else {
        // Typing "an" against "Ana Maria" shows "Ana Maria" with characters 2 to 8 selected; the
        // row's own letter case replaces the typed one.
        const QString full = m_model->item(row, 0)->text();
        const QSignalBlocker blocker(this);
        setCurrentIndex(row);
        lineEdit()->setText(full);
        // The part the operator has not typed stays selected, so the next key replaces it.
        lineEdit()->setSelection(int(text.size()), int(full.size() - text.size()));
    }
    m_settling = false;
    announce();
}

int LookupCombo::rowNamedBy(const QString &text) const
{
    if (text.isEmpty())
        return -1;
    // The current row wins over an earlier row with the same name, so a chosen duplicate keeps its
    // own key.
    const int current = currentIndex();
    if (current >= 0 && m_model->item(current, 0)->text() == text)
        return current;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->item(r, 0)->text() == text)
            return r;
    return -1;
}

QString LookupCombo::lookupValue() const
{
    // The value comes from the shown text, not the current index: text that names no row yields an
    // empty value even while a row is current.
    const int row = rowNamedBy(currentText());
    return row < 0 ? QString() : m_model->item(row, 0)->data(KeyRole).toString();
}

void LookupCombo::setLookupValue(const QString &value)
{
    // Signals are not blocked here, so the index and text changes reach announce and are silenced
    // by m_settling until the guard announces once.
    m_settling = true;
    const auto settled = qScopeGuard([this] { m_settling = false; announce(); });
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->item(r, 0)->data(KeyRole).toString() == value) {
            setCurrentIndex(r);
            lineEdit()->setText(m_model->item(r, 0)->text());
            return;
        }
    }
    setCurrentIndex(-1);
    lineEdit()->clear();
}

void LookupCombo::setText(const QString &text)
{
    {
        m_settling = true;
        const QSignalBlocker blocker(this);
        // The row becomes current only when the text names one exactly; otherwise the index is -1
        // and the text is kept.
        setCurrentIndex(rowNamedBy(text));
        lineEdit()->setText(text);
        m_settling = false;
    }
    announce();
}

void LookupCombo::announce()
{
    if (m_settling)
        return;
    const QString value = lookupValue();
    // A change that leaves the key the same emits nothing.
    if (value != m_lastValue) {
        m_lastValue = value;
        emit lookupValueChanged(value);
    }
}

void LookupCombo::showPopup()
{
    int width = 0;
    for (int i = 0; i < m_model->columnCount(); ++i)
        width += m_view->columnWidth(i);
    // The width is every column plus the vertical scroll bar and both frame edges, so no column is
    // clipped when the list scrolls.
    m_view->setMinimumWidth(width + m_view->verticalScrollBar()->sizeHint().width() + 2 * m_view->frameWidth());
    QComboBox::showPopup();
}

} // namespace corvelle::app
