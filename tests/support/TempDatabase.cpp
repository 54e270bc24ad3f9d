/*
 * Sets up and tears down a real database per test. The schema is laid once into a file kept in a
 * static temporary folder. Each TempDatabase copies that file into its own folder, makes the copy
 * owner-writable, attaches to it and then runs any extra DDL. The blank variant instead creates an
 * empty file and runs the test's DDL. The destructor attaches again if needed and drops the
 * database, while execute, query and scalar each wrap one statement in a transaction of their own.
 */
#include "support/TempDatabase.h"

#include "db/Error.h"
#include "db/Script.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "schema/generator/SchemaDatabase.h"

#include <QFile>

namespace corvelle::testing {
namespace {

// Laying the schema costs far more than copying a file, so it is laid once per test program
// and every database starts as a copy of that one.
QString schemaDatabaseFile()
{
    // Static, so the folder and the schema file in it last until the program exits and every later
    // copy still finds them.
    static QTemporaryDir dir;
    // The lambda runs only on the first call; later calls return the stored path without laying
    // the schema again.
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("schema.fdb"));
        // Only the file is wanted, so the attachment that creation returns is closed at once.
        schema::createDatabaseFromSchema(p).close();
        return p;
    }();
    return path;
}

} // namespace

TempDatabase::TempDatabase(const QString &extraDdl)
{
    if (!m_dir.isValid())
        throw db::Error(QStringLiteral("Cannot create a temporary folder: ") + m_dir.errorString());
    m_path = m_dir.filePath(QStringLiteral("talvora.fdb"));
    // The copy's permissions are set to owner read and write so the engine can write to it,
    // whatever the source file carried; either step failing throws.
    if (!QFile::copy(schemaDatabaseFile(), m_path)
        || !QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner))
        throw db::Error(QStringLiteral("Cannot copy the schema database to ") + m_path);
    m_connection = db::Connection::open(m_path);
    if (!extraDdl.isEmpty())
        db::runScript(m_connection, extraDdl);
}

TempDatabase::TempDatabase(BlankDatabase, const QString &ddl)
{
    if (!m_dir.isValid())
        throw db::Error(QStringLiteral("Cannot create a temporary folder: ") + m_dir.errorString());
    m_path = m_dir.filePath(QStringLiteral("scratch.fdb"));
    m_connection = db::Connection::create(m_path, db::ConnectionOptions().setForcedWrites(false));
    if (!ddl.isEmpty())
        db::runScript(m_connection, ddl);
}

TempDatabase::~TempDatabase()
{
    // Dropping needs an attachment, so one closed by close() is opened again first; any error is
    // swallowed so the destructor never throws.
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
    // The commit only comes after the statement returns, so a statement that throws never reaches
    // it.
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
    // An empty result or one without columns yields a default Value, the NULL the header promises.
    if (rows.empty() || rows.columns().empty())
        return {};
    return rows.rows().front().front();
}

} // namespace corvelle::testing
