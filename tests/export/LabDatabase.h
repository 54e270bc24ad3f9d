#pragma once
// A lab database made from schema/talvora.sql in a temporary folder, with the data module
// connected to it through TALVORA.INI as at start-up. Dropped at the end of the test.
#include "db/DataModule.h"
#include "db/Value.h"
#include "platform/MessageService.h"

#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

class LabDatabase {
public:
    // extraScript runs after the schema (to damage it on purpose).
    explicit LabDatabase(const QString &extraScript = {});
    ~LabDatabase();
    LabDatabase(const LabDatabase &) = delete;
    LabDatabase &operator=(const LabDatabase &) = delete;

    corvelle::db::TdmCorvelle &dm() { return *m_dm; }
    corvelle::platform::RecordingMessageService &boxes() { return m_boxes; }
    QString programFolder() const { return m_program.path() + u'/'; }

    // Runs one statement in its own committed transaction.
    void exec(const QString &sql, std::initializer_list<std::pair<QString, corvelle::db::Value>> params = {});

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_program;
    QString m_path;
    corvelle::platform::RecordingMessageService m_boxes;
    std::unique_ptr<corvelle::db::TdmCorvelle> m_dm;
};
