/*
 * Name lookups over fields(), without regard to case; the first matching field wins.
 */
#include "reports/engine/Pipeline.h"

namespace corvelle::reports::engine {

// m_name is declared first, so it is already set when used as the fallback user name.
Pipeline::Pipeline(QString name, QString userName)
    : m_name(std::move(name)), m_userName(userName.isEmpty() ? m_name : std::move(userName))
{
}

bool Pipeline::hasField(const QString &name) const
{
    for (const FieldDef &f : fields())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

FieldDef Pipeline::field(const QString &name) const
{
    for (const FieldDef &f : fields())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

} // namespace corvelle::reports::engine
