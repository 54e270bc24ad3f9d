#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace corvelle::platform {

void ensureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-corvelle-") + QString::number(::getuid());
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    // Another user's folder, or one that is not a folder, is left for Qt to complain about.
    if (!info.isDir() || info.ownerId() != ::getuid())
        return;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

} // namespace corvelle::platform
