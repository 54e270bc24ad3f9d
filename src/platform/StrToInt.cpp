/*
 * Converts text to an int with QString::toInt and throws Error naming the text when the conversion
 * fails.
 */
#include "platform/StrToInt.h"

#include "platform/Error.h"

namespace corvelle::platform {

int strToInt(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

} // namespace corvelle::platform
