#include "export/ResultsTable.h"

#include "export/ExamesExportacao.h"

#include <QHeaderView>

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

ResultsTable::ResultsTable(QWidget *parent) : CopyableTable(parent)
{
    setColumnCount(int(kColumns.size()));
    setHorizontalHeaderLabels(kColumns);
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

} // namespace corvelle::exporting
