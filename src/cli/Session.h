#pragma once
// What both commands start with, as the window's program does: the data module connected
// through TALVORA.INI, boxes printed instead of shown, the system clock.
#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"

#include <QString>

namespace corvelle::cli {

struct CliOptions;

class Session {
public:
    // Answers questions Yes only when confirm is set; every box is printed as "[Caption] text".
    Session(const CliOptions &options, bool confirm);

    // The data module's creation; false when the database could not be opened (already said).
    bool connect();

    QString programFolder() const { return m_programFolder; }
    QString registryFile() const { return m_registryFile; }
    QString iniPath() const;

    platform::RecordingMessageService messages;
    platform::SystemClock clock;
    db::TdmCorvelle dm;

private:
    QString m_programFolder;
    QString m_registryFile;
};

} // namespace corvelle::cli
