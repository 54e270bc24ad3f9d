#pragma once
// "Resultados": one row per chosen exam of every run of the session — when, exam, patient,
// card, what became of it, the reason in full and the service's protocol number. Sortable by
// any column; Ctrl+C copies the selected rows as tab-separated text, for a spreadsheet or an
// e-mail.
#include "export/ExamIdentities.h"
#include "export/ExamResult.h"

#include <QDateTime>
#include <QTableWidget>
#include <vector>

namespace corvelle::exporting {

class ResultsTable final : public QTableWidget {
    Q_OBJECT
public:
    explicit ResultsTable(QWidget *parent = nullptr);

    // The rows of one run, after those of earlier runs.
    void addRun(const QDateTime &when, const std::vector<ExamResult> &results,
                const QHash<QString, ExamIdentity> &identities);
    // The selected rows (every row when none is selected) as lines of tab-separated cells,
    // the header first.
    QString selectedText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace corvelle::exporting
