#include "reports/engine/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace corvelle::reports::engine {

QImage readPictureFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QByteArray format = info.suffix().toLower().toLatin1();
    if (format.isEmpty() || !info.isFile())
        return {};
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace corvelle::reports::engine
