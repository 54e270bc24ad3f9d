#pragma once
// One prepared INSERT per table, reused for every row: preparing a statement costs far more
// than running it, and the generator writes hundreds of thousands of rows per table.
#include "db/Statement.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace corvelle::schema {

class TableWriter {
public:
    // columns are written in the given order; insert() takes the values in the same order.
    TableWriter(db::Transaction &transaction, QString table, QStringList columns);

    QString table() const { return m_table; }
    qint64 rows() const { return m_rows; }

    void insert(db::Transaction &transaction, std::initializer_list<db::Value> values);
    void insert(db::Transaction &transaction, const std::vector<db::Value> &values);

private:
    QString m_table;
    QStringList m_columns;
    QStringList m_parameters;
    db::Statement m_statement;
    qint64 m_rows = 0;
};

} // namespace corvelle::schema
