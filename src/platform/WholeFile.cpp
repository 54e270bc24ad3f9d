#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvelle::platform {

FileContent readWholeFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return {FileContent::State::Unreadable, {}};
    FileContent content{FileContent::State::Read, file.readAll()};
    if (file.error() != QFileDevice::NoError)
        return {FileContent::State::Unreadable, {}};
    return content;
}

bool replaceWholeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    // QSaveFile refuses a read-only target and, without the direct-write fallback, a folder
    // where no temporary file can be created: both must fail rather than write in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    bool ok = file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size()
        && file.commit();
    if (!ok) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
    }
    return ok;
}

} // namespace corvelle::platform
