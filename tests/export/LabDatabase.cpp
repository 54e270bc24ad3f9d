#include "LabDatabase.h"

#include "db/Connection.h"
#include "db/Script.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QtTest>

using namespace corvelle;

LabDatabase::LabDatabase(const QString &extraScript)
    : m_path(m_dir.filePath(QStringLiteral("talvora.fdb")))
{
    QFile schema(QStringLiteral(CORVELLE_SOURCE_DIR "/schema/talvora.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("schema/talvora.sql missing");
    {
        db::Connection connection = db::Connection::create(m_path);
        db::runScript(connection, QString::fromUtf8(schema.readAll()));
        if (!extraScript.isEmpty())
            db::runScript(connection, extraScript);
    }
    platform::IniFile(m_program.filePath(QStringLiteral("TALVORA.INI")))
        .writeString(QStringLiteral("Geral"), QStringLiteral("CaminhoBanco"), m_path);
    m_dm = std::make_unique<db::TdmCorvelle>(m_boxes, programFolder());
    m_dm->DataModuleCreate();
}

LabDatabase::~LabDatabase()
{
    m_dm.reset();
    try {
        db::Connection::open(m_path).drop();
    } catch (...) {
    }
}

void LabDatabase::exec(const QString &sql, std::initializer_list<std::pair<QString, db::Value>> params)
{
    db::Transaction tx(m_dm->dbFBTalvora);
    db::execute(tx, sql, params);
    tx.commit();
}
