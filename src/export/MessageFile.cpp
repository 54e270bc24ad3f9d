#include "export/MessageFile.h"

#include "export/AccentTable.h"
#include "export/Error.h"
#include "export/NomeArquivoSeguro.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace corvelle::exporting {

QString messageFilePath(const QString &programFolder, const QString &n)
{
    return QDir(programFolder).filePath(QStringLiteral("XML/") + NomeArquivoSeguro(n) + QStringLiteral(".soap"));
}

void GravaMensagem(const QString &path, const QString &message)
{
    QFile old(path);
    if (old.exists() && !old.remove())
        throw Error(QStringLiteral("Não foi possível apagar o arquivo ") + QDir::toNativeSeparators(path) + QStringLiteral(": ")
                    + old.errorString());

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(path) + QStringLiteral(": ")
                    + file.errorString());
    const QByteArray bytes = platform::toCp1252(RemoveAcentos(message)) + QByteArrayLiteral("\r\n");
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(path) + QStringLiteral(": ")
                    + file.errorString());
}

} // namespace corvelle::exporting
