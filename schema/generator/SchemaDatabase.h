#pragma once
// A new, empty Talvora database made from schema/talvora.sql, which is built into the library
// so the generator and the tests need no source tree at run time.
#include "db/Connection.h"

#include <QString>

namespace corvelle::schema {

// The DDL text of schema/talvora.sql as it was when the library was built.
QString schemaText();

// Creates the database file (default character set WIN1252) and runs the DDL on it. Fails
// with db::Error when the file exists or any statement is refused. A bare path uses the
// embedded engine.
db::Connection createDatabaseFromSchema(const QString &path, const db::ConnectionOptions &options = {});

} // namespace corvelle::schema
