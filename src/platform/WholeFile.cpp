/*
 * Reads whole files, telling a missing file from one that cannot be read, and writes whole files
 * in two ways. replaceWholeFile goes through QSaveFile and reports failure as false plus a reason.
 * writeWholeFile removes any old file first, then writes through QSaveFile (Durable) or straight
 * into a new file (Direct), throwing FileError with the operator's message built by fail.
 */
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvelle::platform {

// A missing path gives the default FileContent (Missing, no bytes); a folder, a failed open or a
// read error give Unreadable with no bytes, so partial data is never returned.
FileContent readWholeFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return {FileContent::State::Unreadable, {}};
    FileContent content{FileContent::State::Read, file.readAll()};
    // readAll can stop short on an error; this check keeps a partly read file from passing as
    // Read.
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
    // Short-circuits: commit runs only after every byte was written.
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

namespace {

// Marked noreturn so callers need nothing after it; the path is shown with native separators.
[[noreturn]] void fail(const char16_t *verb, const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("Não foi possível %1 o arquivo %2: %3")
                        .arg(QString::fromUtf16(verb), QDir::toNativeSeparators(path), reason));
}

void writeDurable(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(u"criar", path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(u"gravar", path, file.errorString());
}

void writeDirect(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // NewOnly refuses an existing file; writeWholeFile removed it just before, so a file that
    // appears in between makes this fail instead of being overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        fail(u"criar", path, file.errorString());
    const bool whole = file.write(bytes) == bytes.size() && file.flush();
    // Kept before close so the message carries the error of the write or flush.
    const QString reason = file.errorString();
    file.close();
    if (!whole || file.error() != QFileDevice::NoError) {
        // A cut-short write removes its file rather than leave part of it.
        QFile::remove(path);
        fail(u"gravar", path, reason);
    }
}

} // namespace

void writeWholeFile(const QString &path, const QByteArray &bytes, WriteMode mode)
{
    QFile old(path);
    // A missing file goes straight to writing; one that cannot be removed fails with the verb
    // "apagar".
    if (old.exists() && !old.remove())
        fail(u"apagar", path, old.errorString());
    if (mode == WriteMode::Durable)
        writeDurable(path, bytes);
    else
        writeDirect(path, bytes);
}

} // namespace corvelle::platform
