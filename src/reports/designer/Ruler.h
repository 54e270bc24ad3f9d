#pragma once
// A ruler in millimetres beside the design canvas: across the bands' width on top, and down
// each band (from its own top) on the left. It follows the canvas as it scrolls and zooms.
#include <QWidget>

namespace corvelle::reports::designer {

class DesignCanvas;

class Ruler final : public QWidget {
    Q_OBJECT
public:
    Ruler(Qt::Orientation orientation, DesignCanvas &canvas, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintScale(QPainter &painter, int origin, int length, double pixelsPerMm);

    Qt::Orientation m_orientation;
    DesignCanvas &m_canvas;
};

} // namespace corvelle::reports::designer
