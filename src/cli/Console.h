#pragma once
// Lines to standard output and standard error, in UTF-8, each written at once so that the two
// streams interleave in the order things happened.
#include <QString>

namespace corvelle::cli {

void printOut(const QString &line);
void printErr(const QString &line);

} // namespace corvelle::cli
