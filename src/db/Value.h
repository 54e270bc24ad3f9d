/*
 * Wraps one database value in a std::variant, where std::monostate stands for NULL and each other
 * alternative is one Firebird-facing type. The constructors pick the alternative from the C++ type
 * they are given. The is* tests report which one is held, and the to* conversions read it as
 * another type.
 */
#pragma once
// A typed, nullable value as Firebird delivers or takes it. NULL is distinct from an empty text.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <variant>

namespace corvelle::db {

// NUMERIC/DECIMAL kept exact: value * 10^scale (scale <= 0).
struct Decimal {
    // The exact integer digits; for example 10.0000 is units 100000 with scale -4.
    qint64 units = 0;
    // The power of ten applied to units; it is set only to zero or below by fromString.
    int scale = 0;
    QString toString() const;          // "10.0000"
    double toDouble() const;
    static Decimal fromString(QStringView text, bool *ok = nullptr);
    friend bool operator==(const Decimal &, const Decimal &) = default;
};

class Value {
public:
    using Storage = std::variant<std::monostate, QString, qint64, double, Decimal, QDateTime, QDate,
                                 QTime, QByteArray, bool>;

    Value() = default;
    // Builds NULL, the same as the default constructor.
    Value(std::nullptr_t) {}
    Value(const QString &s) : m_v(s) {}
    // Narrow text is read as UTF-8.
    Value(const char *s) : m_v(QString::fromUtf8(s)) {}
    // An int is widened, so Value(5).isInteger() is true and equals Value(qint64(5)).
    Value(int i) : m_v(qint64(i)) {}
    Value(qint64 i) : m_v(i) {}
    Value(double d) : m_v(d) {}
    Value(Decimal d) : m_v(d) {}
    Value(const QDateTime &t) : m_v(t) {}
    Value(const QDate &d) : m_v(d) {}
    Value(const QTime &t) : m_v(t) {}
    Value(const QByteArray &b) : m_v(b) {}
    Value(bool b) : m_v(b) {}

    // Only std::monostate is NULL; an empty QString is text.
    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isText() const { return std::holds_alternative<QString>(m_v); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_v); }
    bool isDouble() const { return std::holds_alternative<double>(m_v); }
    bool isDecimal() const { return std::holds_alternative<Decimal>(m_v); }
    bool isTimestamp() const { return std::holds_alternative<QDateTime>(m_v); }
    bool isDate() const { return std::holds_alternative<QDate>(m_v); }
    bool isTime() const { return std::holds_alternative<QTime>(m_v); }
    bool isBytes() const { return std::holds_alternative<QByteArray>(m_v); }
    bool isBool() const { return std::holds_alternative<bool>(m_v); }

    // Conversions as a Delphi field's AsString/AsInteger/… would give them; NULL gives the
    // empty value of the type.
    QString toString() const;
    qint64 toInt64() const;
    // The 64-bit result is cast to int, so values outside int range wrap.
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    Decimal toDecimal() const;
    QDateTime toDateTime() const;
    QDate toDate() const;
    QByteArray toBytes() const;
    bool toBool() const;
    QVariant toVariant() const;
    static Value fromVariant(const QVariant &v);

    const Storage &storage() const { return m_v; }
    // Equal only with the same alternative and the same value: Value(1) differs from Value(1.0),
    // and two NULLs are equal.
    friend bool operator==(const Value &a, const Value &b) { return a.m_v == b.m_v; }

private:
    Storage m_v;
};

} // namespace corvelle::db
