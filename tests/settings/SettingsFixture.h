#pragma once
// A lab database made from the schema in a temporary folder, the data module connected to it,
// a registry file that does not exist yet beside it, and a message service that records boxes.
#include "db/Connection.h"
#include "db/DataModule.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/MessageService.h"
#include "support/TempDatabase.h"

#include <QTest>

struct SettingsFixture {
    corvelle::testing::TempDatabase database;
    QString databasePath = database.path();
    QString registryPath = database.filePath(QStringLiteral("config/corvelle/HKEY_CURRENT_USER.reg"));
    corvelle::platform::RecordingMessageService boxes;
    corvelle::db::TdmCorvelle dm{boxes, database.folder()};

    // reachable false: the data module stays without a connection, as after a failed start.
    explicit SettingsFixture(bool reachable = true, const QString &extraSql = {}) : database(extraSql)
    {
        database.close(); // the data module's attachment is the only one, as in the program
        if (reachable)
            dm.dbFBTalvora = corvelle::db::Connection::open(databasePath);
    }
    ~SettingsFixture() { dm.dbFBTalvora.close(); }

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
