#pragma once
// The exams behind the calculated-field table: pieces with each representativeness mark,
// patients of every age case, requisitions for each guide-form choice, procedures priced in
// fee units and in money, and two slide batches (one with an apostrophe in its name).
#include "db/Connection.h"

namespace calcfixtures {

void writeCalcExams(corvelle::db::Connection &connection);

} // namespace calcfixtures
