/*
 * Shows the "Resultados" table, with seven fixed columns. Each run's results are appended as rows
 * after the earlier runs' rows. Each row takes the patient and card from the identities map.
 */
#include "export/ResultsTable.h"

#include "export/ExamesExportacao.h"

#include <QHeaderView>

namespace corvelle::exporting {
namespace {

const QStringList kColumns{QStringLiteral("Execução"), QStringLiteral("Exame"),    QStringLiteral("Paciente"),
                           QStringLiteral("Carteira"), QStringLiteral("Resultado"), QStringLiteral("Motivo"),
                           QStringLiteral("Protocolo")};

} // namespace

ResultsTable::ResultsTable(QWidget *parent) : CopyableTable(parent)
{
    setColumnCount(int(kColumns.size()));
    setHorizontalHeaderLabels(kColumns);
    // Column 5, "Motivo", takes the spare width so long reasons stay readable.
    horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
}

void ResultsTable::addRun(const QDateTime &when, const std::vector<ExamResult> &results,
                          const QHash<QString, ExamIdentity> &identities)
{
    // One stamp for every row of the run, so the rows of one run can be told apart.
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QList<QStringList> rows;
    for (const ExamResult &r : results) {
        // Looked up by examKey; an exam missing from the map gets a default-constructed identity.
        const ExamIdentity who = identities.value(examKey(r.exam));
        rows.append({stamp, r.exam, who.patient, who.card, outcomeText(r.outcome), r.reason, r.protocol});
    }
    appendRows(rows);
}

} // namespace corvelle::exporting
