#pragma once
// For the few places where a value must be written into SQL text instead of bound: the
// value between single quotes with its own quotes doubled, so a name like D'Ávila can neither
// break nor alter the statement.
#include <QString>

namespace corvelle::db {

inline QString quoted(const QString &value)
{
    QString v = value;
    v.replace(u'\'', QLatin1String("''"));
    return u'\'' + v + u'\'';
}

} // namespace corvelle::db
