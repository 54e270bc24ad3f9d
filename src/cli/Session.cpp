#include "cli/Session.h"

#include "cli/CliOptions.h"
#include "cli/Console.h"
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
    return QDir(folder).absolutePath() + u'/';
}

} // namespace

Session::Session(const CliOptions &options, bool confirm)
    : dm(messages, folderOf(options)),
      m_programFolder(folderOf(options)),
      m_registryFile(options.registryFile.isEmpty() ? platform::defaultRegistryPath() : options.registryFile)
{
    messages.setDefaultAnswer(confirm ? platform::MessageButton::Yes : platform::MessageButton::No);
    messages.setObserver([](const platform::MessageBox &box) {
        printErr(u'[' + box.caption + QStringLiteral("] ") + box.text);
    });
}

QString Session::iniPath() const
{
    return platform::talvoraIniPath(m_programFolder);
}

bool Session::connect()
{
    dm.DataModuleCreate();
    return dm.connected();
}

} // namespace corvelle::cli
