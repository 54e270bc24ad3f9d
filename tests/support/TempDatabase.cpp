#include "support/TempDatabase.h"

#include "db/Error.h"
#include "db/Script.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "schema/generator/SchemaDatabase.h"

namespace corvelle::testing {

TempDatabase::TempDatabase(const QString &extraDdl)
{
    if (!m_dir.isValid())
        throw db::Error(QStringLiteral("Cannot create a temporary folder: ") + m_dir.errorString());
    m_path = m_dir.filePath(QStringLiteral("talvora.fdb"));
    m_connection = schema::createDatabaseFromSchema(m_path);
    if (!extraDdl.isEmpty())
        db::runScript(m_connection, extraDdl);
}

TempDatabase::~TempDatabase()
{
    try {
        if (!m_connection.isOpen())
            m_connection = db::Connection::open(m_path);
        m_connection.drop();
    } catch (...) {
        // Another attachment still open (a failed test's leftovers): the folder goes anyway.
    }
}

void TempDatabase::reopen()
{
    if (!m_connection.isOpen())
        m_connection = db::Connection::open(m_path);
}

qint64 TempDatabase::execute(const QString &sql, Parameters parameters)
{
    db::Transaction tx(m_connection);
    const qint64 n = db::execute(tx, sql, parameters);
    tx.commit();
    return n;
}

db::ResultSet TempDatabase::query(const QString &sql, Parameters parameters)
{
    db::Transaction tx(m_connection, db::TransactionOptions().setReadOnly(true));
    db::ResultSet rows = db::query(tx, sql, parameters);
    tx.commit();
    return rows;
}

db::Value TempDatabase::scalar(const QString &sql, Parameters parameters)
{
    const db::ResultSet rows = query(sql, parameters);
    if (rows.empty() || rows.columns().empty())
        return {};
    return rows.rows().front().front();
}

} // namespace corvelle::testing
