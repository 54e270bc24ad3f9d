#pragma once
// What both commands start with, as the window's program does: the data module connected
// through TALVORA.INI, boxes printed instead of shown, the system clock.
#include "cli/CliMessages.h"
#include "db/DataModule.h"
#include "platform/Clock.h"

#include <QString>

namespace corvelle::cli {

struct CliOptions;

class Session {
public:
    // Answers the export's question Yes only when confirm is set, and the question about exams
    // already sent only when the options say --reenviar; every box is printed.
    Session(const CliOptions &options, bool confirm);

    // The configuration file checked (a wrong one is named, with the key it lacks), then the
    // data module's creation; false when the database could not be opened (already said).
    // From then on SIGTERM, SIGINT and SIGHUP only ask the run to stop (StopSignals.h).
    bool connect();

    QString programFolder() const { return m_programFolder; }
    QString registryFile() const { return m_registryFile; }
    QString iniPath() const;

    CliMessages messages;
    platform::SystemClock clock;
    db::TdmCorvelle dm;

private:
    QString m_programFolder;
    QString m_registryFile;
};

} // namespace corvelle::cli
