#pragma once
// The report's bands one under another at true scale, each under a caption strip, with a
// half-millimetre grid: components are selected (click, rubber band, Shift/Ctrl), moved and
// resized with the mouse or the arrow keys, added from the palette by click or drag.
#include "reports/engine/Band.h"

#include <QWidget>
#include <optional>

namespace corvelle::reports::designer {

class DesignDocument;

// What the palette drags carry: the component kind's name.
inline constexpr char kComponentMime[] = "application/x-corvelle-component";

class DesignCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(DesignDocument &document, QWidget *parent = nullptr);

    int zoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent);
    double pixelsPerMm() const;

    // The next click in a band adds a component of this kind there; empty: no kind armed.
    void armKind(std::optional<engine::ComponentKind> kind);
    std::optional<engine::ComponentKind> armedKind() const { return m_armed; }

    // Geometry for rulers and tests: where a band's area is, and where a point given in a
    // band's millimetres lands on the canvas.
    QRect bandArea(int bandIndex) const;
    QRect bandCaption(int bandIndex) const;
    QPoint pointAt(int bandIndex, QPointF mm) const;
    QRect componentRect(const QString &name) const;
    // The band under a canvas point (its caption included) and the point in its millimetres.
    int bandAt(QPoint p, QPointF *mm = nullptr) const;

    QSize sizeHint() const override;

signals:
    void pointerMoved(int bandIndex, QPointF mm);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, Rubber };
    // Where each band stands on the canvas; made again when the layout or the zoom changes,
    // not at every paint (a drag repaints at every mouse move).
    struct Strip {
        engine::Band *band = nullptr;
        QRect caption;
        QRect area;
    };
    int bandWidthPx() const;
    // A component's rectangle within a band's area.
    QRect rectIn(const QRect &area, const engine::Component &c) const;
    QString hitComponent(int bandIndex, QPoint p) const;
    bool onResizeHandle(QPoint p) const;
    void paintComponent(QPainter &painter, const engine::Component &c, const QRect &r) const;
    void relayout();

    DesignDocument &m_doc;
    std::vector<Strip> m_strips;
    int m_zoom = 100;
    std::optional<engine::ComponentKind> m_armed;
    Drag m_drag = Drag::None;
    QPoint m_pressAt;
    int m_pressBand = -1;
    QList<std::pair<QString, QRectF>> m_startGeometry;
    QRect m_rubber;
};

} // namespace corvelle::reports::designer
