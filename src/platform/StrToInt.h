#pragma once
// A whole number read from text the way Talvora's StrToInt reads it: anything that is not one
// raises "'<text>' is not a valid integer value" instead of quietly becoming 0.
#include <QString>

namespace corvelle::platform {

int strToInt(const QString &text);

} // namespace corvelle::platform
