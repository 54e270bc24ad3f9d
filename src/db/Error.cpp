#include "db/Error.h"

namespace corvelle::db {

Error::Error(const QString &text, int sqlCode, long gdsCode, QString sqlState)
    : std::runtime_error(text.toStdString()), m_text(text), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
      m_sqlState(std::move(sqlState))
{
}

} // namespace corvelle::db
