#pragma once
// The two ways the exam counters are written: the moves write "12 registro(s).", the search
// writes its own "0 registro", "1 registro", "12 registros".
#include <QString>

namespace corvelle::search {

QString selectionCountText(qsizetype count);
QString searchCountText(qsizetype count);

} // namespace corvelle::search
