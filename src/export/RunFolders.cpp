/*
 * Creates the run's TEMP and XML folders and limits them to their owner. It then proves each one
 * can be written by writing a probe file. The first folder that fails stops preparation with an
 * Error. makeOwnerOnly applies the same limit to single files.
 */
#include "export/RunFolders.h"

#include "export/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace corvelle::exporting {
namespace {

// Read, write and traverse for the owner only; a folder needs traverse for its files to be
// reached.
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

Error folderError(const QString &folder, const QString &reason)
{
    return Error(QStringLiteral("A pasta %1 não pode ser gravada: %2.").arg(QDir::toNativeSeparators(folder), reason));
}

void prepare(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw folderError(folder, QStringLiteral("não foi possível criá-la"));
    QFile::setPermissions(folder, kOwnerFolder);
    // The XXXXXX becomes unique characters, so no existing file is touched; QTemporaryFile removes
    // the probe when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("Corvelle_teste_XXXXXX")));
    if (!probe.open())
        throw folderError(folder, probe.errorString());
    // Writing and flushing one byte catches a folder where a file can be created but data cannot
    // be stored.
    if (probe.write("x", 1) != 1 || !probe.flush())
        throw folderError(folder, probe.errorString());
}

} // namespace

void prepareRunFolders(const QString &programFolder)
{
    const QDir program(programFolder);
    // TEMP comes first; if it fails, XML is never tried.
    prepare(program.filePath(QStringLiteral("TEMP")));
    prepare(program.filePath(QStringLiteral("XML")));
}

bool makeOwnerOnly(const QString &path)
{
    // Files get no execute bit, unlike the folders.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace corvelle::exporting
