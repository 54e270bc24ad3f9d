/*
 * Turns field values into display text in the Brazilian Portuguese locale, so decimals use a comma
 * and thousands a dot. Date and time values go through qtDateTimeFormat, which translates the
 * stored "dd/mm/yy hh:nn" style into Qt's format letters. Numbers with a format go through
 * formatNumber, and numbers without one get a plain locale form. An invalid or null value, or a
 * byte array, gives an empty string.
 */
#include "reports/engine/ValueFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace corvelle::reports::engine {

namespace {
const QLocale &brazil()
{
    // Built once, on first use, and shared by every call.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString formatNumber(double v, const QString &format)
{
    // "#,##0.00": a comma asks for thousands separators, the digits after the point for
    // decimals. Literal text around the pattern is kept.
    const int start = int(format.indexOf(QRegularExpression(QStringLiteral("[#0]"))));
    // A format with no '#' or '0' has no number pattern, so the format text itself is returned and
    // the value does not appear.
    if (start < 0)
        return format;
    int end = start;
    // The pattern is the first unbroken run of "#0,.". Whatever follows the run is literal text.
    while (end < format.size() && QStringLiteral("#0,.").contains(format[end]))
        ++end;
    const QString pattern = format.mid(start, end - start);
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    // Example: "Total: #,##0.00" gives start 7, pattern "#,##0.00", point 5 and decimals 2. With
    // grouping kept, 1234.5 becomes "Total: 1.234,50".
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    QLocale locale = brazil();
    if (!pattern.contains(QLatin1Char(',')))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return format.left(start) + locale.toString(v, 'f', decimals) + format.mid(end);
}
} // namespace

QString qtDateTimeFormat(const QString &f)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int run = 1;
        // Letters are grouped into runs of the same letter in either case, so "DD" and "dd" are
        // one token.
        while (i + run < f.size() && f[i + run].toLower() == c)
            ++run;
        const QString token = f.mid(i, run);
        if (c == QLatin1Char('m')) {
            // An "m" run means minutes only when it comes after an hour run with no day, year or
            // month run in between; otherwise it is the month. So "dd/mm/yy hh:mm" becomes
            // "dd/MM/yy HH:mm". Separators, seconds and "n" runs leave that state as it is.
            out += afterHour ? QString(run, QLatin1Char('m')) : QString(run, QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            out += QString(run, QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            out += QString(run, QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y')) {
            out += token.toLower();
            afterHour = false;
        } else if (c == QLatin1Char('s') || c == QLatin1Char('z')) {
            out += token.toLower();
        } else if (c.isLetter()) {
            // Any other letter is quoted so that Qt prints it literally: "a" becomes "'a'".
            out += QLatin1Char('\'') + token + QLatin1Char('\'');
        } else {
            out += token;
        }
        i += run;
    }
    return out;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return format.isEmpty() ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                : value.toDate().toString(qtDateTimeFormat(format));
    case QMetaType::QTime:
        return format.isEmpty() ? value.toTime().toString(QStringLiteral("HH:mm:ss"))
                                : value.toTime().toString(qtDateTimeFormat(format));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty())
            return dt.toString(qtDateTimeFormat(format));
        // A date-time exactly at midnight is shown as a date alone.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return {};
    default:
        break;
    }
    if (isNumber(value)) {
        if (!format.isEmpty())
            return formatNumber(value.toDouble(), format);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return brazil().toString(value.toDouble(), 'g', 15).remove(brazil().groupSeparator());
        // Integer types without a format use QVariant's own text, which has no locale separators.
        return value.toString();
    }
    return value.toString();
}

} // namespace corvelle::reports::engine
