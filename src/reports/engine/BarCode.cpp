/*
 * Encodes text as Code 128 through libzint's vector output, without human-readable text, and maps
 * the symbol's bar rectangles onto a frame. The bounding box of all rectangles is found first.
 * Each bar is then offset from that box and scaled separately in x and y, so the bars span the
 * frame exactly.
 */
#include "reports/engine/BarCode.h"

#include <zint.h>

namespace corvelle::reports::engine {

std::vector<QRectF> code128Bars(const QString &data, const QRectF &frame, QString *error)
{
    std::vector<QRectF> bars;
    // Empty data returns no bars without creating a symbol.
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("nothing to encode");
        return bars;
    }
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray utf8 = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char *>(utf8.constData()),
                                                     int(utf8.size()), 0);
    // Results below ZINT_ERROR are warnings and still go ahead. On failure the error text is
    // copied before the symbol is deleted.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = QString::fromLatin1(symbol->errtxt);
        ZBarcode_Delete(symbol);
        return bars;
    }
    const zint_vector *v = symbol->vector;
    // Bars only: the symbol's own quiet zones stay outside the frame.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        minX = std::min(minX, double(r->x));
        maxX = std::max(maxX, double(r->x + r->width));
        minY = std::min(minY, double(r->y));
        maxY = std::max(maxY, double(r->y + r->height));
    }
    // A zero-width or zero-height box gives no bars and no error text.
    if (maxX > minX && maxY > minY) {
        // If the bars span 0 to 60 units and the frame is 30 mm wide, sx is 0.5, so a bar at x 10
        // with width 2 maps to left + 5 with width 1.
        const double sx = frame.width() / (maxX - minX);
        const double sy = frame.height() / (maxY - minY);
        for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
            bars.emplace_back(frame.left() + (r->x - minX) * sx, frame.top() + (r->y - minY) * sy, r->width * sx,
                              r->height * sy);
    }
    ZBarcode_Delete(symbol);
    return bars;
}

} // namespace corvelle::reports::engine
