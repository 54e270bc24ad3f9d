#pragma once
// Runs a DDL/DML script such as schema/talvora.sql: statements end with the current
// terminator (";" unless "SET TERM x ;" changes it), comments are skipped, and every statement
// is committed on its own so later statements see the tables earlier ones created.
#include <QString>
#include <QStringList>

namespace corvelle::db {

class Connection;

QStringList splitScript(const QString &script);
void runScript(Connection &connection, const QString &script);

} // namespace corvelle::db
