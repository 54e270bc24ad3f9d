#pragma once
// A read-only table of rows the operator sorts by any column and copies with Ctrl+C as
// tab-separated lines (the header first), for a spreadsheet or an e-mail.
#include <QTableWidget>

namespace corvelle::exporting {

class CopyableTable : public QTableWidget {
    Q_OBJECT
public:
    explicit CopyableTable(QWidget *parent = nullptr);

    // The selected rows (every row when none is selected) as lines of tab-separated cells, in
    // the order shown, the header first.
    QString selectedText() const;

    // Rows of read-only cells after the others; the table then sorts them as the operator
    // last asked and fits its columns.
    void appendRows(const QList<QStringList> &rows);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace corvelle::exporting
