#pragma once
// A fully fetched result: column descriptions and rows of typed values.
#include "db/Value.h"

#include <QString>
#include <vector>

namespace corvelle::db {

enum class ColumnType { Text, Fixed, SmallInt, Integer, Int64, Double, Decimal, Timestamp, Date,
                        Time, Memo, Blob, Boolean, Null };

struct Column {
    QString name;   // alias as the statement names it, upper case unless quoted
    QString relation;
    ColumnType type = ColumnType::Text;
    int length = 0; // characters for text, bytes otherwise
    int scale = 0;
};

class ResultSet {
public:
    const std::vector<Column> &columns() const { return m_columns; }
    const std::vector<std::vector<Value>> &rows() const { return m_rows; }
    std::vector<std::vector<Value>> &rows() { return m_rows; }
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    // Column index by name, ignoring case; -1 when absent.
    int indexOf(QStringView name) const;
    const Value &at(qsizetype row, QStringView column) const;

    void setColumns(std::vector<Column> c) { m_columns = std::move(c); }

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<Value>> m_rows;
};

} // namespace corvelle::db
