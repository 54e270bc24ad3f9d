#pragma once
// A real database for one test in a temporary folder, on the embedded engine, dropped (and the
// folder removed) when the object goes: a Talvora database made from schema/talvora.sql, or a
// blank one with the test's own tables.
#include "db/Connection.h"
#include "db/ResultSet.h"
#include "db/Value.h"

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

namespace corvelle::testing {

using Parameters = std::initializer_list<std::pair<QString, db::Value>>;

// Asks for a database without Talvora's schema, for tests of the database layer itself.
struct BlankDatabase {};

class TempDatabase {
public:
    // extraDdl runs after the schema, for tests that need a damaged or extended database
    // (for example "DROP TABLE EMPRESA;").
    explicit TempDatabase(const QString &extraDdl = {});
    // Only ddl's tables.
    TempDatabase(BlankDatabase, const QString &ddl);
    ~TempDatabase();
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    bool isValid() const { return m_connection.isOpen(); }
    // The database file; open it with db::Connection::open(path()) like the program does.
    QString path() const { return m_path; }
    // The temporary folder holding the file; a place for a test's other files too.
    QString folder() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // The test's own attachment, open from construction to destruction (or close()).
    db::Connection &connection() { return m_connection; }
    // Detaches, e.g. to check that the program alone can open the file; reopen() attaches again.
    void close() { m_connection.close(); }
    void reopen();

    // Runs one statement in a transaction of its own and commits it; returns the rows changed.
    qint64 execute(const QString &sql, Parameters parameters = {});
    // Reads in a transaction of its own.
    db::ResultSet query(const QString &sql, Parameters parameters = {});
    // The first column of the first row, or NULL when there is none.
    db::Value scalar(const QString &sql, Parameters parameters = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    db::Connection m_connection;
};

} // namespace corvelle::testing
