/*
 * Places an exam's outgoing message in the program folder's XML folder. The message is
 * accent-folded, encoded in Windows-1252 with a trailing CR LF, and written through a durable
 * whole-file write.
 */
#include "export/MessageFile.h"

#include "export/AccentTable.h"
#include "export/NomeArquivoSeguro.h"
#include "platform/Cp1252.h"
#include "platform/WholeFile.h"

#include <QDir>

namespace corvelle::exporting {

QString messageFilePath(const QString &programFolder, const QString &n)
{
    return QDir(programFolder).filePath(QStringLiteral("XML/") + NomeArquivoSeguro(n) + QStringLiteral(".soap"));
}

void GravaMensagem(const QString &path, const QString &message)
{
    platform::writeWholeFile(path, platform::toCp1252(RemoveAcentos(message)) + QByteArrayLiteral("\r\n"),
                             platform::WriteMode::Durable);
}

} // namespace corvelle::exporting
