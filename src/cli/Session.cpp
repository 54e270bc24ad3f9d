/*
 * Builds what each command needs: message boxes that print, the data module over the program
 * folder, and the registry file path. connect() must succeed before dm is used.
 */
#include "cli/Session.h"

#include "cli/CliOptions.h"
#include "cli/Console.h"
#include "cli/IniCheck.h"
#include "cli/StopSignals.h"
#include "platform/RegistryFile.h"
#include "platform/TalvoraIni.h"

#include <QCoreApplication>
#include <QDir>

namespace corvelle::cli {
namespace {

QString folderOf(const CliOptions &options)
{
    const QString folder = options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : options.programFolder;
    // The folder is made absolute and always ends in a slash; for example "dados" becomes the
    // working directory plus "/dados/".
    return QDir(folder).absolutePath() + u'/';
}

} // namespace

// Members are built in declaration order, so messages already exists when dm receives it.
Session::Session(const CliOptions &options, bool confirm)
    : messages(confirm, options.resend),
      dm(messages, folderOf(options)),
      m_programFolder(folderOf(options)),
      m_registryFile(options.registryFile.isEmpty() ? platform::defaultRegistryPath() : options.registryFile)
{
}

QString Session::iniPath() const
{
    return platform::talvoraIniPath(m_programFolder);
}

bool Session::connect()
{
    const QString problem = configurationProblem(iniPath());
    if (!problem.isEmpty()) {
        printErr(problem);
        return false;
    }
    dm.DataModuleCreate();
    if (!dm.connected())
        return false;
    // Installed only after the engine has attached, so these handlers replace the engine's own.
    installStopSignals();
    return true;
}

} // namespace corvelle::cli
