/*
 * Compares UTF-16 code units one by one from the start, folding only a to z to upper case before
 * each comparison.
 */
#include "search/LocateRule.h"

namespace corvelle::search {

namespace {
char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}
} // namespace

bool startsWithIgnoringAsciiCase(QStringView item, QStringView typed)
{
    if (item.size() < typed.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i)
        if (asciiUpper(item[i].unicode()) != asciiUpper(typed[i].unicode()))
            return false;
    return true;
}

} // namespace corvelle::search
