#pragma once
// One error type for everything the database says: Firebird's own text and codes travel with it.
#include "platform/Error.h"

#include <QString>

namespace corvelle::db {

class Error : public platform::Error {
public:
    explicit Error(const QString &text, int sqlCode = 0, long gdsCode = 0, QString sqlState = {});

    int sqlCode() const { return m_sqlCode; }   // -803 for a unique violation, …
    long gdsCode() const { return m_gdsCode; }  // Firebird's isc_* code of the first error
    QString sqlState() const { return m_sqlState; }

private:
    int m_sqlCode;
    long m_gdsCode;
    QString m_sqlState;
};

} // namespace corvelle::db
