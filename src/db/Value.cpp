/*
 * Converts a Value, a variant of Firebird types, into the type a caller asks for, and converts a
 * QVariant into a Value. Exact decimals are held as an integer and a power-of-ten scale. The to*
 * conversions use std::get_if tests in order, and each one falls back to an empty or zero result
 * for any type it does not handle.
 */
#include "db/Value.h"

#include <cmath>

namespace corvelle::db {

namespace {
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

QString Decimal::toString() const
{
    // A positive scale multiplies out: units 12, scale 2 gives "1200".
    if (scale >= 0)
        return QString::number(units * pow10(scale));
    const qint64 p = pow10(-scale);
    // The sign is taken from units because whole loses it when it is zero: units -5, scale -2
    // gives whole 0 and frac 5, so the text is "-0.05".
    const qint64 whole = units / p;
    const qint64 frac = std::abs(units % p);
    QString s = QString::number(std::abs(whole));
    if (units < 0)
        s.prepend(u'-');
    // The fraction is padded to -scale digits: units 1205, scale -2 gives "12" + "." + "05".
    return s + u'.' + QString::number(frac).rightJustified(-scale, u'0');
}

double Decimal::toDouble() const
{
    // min(scale, 0) makes a positive scale divide by 1, so units is returned as it stands.
    return double(units) / double(pow10(-std::min(scale, 0)));
}

Decimal Decimal::fromString(QStringView text, bool *ok)
{
    const QString t = text.trimmed().toString();
    const qsizetype dot = t.indexOf(u'.');
    Decimal d;
    bool good = false;
    if (dot < 0) {
        d.units = t.toLongLong(&good);
    } else {
        // The dot is dropped and the digits after it set the scale: "12.50" gives units 1250 and
        // scale -2, "-0.5" gives -5 and -1, ".5" gives 5 and -1.
        const QString digits = t.left(dot) + t.mid(dot + 1);
        d.units = digits.toLongLong(&good);
        d.scale = -int(t.size() - dot - 1);
    }
    if (ok)
        *ok = good;
    // On failure the result is zero with scale 0, whatever was parsed.
    return good ? d : Decimal{};
}

QString Value::toString() const
{
    return std::visit(
        [](const auto &v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, QString>) return v;
            else if constexpr (std::is_same_v<T, qint64>) return QString::number(v);
            else if constexpr (std::is_same_v<T, double>) return QString::number(v, 'g', 15);
            else if constexpr (std::is_same_v<T, Decimal>) return v.toString();
            else if constexpr (std::is_same_v<T, QDateTime>) {
                // As a Delphi TDateTime prints: the time only when there is one.
                if (v.time() == QTime(0, 0))
                    return v.toString(QStringLiteral("dd/MM/yyyy"));
                return v.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            }
            else if constexpr (std::is_same_v<T, QDate>) return v.toString(QStringLiteral("dd/MM/yyyy"));
            else if constexpr (std::is_same_v<T, QTime>) return v.toString(QStringLiteral("HH:mm:ss"));
            else if constexpr (std::is_same_v<T, QByteArray>) return QString::fromLatin1(v);
            else if constexpr (std::is_same_v<T, bool>) return v ? QStringLiteral("True") : QStringLiteral("False");
        },
        m_v);
}

qint64 Value::toInt64() const
{
    if (auto p = std::get_if<qint64>(&m_v)) return *p;
    // llround rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
    if (auto p = std::get_if<double>(&m_v)) return qint64(std::llround(*p));
    if (auto p = std::get_if<Decimal>(&m_v)) return qint64(std::llround(p->toDouble()));
    // Text that does not parse as an integer gives 0; dates, times, bytes and NULL reach the final
    // return 0.
    if (auto p = std::get_if<QString>(&m_v)) return p->trimmed().toLongLong();
    if (auto p = std::get_if<bool>(&m_v)) return *p ? 1 : 0;
    return 0;
}

double Value::toDouble() const
{
    if (auto p = std::get_if<double>(&m_v)) return *p;
    if (auto p = std::get_if<qint64>(&m_v)) return double(*p);
    if (auto p = std::get_if<Decimal>(&m_v)) return p->toDouble();
    if (auto p = std::get_if<QString>(&m_v)) return p->trimmed().toDouble();
    // bool, dates, times and bytes give 0.0 here, unlike toInt64, which maps true to 1.
    return 0.0;
}

Decimal Value::toDecimal() const
{
    if (auto p = std::get_if<Decimal>(&m_v)) return *p;
    if (auto p = std::get_if<qint64>(&m_v)) return Decimal{*p, 0};
    if (auto p = std::get_if<QString>(&m_v)) return Decimal::fromString(*p);
    // A double is rounded to four decimal places: 1.23456 becomes units 12346, scale -4.
    if (auto p = std::get_if<double>(&m_v)) return Decimal{qint64(std::llround(*p * 10000.0)), -4};
    return {};
}

QDateTime Value::toDateTime() const
{
    if (auto p = std::get_if<QDateTime>(&m_v)) return *p;
    // A date becomes midnight of that day; any type other than a timestamp or a date gives an
    // invalid QDateTime.
    if (auto p = std::get_if<QDate>(&m_v)) return QDateTime(*p, QTime(0, 0));
    return {};
}

QDate Value::toDate() const
{
    if (auto p = std::get_if<QDate>(&m_v)) return *p;
    if (auto p = std::get_if<QDateTime>(&m_v)) return p->date();
    return {};
}

QByteArray Value::toBytes() const
{
    if (auto p = std::get_if<QByteArray>(&m_v)) return *p;
    if (auto p = std::get_if<QString>(&m_v)) return p->toLatin1();
    return {};
}

bool Value::toBool() const
{
    if (auto p = std::get_if<bool>(&m_v)) return *p;
    // A non-bool value is true when toInt64 is non-zero, so "1" is true, "abc" false, 0.4 false
    // and 0.5 true.
    return toInt64() != 0;
}

QVariant Value::toVariant() const
{
    return std::visit(
        [](const auto &v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, Decimal>) return v.toDouble();
            else return QVariant::fromValue(v);
        },
        m_v);
}

Value Value::fromVariant(const QVariant &v)
{
    // Both an invalid and a null QVariant give NULL.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short: return qint64(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QTime: return v.toTime();
    case QMetaType::QByteArray: return v.toByteArray();
    case QMetaType::Bool: return v.toBool();
    // Any other type, ULongLong included, is stored as its text.
    default: return v.toString();
    }
}

} // namespace corvelle::db
