#include "schema/generator/SchemaDatabase.h"

#include "db/Error.h"
#include "db/Script.h"

#include <QFile>

namespace corvelle::schema {

QString schemaText()
{
    QFile file(QStringLiteral(":/corvelle/schema/talvora.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("The built-in schema is missing from this program."));
    return QString::fromUtf8(file.readAll());
}

db::Connection createDatabaseFromSchema(const QString &path, const db::ConnectionOptions &options)
{
    const QString ddl = schemaText();
    // A database made for tests or for the demo has nothing to protect against a power cut;
    // with forced writes every committed DDL statement waits for the disk (10 s against 0.4 s).
    db::ConnectionOptions fast = options;
    if (!fast.forcedWrites)
        fast.setForcedWrites(false);
    // When the file cannot be created (one is there already, say) it is not ours to remove.
    db::Connection connection = db::Connection::create(path, fast);
    try {
        db::runScript(connection, ddl);
    } catch (...) {
        // A half-made database is worse than none: it would be mistaken for a good one later.
        try {
            if (!connection.isOpen())
                connection = db::Connection::open(path, options);
            connection.drop();
        } catch (...) {
        }
        throw;
    }
    return connection;
}

} // namespace corvelle::schema
