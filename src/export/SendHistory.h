#pragma once
// What Corvelle has sent: its export records in Talvora's database (the rows it writes when
// the service accepts an exam), with the service's protocol number where the exam's last
// answer is still in the program folder.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace corvelle::db { class Connection; }

namespace corvelle::exporting {

struct HistoryFilter {
    QDate from;   // first day included; invalid: no lower bound
    QDate to;     // last day included; invalid: no upper bound
    QString exam; // the exam numbers beginning with it; empty: every exam
};

struct SentExam {
    QString exam;
    QDateTime when;   // when the record was written, right after the service accepted it
    QString protocol; // from the exam's last answer, for its latest record only; may be empty
};

// Newest first.
std::vector<SentExam> sendHistory(db::Connection &connection, const QString &programFolder,
                                  const HistoryFilter &filter);

} // namespace corvelle::exporting
