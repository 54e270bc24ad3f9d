// The data module's small text and file services. They report failure only through their
// results ("Error", -1), as their callers expect.
#include "db/DataModule.h"

#include <QFile>
#include <QFileInfo>

namespace corvelle::db {

QString TdmCorvelle::ArquivoParaBase64(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Error");
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError || bytes.isEmpty())
        return QStringLiteral("Error");
    return QString::fromLatin1(bytes.toBase64());
}

qint64 TdmCorvelle::TamanhoArquivo(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return -1;
    return info.size();
}

QString TdmCorvelle::SomenteNumeros(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

} // namespace corvelle::db
