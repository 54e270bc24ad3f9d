#pragma once
// A lab database made from the schema in a temporary folder, the data module connected to it,
// a registry file that does not exist yet beside it, and a message service that records boxes.
#include "db/Connection.h"
#include "db/DataModule.h"
#include "db/Script.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/MessageService.h"
#include "schema/generator/SchemaDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The schema is laid once per test program; each fixture works on its own copy of the file.
inline QString schemaDatabaseFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("schema.fdb"));
        corvelle::schema::createDatabaseFromSchema(p).close();
        return p;
    }();
    return path;
}

struct SettingsFixture {
    QTemporaryDir dir;
    QString databasePath = dir.filePath(QStringLiteral("talvora.fdb"));
    QString registryPath = dir.filePath(QStringLiteral("config/corvelle/HKEY_CURRENT_USER.reg"));
    corvelle::platform::RecordingMessageService boxes;
    corvelle::db::TdmCorvelle dm{boxes, dir.path()};

    // reachable false: the data module stays without a connection, as after a failed start.
    explicit SettingsFixture(bool reachable = true, const QString &extraSql = {})
    {
        if (!QFile::copy(schemaDatabaseFile(), databasePath))
            qFatal("cannot copy the schema database");
        QFile::setPermissions(databasePath, QFile::ReadOwner | QFile::WriteOwner);
        if (!extraSql.isEmpty()) {
            auto c = corvelle::db::Connection::open(databasePath);
            corvelle::db::runScript(c, extraSql);
            c.close();
        }
        if (reachable)
            dm.dbFBTalvora = corvelle::db::Connection::open(databasePath);
    }
    ~SettingsFixture()
    {
        try {
            dm.dbFBTalvora.close();
            auto c = corvelle::db::Connection::open(databasePath);
            c.drop();
        } catch (...) {
        }
    }

    // Direct access to the database, beside the data module's transactions.
    corvelle::db::ResultSet query(const QString &sql)
    {
        corvelle::db::Transaction tx(dm.dbFBTalvora);
        auto rs = corvelle::db::query(tx, sql);
        tx.commit();
        return rs;
    }
    void execute(const QString &sql)
    {
        corvelle::db::Transaction tx(dm.dbFBTalvora);
        corvelle::db::execute(tx, sql);
        tx.commit();
    }
};
