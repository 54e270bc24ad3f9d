/*
 * Formats record counts two ways: a fixed "(s)" form, or a real singular/plural switch.
 */
#include "search/CounterText.h"

namespace corvelle::search {

QString selectionCountText(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" registro(s).");
}

QString searchCountText(qsizetype count)
{
    QString text = QString::number(count) + QStringLiteral(" registro");
    // Only counts above one get the "s", so zero stays singular.
    if (count > 1)
        text += u's';
    return text;
}

} // namespace corvelle::search
