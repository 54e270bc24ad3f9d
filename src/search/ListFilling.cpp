/*
 * Reads one column of every dataset row into a list box in blocks of kBlock texts, with the list's
 * repainting held back until the function returns and the gauge advanced once per block.
 */
#include "search/ListFilling.h"

#include "db/Dataset.h"

#include <QListWidget>
#include <QProgressBar>

namespace corvelle::search {

namespace {
// For example 10000 rows go in as two blocks of 4096 and a last one of 1808, moving the gauge
// three times.
constexpr qsizetype kBlock = 4096;

// Holds a widget's updates back and gives them back however the scope is left.
class UpdatesHeld final {
public:
    explicit UpdatesHeld(QWidget *w) : m_w(w), m_was(w->updatesEnabled()) { m_w->setUpdatesEnabled(false); }
    // Restores the earlier state rather than forcing true, so a list whose updates were already
    // off stays off.
    ~UpdatesHeld() { m_w->setUpdatesEnabled(m_was); }
    UpdatesHeld(const UpdatesHeld &) = delete;
    UpdatesHeld &operator=(const UpdatesHeld &) = delete;

private:
    QWidget *m_w;
    bool m_was;
};
} // namespace

void appendColumn(db::Dataset &rows, const QString &column, QListWidget *list, QProgressBar *gauge)
{
    gauge->setRange(0, int(rows.recordCount()));
    gauge->setValue(0);
    gauge->show();
    rows.first();

    int done = 0;
    QStringList block;
    block.reserve(kBlock);
    UpdatesHeld held(list);
    auto flush = [&] {
        list->addItems(block);
        done += int(block.size());
        block.clear();
        gauge->setValue(done);
    };
    while (!rows.eof()) {
        block << rows.text(column);
        if (block.size() == kBlock)
            flush();
        rows.next();
    }
    if (!block.isEmpty())
        flush();
}

} // namespace corvelle::search
