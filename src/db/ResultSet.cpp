/*
 * Finds columns by name with case ignored and reads cells from them. An unknown column or an
 * out-of-range row returns a shared null Value instead of failing.
 */
#include "db/ResultSet.h"

namespace corvelle::db {

int ResultSet::indexOf(QStringView name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (QStringView(m_columns[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const Value &ResultSet::at(qsizetype row, QStringView column) const
{
    static const Value null;
    const int c = indexOf(column);
    if (c < 0 || row < 0 || row >= size())
        return null;
    return m_rows[size_t(row)][size_t(c)];
}

} // namespace corvelle::db
