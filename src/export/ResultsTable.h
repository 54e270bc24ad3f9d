#pragma once
// "Resultados": one row per chosen exam of every run since the program started — when, exam,
// patient, card, what became of it, the reason in full and the service's protocol number. Sortable by
// any column; Ctrl+C copies the selected rows as tab-separated text (CopyableTable).
#include "export/CopyableTable.h"
#include "export/ExamIdentities.h"
#include "export/ExamResult.h"

#include <QDateTime>
#include <vector>

namespace corvelle::exporting {

class ResultsTable final : public CopyableTable {
    Q_OBJECT
public:
    explicit ResultsTable(QWidget *parent = nullptr);

    // The rows of one run, after those of earlier runs.
    void addRun(const QDateTime &when, const std::vector<ExamResult> &results,
                const QHash<QString, ExamIdentity> &identities);
};

} // namespace corvelle::exporting
