#pragma once
// A throwaway database file in a temporary folder, created by the embedded engine and
// dropped at the end of the test.
#include "db/Connection.h"
#include "db/Script.h"

#include <QTemporaryDir>

struct ScratchDatabase {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("scratch.fdb"));
    corvelle::db::Connection connection =
        corvelle::db::Connection::create(path, corvelle::db::ConnectionOptions().setForcedWrites(false));

    explicit ScratchDatabase(const QString &ddl = {})
    {
        if (!ddl.isEmpty())
            corvelle::db::runScript(connection, ddl);
    }
    ~ScratchDatabase()
    {
        try {
            if (!connection.isOpen())
                connection = corvelle::db::Connection::open(path);
            connection.drop();
        } catch (...) {
        }
    }
};
