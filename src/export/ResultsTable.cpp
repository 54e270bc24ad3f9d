#include "export/ResultsTable.h"

#include "export/ExamesExportacao.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>

namespace corvelle::exporting {
namespace {

const QStringList kColumns{QStringLiteral("Execução"), QStringLiteral("Exame"),    QStringLiteral("Paciente"),
                           QStringLiteral("Carteira"), QStringLiteral("Resultado"), QStringLiteral("Motivo"),
                           QStringLiteral("Protocolo")};

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setToolTip(text);
    return item;
}

} // namespace

ResultsTable::ResultsTable(QWidget *parent) : QTableWidget(0, int(kColumns.size()), parent)
{
    setHorizontalHeaderLabels(kColumns);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
}

void ResultsTable::addRun(const QDateTime &when, const std::vector<ExamResult> &results,
                          const QHash<QString, ExamIdentity> &identities)
{
    // Rows go in unsorted, then the table sorts them as the operator last asked.
    const bool sorting = isSortingEnabled();
    setSortingEnabled(false);
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const ExamResult &r : results) {
        const ExamIdentity who = identities.value(examKey(r.exam));
        const int row = rowCount();
        insertRow(row);
        const QStringList cells{stamp, r.exam, who.patient, who.card, outcomeText(r.outcome), r.reason, r.protocol};
        for (int c = 0; c < cells.size(); ++c)
            setItem(row, c, cell(cells.at(c)));
    }
    setSortingEnabled(sorting);
    resizeColumnsToContents();
}

QString ResultsTable::selectedText() const
{
    QSet<int> chosen;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        chosen.insert(index.row());
    QStringList lines{kColumns.join(u'\t')};
    for (int row = 0; row < rowCount(); ++row) {
        if (!chosen.isEmpty() && !chosen.contains(row))
            continue;
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << (item(row, c) ? item(row, c)->text().replace(u'\t', u' ').replace(u'\n', u' ') : QString());
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

void ResultsTable::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace corvelle::exporting
