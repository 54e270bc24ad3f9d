/*
 * Turns a table name and column list into one prepared INSERT at construction, then runs it once
 * per row by binding values by position to markers P0, P1 and so on; rows() counts only inserts
 * that executed without error.
 */
#include "schema/generator/TableWriter.h"

#include "db/Error.h"

namespace corvelle::schema {

namespace {
QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList markers;
    for (int i = 0; i < columns.size(); ++i)
        markers << QStringLiteral(":P%1").arg(i);
    // For table T with columns a and b this gives "insert into T (a, b) values (:P0, :P1)"; names
    // go in unquoted, so they must already be valid SQL identifiers.
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
}
} // namespace

TableWriter::TableWriter(db::Transaction &transaction, QString table, QStringList columns)
    : m_table(std::move(table)), m_columns(std::move(columns)),
      m_statement(transaction, insertSql(m_table, m_columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_parameters << QStringLiteral("P%1").arg(i);
}

void TableWriter::insert(db::Transaction &transaction, std::initializer_list<db::Value> values)
{
    insert(transaction, std::vector<db::Value>(values));
}

void TableWriter::insert(db::Transaction &transaction, const std::vector<db::Value> &values)
{
    // A count mismatch throws before any value is bound, so nothing is executed and the row count
    // stays as it was.
    if (qsizetype(values.size()) != m_columns.size())
        throw db::Error(QStringLiteral("%1: %2 values for %3 columns")
                            .arg(m_table).arg(values.size()).arg(m_columns.size()));
    int i = 0;
    for (const db::Value &v : values)
        m_statement.set(m_parameters[i++], v);
    try {
        m_statement.execute(transaction);
    } catch (const db::Error &e) {
        throw db::Error(m_table + QStringLiteral(": ") + e.text(), e.sqlCode(), e.gdsCode(), e.sqlState());
    }
    ++m_rows;
}

} // namespace corvelle::schema
