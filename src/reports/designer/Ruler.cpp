/*
 * Paints a millimetre scale along the top or left edge of the design canvas. paintEvent finds
 * where the canvas's origin lies relative to this widget by mapping both through their common
 * window, so the scale follows scrolling. It asks the canvas for its pixels per millimetre and its
 * band rectangles, and paintScale draws the ticks. The top ruler spans the first band's width
 * once. The left ruler restarts at each band's top and shades that band's caption strip.
 */
#include "reports/designer/Ruler.h"

#include "reports/designer/DesignCanvas.h"
#include "reports/designer/DesignDocument.h"

#include <QPainter>

namespace corvelle::reports::designer {

namespace {
constexpr int kThickness = 22;
}

Ruler::Ruler(Qt::Orientation orientation, DesignCanvas &canvas, QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_canvas(canvas)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("rulerTop") : QStringLiteral("rulerLeft"));
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

QSize Ruler::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(200, kThickness) : QSize(kThickness, 200);
}

void Ruler::paintScale(QPainter &painter, int origin, int length, double pixelsPerMm)
{
    QFont small = font();
    small.setPointSize(7);
    painter.setFont(small);
    // Ticks are 10 px long at each centimetre, 6 at each half and 3 otherwise, and labels count
    // centimetres. Below 2 px per mm only every fifth millimetre is drawn, so at 1.5 px/mm the
    // ticks fall at 0, 7.5, 15 px and so on.
    for (int mm = 0; mm * pixelsPerMm <= length; ++mm) {
        const int at = origin + int(std::lround(mm * pixelsPerMm));
        const int tick = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
        if (pixelsPerMm < 2 && mm % 5 != 0)
            continue;
        if (m_orientation == Qt::Horizontal) {
            painter.drawLine(at, kThickness - tick, at, kThickness);
            if (mm % 10 == 0)
                painter.drawText(at + 2, 9, QString::number(mm / 10));
        } else {
            painter.drawLine(kThickness - tick, at, kThickness, at);
            // The label's baseline sits just above its tick, so a 0 label would land above the
            // band's top.
            if (mm % 10 == 0 && mm > 0)
                painter.drawText(1, at - 1, QString::number(mm / 10));
        }
    }
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(245, 245, 235));
    painter.setPen(QColor(90, 90, 90));
    // Where the canvas is, seen from here: it moves as its scroll area scrolls.
    const QPoint offset = m_canvas.mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    const double s = m_canvas.pixelsPerMm();
    if (m_orientation == Qt::Horizontal) {
        paintScale(painter, offset.x(), m_canvas.bandArea(0).width(), s);
        return;
    }
    painter.setClipRect(rect());
    // Bands are taken in order until bandArea gives a null rectangle.
    for (int b = 0;; ++b) {
        const QRect area = m_canvas.bandArea(b);
        if (area.isNull())
            break;
        painter.fillRect(QRect(0, offset.y() + m_canvas.bandCaption(b).top(), kThickness, m_canvas.bandCaption(b).height()),
                         QColor(225, 225, 232));
        paintScale(painter, offset.y() + area.top(), area.height(), s);
    }
}

} // namespace corvelle::reports::designer
