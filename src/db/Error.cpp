/*
 * Carries a database error's text with its SQL code, GDS code and SQLSTATE.
 */
#include "db/Error.h"

namespace corvelle::db {

Error::Error(const QString &text, int sqlCode, long gdsCode, QString sqlState)
    : platform::Error(text), m_sqlCode(sqlCode), m_gdsCode(gdsCode), m_sqlState(std::move(sqlState))
{
}

} // namespace corvelle::db
