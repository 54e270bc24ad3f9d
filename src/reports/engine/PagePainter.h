#pragma once
// Replays a page's primitives on any paint device: a PDF writer, a printer, an image for the
// screen. Sizes come from the primitives alone, so every device shows the same page.
#include "reports/engine/Primitives.h"

#include <QHash>

#include <utility>

class QPainter;

namespace corvelle::reports::engine {

struct PaintOptions {
    bool richTextAsBitmap = false;
    // Pictures larger than the printed size needs at imageDpi are reduced before drawing.
    bool scaleImages = false;
    double imageDpi = 200;
    double bitmapDpi = 300; // rich text drawn as bitmap
};

class PagePainter {
public:
    explicit PagePainter(PaintOptions options = {}) : m_options(options) {}

    // pixelsPerMm maps the page's millimetres to the painter's device coordinates.
    void paint(QPainter &painter, const Page &page, double pixelsPerMm);

private:
    void paintText(QPainter &painter, const TextItem &t, double pxPerMm);
    void paintRichText(QPainter &painter, const RichTextItem &t, double pxPerMm);
    void paintImage(QPainter &painter, const ImageItem &t, double pxPerMm);

    PaintOptions m_options;
    // Reduced pictures are made once per picture and size, so a picture on every page is
    // stored once.
    using ScaledKey = std::pair<qint64, qint64>; // the picture's cache key, the size needed
    QHash<ScaledKey, QImage> m_scaled;
};

} // namespace corvelle::reports::engine
