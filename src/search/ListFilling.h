#pragma once
// Appends one column of an open dataset to a list box, with a gauge that shows how far it got.
#include <QString>

class QListWidget;
class QProgressBar;

namespace corvelle::db { class Dataset; }

namespace corvelle::search {

// Shows the gauge at 0 with the row count as its maximum, appends the column's text of every
// row in order and advances the gauge with them. The rows go in as blocks, with the list's
// updates held back and the gauge moved once per block: one add and one gauge step per row
// costs about ten times as much for a hundred thousand exams.
void appendColumn(db::Dataset &rows, const QString &column, QListWidget *list, QProgressBar *gauge);

} // namespace corvelle::search
