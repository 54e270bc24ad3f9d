#pragma once
// One error type for everything the database says: Firebird's own text and codes travel with it.
#include <QString>
#include <stdexcept>

namespace corvelle::db {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &text, int sqlCode = 0, long gdsCode = 0, QString sqlState = {});

    QString text() const { return m_text; }
    int sqlCode() const { return m_sqlCode; }   // -803 for a unique violation, …
    long gdsCode() const { return m_gdsCode; }  // Firebird's isc_* code of the first error
    QString sqlState() const { return m_sqlState; }

private:
    QString m_text;
    int m_sqlCode;
    long m_gdsCode;
    QString m_sqlState;
};

} // namespace corvelle::db
