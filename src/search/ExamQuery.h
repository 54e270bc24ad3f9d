#pragma once
// The exam search's one statement, built from the filter values. Values from the lookups, the
// dates and the exam numbers are bound as parameters (":NAME"), never written into the text,
// so a name such as Clínica D'Ávila is simply found.
#include "db/Value.h"
#include "search/SearchFilter.h"

#include <QString>
#include <utility>
#include <vector>

namespace corvelle::db { class Dataset; }

namespace corvelle::search {

struct ExamQuery {
    QString sql;
    std::vector<std::pair<QString, db::Value>> params; // in order of appearance
};

ExamQuery buildExamQuery(const SearchFilter &filter);

// Puts the statement and its parameters into a dataset (closing it); the caller opens it.
void assignExamQuery(db::Dataset &dataset, const ExamQuery &query);

} // namespace corvelle::search
