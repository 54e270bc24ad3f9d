#include "reports/engine/TextMeasurer.h"

#include "reports/engine/Units.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace corvelle::reports::engine {

QPaintDevice *TextMeasurer::layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return &device;
}

std::vector<WrappedLine> TextMeasurer::wrap(const QFont &font, const QString &text, double widthMm) const
{
    std::vector<WrappedLine> lines;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString line;
        auto flush = [&] {
            lines.push_back({line, false});
            line.clear();
        };
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (textWidthMm(font, candidate) <= widthMm + kMmEpsilon) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                flush();
            // A word wider than the line is cut where it no longer fits.
            while (textWidthMm(font, word) > widthMm + kMmEpsilon && word.size() > 1) {
                int n = 1;
                while (n < word.size() && textWidthMm(font, word.left(n + 1)) <= widthMm + kMmEpsilon)
                    ++n;
                line = word.left(n);
                flush();
                word = word.mid(n);
            }
            line = word;
        }
        lines.push_back({line, true});
    }
    return lines;
}

RichTextMetrics TextMeasurer::layoutRichText(QTextDocument &document, double widthMm) const
{
    const double pxPerMm = pixelsPerMm(kLayoutDpi);
    // Each change of device, margin or width lays the whole document out again once a layout
    // exists, and a new layout lays it out at once for whatever width it finds. So the layout
    // is made with a null page (which Qt's layout does not lay out), given the device, and
    // only then the width: one layout in all, at the layout resolution.
    document.setPageSize(QSizeF(0, 0));
    if (document.documentMargin() != 0)
        document.setDocumentMargin(0);
    document.documentLayout()->setPaintDevice(layoutDevice());
    document.setTextWidth(widthMm * pxPerMm);
    RichTextMetrics m;
    auto *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF br = layout->blockBoundingRect(block);
        QTextLayout *tl = block.layout();
        if (!tl)
            continue;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            m.lineBottomsMm.push_back((br.top() + line.y() + line.height()) / pxPerMm);
        }
    }
    std::sort(m.lineBottomsMm.begin(), m.lineBottomsMm.end());
    m.heightMm = document.size().height() / pxPerMm;
    return m;
}

namespace {
QFontMetricsF metricsFor(const QFont &font, QPaintDevice *device)
{
    return QFontMetricsF(font, device);
}
} // namespace

double QtTextMeasurer::lineHeightMm(const QFont &font) const
{
    return metricsFor(font, layoutDevice()).lineSpacing() / pixelsPerMm(kLayoutDpi);
}

double QtTextMeasurer::textWidthMm(const QFont &font, const QString &text) const
{
    return metricsFor(font, layoutDevice()).horizontalAdvance(text) / pixelsPerMm(kLayoutDpi);
}

} // namespace corvelle::reports::engine
