#pragma once
// A temporary lab database with the data module connected to it through TALVORA.INI, as at
// start-up.
#include "db/DataModule.h"
#include "platform/MessageService.h"
#include "support/TempDatabase.h"

#include <QTemporaryDir>
#include <memory>

class LabDatabase {
public:
    // extraDdl runs after the schema (to damage it on purpose).
    explicit LabDatabase(const QString &extraDdl = {});
    ~LabDatabase();
    LabDatabase(const LabDatabase &) = delete;
    LabDatabase &operator=(const LabDatabase &) = delete;

    corvelle::db::TdmCorvelle &dm() { return *m_dm; }
    corvelle::platform::RecordingMessageService &boxes() { return m_boxes; }
    QString programFolder() const { return m_program.path() + u'/'; }

    // One statement in its own committed transaction, through the test's attachment.
    void exec(const QString &sql, corvelle::testing::Parameters params = {}) { m_db.execute(sql, params); }

private:
    corvelle::testing::TempDatabase m_db;
    QTemporaryDir m_program;
    corvelle::platform::RecordingMessageService m_boxes;
    std::unique_ptr<corvelle::db::TdmCorvelle> m_dm;
};
