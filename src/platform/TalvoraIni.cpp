#include "platform/TalvoraIni.h"

#include <QDir>
#include <QFileInfo>

namespace corvelle::platform {

QString talvoraIniPath(const QString &programFolder)
{
    const QDir dir(programFolder);
    const QString exact = QString::fromUtf16(TalvoraIniName);
    if (QFileInfo(dir.filePath(exact)).isFile())
        return dir.filePath(exact);
    // Several spellings side by side: take the first by name, so every reader agrees.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names)
        if (name.compare(exact, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return dir.filePath(exact);
}

} // namespace corvelle::platform
