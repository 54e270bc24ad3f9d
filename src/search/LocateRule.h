#pragma once
// The locate box's match: an item matches when it starts with the typed text, letters A to Z
// compared without regard to case (accented letters only match themselves).
#include <QString>

namespace corvelle::search {

bool startsWithIgnoringAsciiCase(QStringView item, QStringView typed);

} // namespace corvelle::search
