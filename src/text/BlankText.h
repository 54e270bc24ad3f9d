#pragma once
// "Empty once trimmed", as Talvora decides it: blanks and every control character (line
// breaks, tabs) at either end do not count. Unlike QString::trimmed, a no-break space is text.
#include <QStringView>

namespace corvelle::text {

inline bool isBlankText(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > u' ')
            return false;
    return true;
}

} // namespace corvelle::text
