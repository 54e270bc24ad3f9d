/*
 * Draws the primitives of one laid-out page with a QPainter at a given number of device pixels per
 * millimetre. paint walks the page's items in order, drawing lines and shapes itself and handing
 * texts, rich texts and images to their own methods. Plain texts are drawn with fonts corrected
 * for the device's resolution. Rich texts, laid out at the layout resolution, are scaled and drawn
 * one page slice at a time, either directly or through a bitmap. Images may be reduced to a set
 * resolution, and the reductions are kept in the painter for later pages.
 */
#include "reports/engine/PagePainter.h"

#include "reports/engine/TextMeasurer.h"
#include "reports/engine/Units.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>

namespace corvelle::reports::engine {

namespace {
QRectF toDevice(const QRectF &mm, double s)
{
    // Page coordinates are millimetres; each is multiplied by the scale.
    return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s);
}

// Fonts keep their point size on every device: a device whose logical resolution differs
// from the scale we draw at gets its font sizes corrected.
QFont deviceFont(const QFont &f, QPainter &painter, double pxPerMm)
{
    QFont font = f;
    // Without a device, 96 dpi is assumed.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Example: drawing at 300 px per inch on a 96 dpi device turns a 10 pt font into 10 × 300 / 96
    // = 31.25 pt, so glyphs keep their printed size.
    font.setPointSizeF(f.pointSizeF() * pxPerMm * kMmPerInch / deviceDpi);
    return font;
}
// A rich text cut between pages is drawn slice by slice. Clipping alone would leave the
// lines next to each cut in the text of both pages (a PDF's text layer ignores the clip), so
// each line is drawn only in the slice its top lies in. The cuts fall between lines.
void drawSliceLines(QPainter &painter, const QTextDocument &document, double top, double bottom)
{
    constexpr double kTolerancePx = 0.5; // at the layout resolution, a hundredth of a millimetre
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines || !block.isVisible())
            continue;
        const QRectF bounds = layout->blockBoundingRect(block);
        // A block wholly outside the slice is skipped without looking at its lines.
        if (bounds.bottom() < top - kTolerancePx || bounds.top() >= bottom - kTolerancePx)
            continue;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double lineTop = bounds.top() + line.y();
            // The range is half-open, so a line whose top sits on a cut is drawn in the lower
            // slice only.
            if (lineTop >= top - kTolerancePx && lineTop < bottom - kTolerancePx)
                line.draw(&painter, bounds.topLeft());
        }
    }
}
} // namespace

void PagePainter::paint(QPainter &painter, const Page &page, double pxPerMm)
{
    // Saved and restored so the pen, brush and hints set here do not reach the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive &p : page.items) {
        if (auto t = std::get_if<TextItem>(&p)) {
            paintText(painter, *t, pxPerMm);
        } else if (auto rt = std::get_if<RichTextItem>(&p)) {
            paintRichText(painter, *rt, pxPerMm);
        } else if (auto im = std::get_if<ImageItem>(&p)) {
            paintImage(painter, *im, pxPerMm);
        } else if (auto l = std::get_if<LineItem>(&p)) {
            // Never thinner than one device pixel; flat caps keep the line from reaching past its
            // end points.
            QPen pen(l->color, std::max(1.0, l->widthMm * pxPerMm));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(l->from.x() * pxPerMm, l->from.y() * pxPerMm),
                             QPointF(l->to.x() * pxPerMm, l->to.y() * pxPerMm));
        } else if (auto r = std::get_if<RectItem>(&p)) {
            const QRectF rect = toDevice(r->rect, pxPerMm);
            // An invalid colour means no fill, and below, no outline.
            painter.setBrush(r->fill.isValid() ? QBrush(r->fill) : QBrush(Qt::NoBrush));
            if (r->outline.isValid())
                painter.setPen(QPen(r->outline, std::max(1.0, r->penWidthMm * pxPerMm)));
            else
                painter.setPen(Qt::NoPen);
            switch (r->shape) {
            case RectShape::Rectangle: painter.drawRect(rect); break;
            // Corners are rounded with a 2 mm radius at any scale.
            case RectShape::RoundRect: painter.drawRoundedRect(rect, 2 * pxPerMm, 2 * pxPerMm); break;
            case RectShape::Ellipse: painter.drawEllipse(rect); break;
            }
        }
    }
    painter.restore();
}

void PagePainter::paintText(QPainter &painter, const TextItem &t, double pxPerMm)
{
    const QRectF rect = toDevice(t.rect, pxPerMm);
    if (t.background.isValid())
        painter.fillRect(rect, t.background);
    const QFont font = deviceFont(t.font, painter, pxPerMm);
    painter.setFont(font);
    painter.setPen(t.color);
    // Splitting on single blanks and skipping empty parts makes a run of blanks count as one gap.
    const QStringList words = t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!t.justify || words.size() < 2) {
        // Unjustified texts and justified ones of a single word are drawn as one unclipped line at
        // the top of the rect.
        painter.drawText(rect, int(t.alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip, t.text);
        return;
    }
    // Justified: the words' widths stay, the blanks between them share the rest of the line.
    const QFontMetricsF fm(font, painter.device());
    double total = 0;
    for (const QString &w : words)
        total += fm.horizontalAdvance(w);
    // Example: a 100 px line with four words 70 px wide in total gets gaps of 10 px. Words wider
    // than the line keep a normal blank and run past its right edge.
    const double gap = std::max(fm.horizontalAdvance(QLatin1Char(' ')), (rect.width() - total) / (words.size() - 1));
    double x = rect.left();
    // Each word is drawn with its baseline one ascent below the top of the rect.
    const double baseline = rect.top() + fm.ascent();
    for (const QString &w : words) {
        painter.drawText(QPointF(x, baseline), w);
        x += fm.horizontalAdvance(w) + gap;
    }
}

void PagePainter::paintRichText(QPainter &painter, const RichTextItem &t, double pxPerMm)
{
    if (!t.document)
        return;
    const double layoutPx = pixelsPerMm(kLayoutDpi);
    // The slice in layout pixels: it starts clipTopMm down the document and is as tall as the
    // item.
    const QRectF clip(0, t.clipTopMm * layoutPx, t.rect.width() * layoutPx, t.rect.height() * layoutPx);
    auto draw = [&](QPainter &p, double scale) {
        p.scale(scale, scale);
        // Shifting up by the slice's top puts the slice's first line at the item's top.
        p.translate(0, -clip.top());
        p.setClipRect(clip);
        p.setPen(Qt::black);
        drawSliceLines(p, *t.document, clip.top(), clip.bottom());
    };
    if (m_options.richTextAsBitmap) {
        const double bmpPxPerMm = pixelsPerMm(m_options.bitmapDpi);
        // The bitmap covers the item at bitmapDpi, is at least one pixel each way, and starts
        // white.
        QImage image(qMax(1, qRound(t.rect.width() * bmpPxPerMm)), qMax(1, qRound(t.rect.height() * bmpPxPerMm)),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        // Dots per metre are dots per inch divided by 0.0254 m.
        image.setDotsPerMeterX(qRound(m_options.bitmapDpi / 0.0254));
        image.setDotsPerMeterY(qRound(m_options.bitmapDpi / 0.0254));
        {
            // The inner painter ends with this block, finishing the bitmap before it is drawn.
            QPainter ip(&image);
            ip.setRenderHint(QPainter::TextAntialiasing, true);
            draw(ip, bmpPxPerMm / layoutPx);
        }
        painter.drawImage(toDevice(t.rect, pxPerMm), image);
        return;
    }
    painter.save();
    // Vector output: the document is drawn straight onto the page, moved to the item's corner.
    painter.translate(t.rect.left() * pxPerMm, t.rect.top() * pxPerMm);
    draw(painter, pxPerMm / layoutPx);
    painter.restore();
}

void PagePainter::paintImage(QPainter &painter, const ImageItem &t, double pxPerMm)
{
    const QRectF rect = toDevice(t.rect, pxPerMm);
    // Without scaling, the image is drawn as read and the device scales it.
    if (!m_options.scaleImages) {
        painter.drawImage(rect, t.image);
        return;
    }
    const double px = pixelsPerMm(m_options.imageDpi);
    // The pixels the printed size needs at imageDpi, at least 1 each way.
    const QSize need(qMax(1, qRound(t.rect.width() * px)), qMax(1, qRound(t.rect.height() * px)));
    // The same picture printed at another size needs its own reduction.
    const ScaledKey key{t.image.cacheKey(), (qint64(need.width()) << 32) | need.height()};
    // Keyed by the image's cache key plus the packed width and height, so each picture is reduced
    // to each size once.
    auto it = m_scaled.constFind(key);
    if (it == m_scaled.constEnd()) {
        QImage image = t.image;
        // Images are only reduced, never enlarged. If either side is larger than needed, both are
        // rescaled to exactly the target, ignoring the aspect ratio.
        if (image.width() > need.width() || image.height() > need.height())
            image = image.scaled(need, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = m_scaled.insert(key, image);
    }
    painter.drawImage(rect, it.value());
}

} // namespace corvelle::reports::engine
