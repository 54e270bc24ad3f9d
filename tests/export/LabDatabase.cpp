#include "LabDatabase.h"

#include "platform/IniFile.h"

using namespace corvelle;

LabDatabase::LabDatabase(const QString &extraDdl) : m_db(extraDdl)
{
    platform::IniFile(m_program.filePath(QStringLiteral("TALVORA.INI")))
        .writeString(QStringLiteral("Geral"), QStringLiteral("CaminhoBanco"), m_db.path());
    m_dm = std::make_unique<db::TdmCorvelle>(m_boxes, programFolder());
    m_dm->DataModuleCreate();
}

// The data module's attachment goes before the database is dropped.
LabDatabase::~LabDatabase() = default;
