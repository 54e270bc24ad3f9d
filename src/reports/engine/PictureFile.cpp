/*
 * Reads pictures by file extension, optionally asking the decoder for a reduced size, and reports
 * the whole picture's upright size.
 */
#include "reports/engine/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace corvelle::reports::engine {

namespace {
bool openReader(QImageReader &reader, const QString &fileName)
{
    const QFileInfo info(fileName);
    // With auto-detection off, the lower-case extension alone picks the decoder.
    const QByteArray format = info.suffix().toLower().toLatin1();
    if (format.isEmpty() || !info.isFile())
        return false;
    reader.setFileName(fileName);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    // The orientation stored in the file is applied, so images come out upright.
    reader.setAutoTransform(true);
    return true;
}

bool swapsSides(QImageIOHandler::Transformations t)
{
    // The rotate-270 value includes the rotate-90 bit, so both quarter turns count as swapping
    // width and height.
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}
} // namespace

QImage readPictureFile(const QString &fileName)
{
    QImageReader reader;
    if (!openReader(reader, fileName))
        return {};
    return reader.read();
}

QImage readPictureFile(const QString &fileName, QSize limit, QSize *fullSize)
{
    QImageReader reader;
    if (!openReader(reader, fileName))
        return {};
    QSize stored = reader.size();
    const bool swap = swapsSides(reader.transformation());
    if (limit.isValid() && stored.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // limit is upright; it is turned to the stored orientation before comparing.
        const QSize need = swap ? limit.transposed() : limit;
        // Only the decoder's own reductions (halves, quarters, eighths) are used, so the
        // picture is never resampled twice; the painter makes the exact size from it.
        QSize reduced;
        // Largest reduction first, rounding up: 4000 x 3000 needing 800 x 600 gives 500 x 375 at
        // 8, too small, then 1000 x 750 at 4.
        for (int denominator : {8, 4, 2}) {
            const QSize candidate((stored.width() + denominator - 1) / denominator,
                                  (stored.height() + denominator - 1) / denominator);
            if (candidate.width() >= need.width() && candidate.height() >= need.height()) {
                reduced = candidate;
                break;
            }
        }
        // When no reduction is large enough, the picture is decoded whole.
        if (reduced.isValid())
            reader.setScaledSize(reduced);
    }
    QImage image = reader.read();
    if (fullSize)
        *fullSize = image.isNull() ? QSize() : (swap ? stored.transposed() : stored);
    // Without a size in the header no reduction was asked for, so the decoded image is the whole
    // picture.
    if (!image.isNull() && fullSize && !stored.isValid())
        *fullSize = image.size();
    return image;
}

} // namespace corvelle::reports::engine
