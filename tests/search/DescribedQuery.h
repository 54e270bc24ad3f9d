#pragma once
// The search's statement as Talvora's own screen writes it: every value put between quotes as
// it stands and the dates as "mm/dd/yy" literals. Kept beside the tests only, to show that the
// bound statement lists the same exams for ordinary values.
#include "search/SearchFilter.h"

#include <QString>

QString describedQueryText(const corvelle::search::SearchFilter &filter);
