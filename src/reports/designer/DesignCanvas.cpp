/*
 * Draws the report's bands as stacked strips, each a caption bar over a white area scaled from
 * millimetres to pixels by the screen's DPI and the zoom. Mouse, key and drag-and-drop input
 * become edits on the DesignDocument. relayout rebuilds the strip list whenever the document
 * changes or the zoom moves, and every hit test and paint reads that list. A left press sets the
 * drag mode. Moves and resizes write geometry straight onto components during the drag, between
 * beginChange and commitChange, while a rubber band only selects on release.
 */
#include "reports/designer/DesignCanvas.h"

#include "reports/designer/DesignerNames.h"
#include "reports/designer/DesignDocument.h"
#include "reports/engine/Band.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace corvelle::reports::designer {

using namespace engine;

namespace {
constexpr int kCaptionHeight = 16;
constexpr int kGap = 4;
// Side in pixels of the resize square, centred on the bottom-right corner of each selected
// component.
constexpr int kHandle = 7;
// Keeps a zero-height band as a strip at least 4 pixels tall, so it can still be clicked.
constexpr int kMinAreaHeight = 4;

QString placeholderText(const Component &c)
{
    const DataBinding b = c.binding();
    switch (c.kind()) {
    case ComponentKind::Label:
    case ComponentKind::Memo: return static_cast<const TextComponent &>(c).text();
    case ComponentKind::DBText:
    case ComponentKind::DBMemo:
    case ComponentKind::DBRichText:
    case ComponentKind::DBImage:
        return b.isSet() ? b.pipeline + QLatin1Char('.') + b.field : QStringLiteral("(sem campo)");
    case ComponentKind::RichText: return QStringLiteral("Texto rico");
    case ComponentKind::Image: return QStringLiteral("Imagem");
    case ComponentKind::SystemVariable: return QStringLiteral("Variável do sistema");
    case ComponentKind::BarCode: return QStringLiteral("Código de barras");
    case ComponentKind::SubReport: return QStringLiteral("Sub-relatório");
    default: return {};
    }
}
} // namespace

DesignCanvas::DesignCanvas(DesignDocument &document, QWidget *parent) : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("designCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    // Any document change rebuilds the strips, while a selection change only repaints, since no
    // geometry moved.
    connect(&m_doc, &DesignDocument::changed, this, &DesignCanvas::relayout);
    connect(&m_doc, &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    // Strips are built at once so the size hint and hit tests work before the first change signal.
    relayout();
}

double DesignCanvas::pixelsPerMm() const
{
    // logicalDpiX / 25.4 is pixels per millimetre at 100 %; e.g. 96 dpi at zoom 150 gives 96 /
    // 25.4 × 1.5 ≈ 5.67.
    return logicalDpiX() / 25.4 * m_zoom / 100.0;
}

void DesignCanvas::setZoomPercent(int percent)
{
    // Values out of range are clamped, so 10 becomes 25 and 1000 becomes 400.
    m_zoom = std::clamp(percent, 25, 400);
    relayout();
}

void DesignCanvas::armKind(std::optional<ComponentKind> kind)
{
    m_armed = kind;
    setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
}

void DesignCanvas::relayout()
{
    m_strips.clear();
    int y = 0;
    const int width = bandWidthPx();
    for (Band *band : m_doc.bands()) {
        // Rounds the band height to whole pixels, never below kMinAreaHeight; e.g. 20 mm at 96 dpi
        // and 100 % gives 75.6, which becomes 76 px.
        const int areaHeight = std::max(kMinAreaHeight, int(std::lround(band->heightMm() * pixelsPerMm())));
        m_strips.push_back({band, QRect(0, y, width, kCaptionHeight), QRect(0, y + kCaptionHeight, width, areaHeight)});
        // Each strip advances y by caption, area and a 4-pixel gap; the gap lies in no rect, but
        // bandAt counts it toward the strip above.
        y += kCaptionHeight + areaHeight + kGap;
    }
    resize(sizeHint());
    updateGeometry();
    update();
}

int DesignCanvas::bandWidthPx() const
{
    return int(std::lround(m_doc.report().settings().printableWidthMm() * pixelsPerMm()));
}

QSize DesignCanvas::sizeHint() const
{
    // QRect::bottom() is inclusive, hence the +1 before adding the trailing gap; with no bands the
    // height falls back to 100 px.
    const int height = m_strips.empty() ? 100 : m_strips.back().area.bottom() + 1 + kGap;
    return {bandWidthPx() + 1, height};
}

QRect DesignCanvas::bandArea(int bandIndex) const
{
    // An out-of-range index gives an empty rect, and pointAt then measures from (0,0).
    return bandIndex >= 0 && bandIndex < int(m_strips.size()) ? m_strips[size_t(bandIndex)].area : QRect();
}

QRect DesignCanvas::bandCaption(int bandIndex) const
{
    return bandIndex >= 0 && bandIndex < int(m_strips.size()) ? m_strips[size_t(bandIndex)].caption : QRect();
}

QPoint DesignCanvas::pointAt(int bandIndex, QPointF mm) const
{
    const QRect area = bandArea(bandIndex);
    return area.topLeft() + QPoint(int(std::lround(mm.x() * pixelsPerMm())), int(std::lround(mm.y() * pixelsPerMm())));
}

QRect DesignCanvas::rectIn(const QRect &area, const Component &c) const
{
    const QRectF g = c.geometry();
    const double s = pixelsPerMm();
    // Width and height are at least one pixel, so a zero-size component still gets a rect that can
    // be painted and hit.
    return QRectF(area.left() + g.left() * s, area.top() + g.top() * s, std::max(1.0, g.width() * s),
                  std::max(1.0, g.height() * s))
        .toRect();
}

QRect DesignCanvas::componentRect(const QString &name) const
{
    const int b = m_doc.bandOf(name);
    Component *c = m_doc.component(name);
    // Empty when the name is unknown or sits in no band; paintEvent skips such names.
    return b >= 0 && c ? rectIn(bandArea(b), *c) : QRect();
}

int DesignCanvas::bandAt(QPoint p, QPointF *mm) const
{
    for (size_t i = 0; i < m_strips.size(); ++i) {
        const Strip &strip = m_strips[i];
        // A point belongs to the first strip with caption top ≤ y ≤ area bottom + gap. A point on
        // the caption gets y = 0 mm, while x is not clamped and may come out negative.
        if (p.y() >= strip.caption.top() && p.y() <= strip.area.bottom() + kGap) {
            if (mm)
                *mm = QPointF((p.x() - strip.area.left()) / pixelsPerMm(),
                              std::max(0, p.y() - strip.area.top()) / pixelsPerMm());
            return int(i);
        }
    }
    return -1;
}

QString DesignCanvas::hitComponent(int bandIndex, QPoint p) const
{
    if (bandIndex < 0 || bandIndex >= int(m_strips.size()))
        return {};
    const Strip &strip = m_strips[size_t(bandIndex)];
    // The last one drawn is the one on top.
    for (auto it = strip.band->components().rbegin(); it != strip.band->components().rend(); ++it) {
        QRect r = rectIn(strip.area, **it);
        r.adjust(-2, -2, 2, 2); // lines and thin bands stay within reach
        if (r.contains(p))
            return (*it)->name();
    }
    return {};
}

bool DesignCanvas::onResizeHandle(QPoint p) const
{
    for (const QString &name : m_doc.selection()) {
        const QRect r = componentRect(name);
        // Offsetting by kHandle / 2 (3 px) centres the 7-pixel square on the corner; the handle of
        // any selected component counts.
        if (QRect(r.bottomRight() - QPoint(kHandle / 2, kHandle / 2), QSize(kHandle, kHandle)).contains(p))
            return true;
    }
    return false;
}

void DesignCanvas::paintComponent(QPainter &painter, const Component &c, const QRect &r) const
{
    const QColor ink = c.isVisible() ? QColor(40, 40, 40) : QColor(170, 170, 170);
    // Dotted frame pen for ordinary boxes; lines and shapes replace it with a solid pen in the ink
    // colour.
    painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    switch (c.kind()) {
    case ComponentKind::Line: {
        const auto &line = static_cast<const LineComponent &>(c);
        painter.setPen(QPen(ink, 1));
        switch (line.position()) {
        case LinePosition::Top: painter.drawLine(r.topLeft(), r.topRight()); break;
        case LinePosition::Bottom: painter.drawLine(r.bottomLeft(), r.bottomRight()); break;
        case LinePosition::Left: painter.drawLine(r.topLeft(), r.bottomLeft()); break;
        case LinePosition::Right: painter.drawLine(r.topRight(), r.bottomRight()); break;
        }
        return;
    }
    case ComponentKind::Shape:
        painter.setPen(QPen(ink, 1));
        if (static_cast<const ShapeComponent &>(c).shape() == ShapeType::Ellipse)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
        return;
    case ComponentKind::Region: {
        painter.drawRect(r);
        const double s = pixelsPerMm();
        // A child's geometry is relative to the region's top-left, and unlike rectIn there is no
        // one-pixel minimum here.
        for (Component *child : c.children()) {
            const QRectF g = child->geometry();
            paintComponent(painter, *child,
                           QRectF(r.left() + g.left() * s, r.top() + g.top() * s, g.width() * s, g.height() * s).toRect());
        }
        return;
    }
    default: break;
    }
    painter.drawRect(r);
    QFont font = painter.font();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Only text components supply their own font and horizontal alignment; the vertical alignment
    // is always forced to top.
    if (const auto *text = dynamic_cast<const TextComponent *>(&c)) {
        font = text->font();
        alignment = (text->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    }
    // The font scales with the zoom, with a floor of 1 point; e.g. 10 pt at 50 % draws at 5 pt.
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * m_zoom / 100.0));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(r, int(alignment) | Qt::TextWordWrap, placeholderText(c));
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(208, 208, 208));
    const double s = pixelsPerMm();
    for (size_t i = 0; i < m_strips.size(); ++i) {
        const Band *band = m_strips[i].band;
        const QRect caption = m_strips[i].caption;
        const QRect area = m_strips[i].area;
        const bool selected = m_doc.selectedBand() == int(i);
        painter.fillRect(caption, selected ? QColor(190, 210, 240) : QColor(232, 232, 240));
        painter.setPen(QColor(60, 60, 80));
        QFont captionFont = font();
        captionFont.setPointSize(8);
        painter.setFont(captionFont);
        painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaptionText(*band));
        painter.fillRect(area, band->isVisible() ? Qt::white : QColor(245, 245, 245));
        // Light lines every 5 mm; the snap itself is every half millimetre.
        painter.save();
        // The clip cuts the grid and any component that extends beyond the band's area at its
        // edge.
        painter.setClipRect(area);
        for (double mm = 5; mm * s < area.width(); mm += 5) {
            // Lines at multiples of 10 mm get a darker red channel than the 5 mm lines between
            // them.
            painter.setPen(QColor(std::fmod(mm, 10) == 0 ? 225 : 240, 235, 240));
            painter.drawLine(QPointF(area.left() + mm * s, area.top()), QPointF(area.left() + mm * s, area.bottom()));
        }
        for (double mm = 5; mm * s < area.height(); mm += 5) {
            painter.setPen(QColor(std::fmod(mm, 10) == 0 ? 225 : 240, 235, 240));
            painter.drawLine(QPointF(area.left(), area.top() + mm * s), QPointF(area.right(), area.top() + mm * s));
        }
        for (const auto &c : band->components())
            paintComponent(painter, *c, rectIn(area, *c));
        painter.restore();
    }
    painter.setBrush(Qt::NoBrush);
    // Selection frames and handles are drawn after every band is restored, so the clip no longer
    // applies and they stay on top.
    for (const QString &name : m_doc.selection()) {
        const QRect r = componentRect(name);
        if (r.isNull())
            continue;
        painter.setPen(QPen(QColor(30, 90, 200), 1));
        painter.drawRect(r.adjusted(-1, -1, 1, 1));
        painter.fillRect(QRect(r.bottomRight() - QPoint(kHandle / 2, kHandle / 2), QSize(kHandle, kHandle)),
                         QColor(30, 90, 200));
    }
    if (m_drag == Drag::Rubber && !m_rubber.isNull()) {
        painter.setPen(QPen(QColor(30, 90, 200), 1, Qt::DashLine));
        painter.drawRect(m_rubber);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    // Any button takes focus so that shortcuts reach the canvas, but only the left button goes
    // further.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    QPointF mm;
    const int b = bandAt(p, &mm);
    if (m_armed) {
        // Disarmed first, so that whoever hears of the new component sees no kind armed.
        const ComponentKind kind = *m_armed;
        armKind(std::nullopt);
        // An armed click outside every strip only disarms and adds nothing.
        if (b >= 0)
            m_doc.addComponent(kind, b, mm);
        return;
    }
    // Shift and Ctrl both mean adding to the selection.
    const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    m_pressAt = p;
    m_pressBand = b;
    m_startGeometry.clear();
    // Handles are tested before components, so a handle lying over another component still resizes
    // the selection; while a modifier is held, handles are ignored.
    if (!adding && onResizeHandle(p)) {
        m_drag = Drag::Resize;
    } else if (const QString name = hitComponent(b, p); !name.isEmpty()) {
        if (adding) {
            // Toggling ends the press with no drag and no change begun.
            m_doc.toggle(name);
            m_drag = Drag::None;
            return;
        }
        // Pressing on a component that is already selected keeps the whole selection, so all of it
        // moves together.
        if (!m_doc.selection().contains(name))
            m_doc.select({name});
        m_drag = Drag::Move;
    } else {
        // Empty space selects the band (unless adding) and starts a rubber band; outside the
        // strips no drag starts. Neither case calls beginChange.
        if (!adding && b >= 0)
            m_doc.selectBand(b);
        m_drag = b >= 0 ? Drag::Rubber : Drag::None;
        m_rubber = {};
        return;
    }
    // Start geometries are captured so each move event works from the press point instead of
    // adding up per event; commitChange on release closes what beginChange opens.
    for (Component *c : m_doc.selectedComponents())
        m_startGeometry << std::pair{c->name(), c->geometry()};
    m_doc.beginChange();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    QPointF mm;
    const int b = bandAt(p, &mm);
    // The pointer position is reported on every move, dragging or not; b is -1 outside the strips.
    emit pointerMoved(b, mm);
    if (m_drag == Drag::None)
        return;
    if (m_drag == Drag::Rubber) {
        m_rubber = QRect(m_pressAt, p).normalized();
        update();
        return;
    }
    // Offsets run from the press point, in millimetres; e.g. 19 px at about 3.78 px/mm is about
    // 5.03 mm before snapping.
    const double dx = (p.x() - m_pressAt.x()) / pixelsPerMm();
    const double dy = (p.y() - m_pressAt.y()) / pixelsPerMm();
    for (const auto &[name, start] : m_startGeometry) {
        Component *c = m_doc.component(name);
        if (!c)
            continue;
        QRectF g = start;
        if (m_drag == Drag::Move) {
            // Moves are clamped at 0 mm on the top and left only; nothing limits the right or
            // bottom.
            g.moveTo(std::max(0.0, snapToGrid(start.left() + dx)), std::max(0.0, snapToGrid(start.top() + dy)));
        } else {
            g.setWidth(std::max(kGridMm, snapToGrid(start.width() + dx)));
            // A resize keeps at least one grid step, except that a line may shrink to zero height.
            g.setHeight(std::max(c->kind() == ComponentKind::Line ? 0.0 : kGridMm, snapToGrid(start.height() + dy)));
        }
        c->setGeometry(g);
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // std::exchange clears the drag first, so anything run by commitChange finds no drag in
    // progress.
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::Move || drag == Drag::Resize) {
        m_doc.commitChange();
        return;
    }
    // A rubber band under 3 px in either direction counts as a plain click, leaving only the band
    // selection made on press.
    if (drag != Drag::Rubber || m_rubber.width() < 3 || m_rubber.height() < 3) {
        m_rubber = {};
        update();
        return;
    }
    QStringList names = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ? m_doc.selection() : QStringList{};
    // Only components of the band where the press started are collected, even if the rectangle
    // crosses into other strips.
    if (m_pressBand >= 0 && m_pressBand < int(m_strips.size())) {
        const Strip &strip = m_strips[size_t(m_pressBand)];
        for (const auto &c : strip.band->components())
            if (rectIn(strip.area, *c).intersects(m_rubber) && !names.contains(c->name()))
                names << c->name();
    }
    m_rubber = {};
    m_doc.select(names);
    update();
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    // The designer's shortcuts, for when the key reaches the canvas itself (the window not
    // being the active one, as after a list box closed).
    if (event->matches(QKeySequence::Undo)) {
        m_doc.undo();
        return;
    }
    // Ctrl+Y is accepted as redo alongside the platform's own redo sequence.
    if (event->matches(QKeySequence::Redo) || (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        m_doc.redo();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        m_doc.copySelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        m_doc.paste();
        return;
    }
    if (event->matches(QKeySequence::Delete)) {
        m_doc.deleteSelection();
        return;
    }
    // Arrows move the selection by one grid step, or by 0.1 mm with Shift; with Ctrl they resize
    // it instead.
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    const bool resize = event->modifiers() & Qt::ControlModifier;
    const double step = fine ? 0.1 : kGridMm;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Escape:
        armKind(std::nullopt);
        return;
    // Other keys go to QWidget's default handling.
    default: QWidget::keyPressEvent(event); return;
    }
    // Arrow keys do nothing when the selection is empty, while Escape above always disarms.
    if (m_doc.selection().isEmpty())
        return;
    if (resize)
        m_doc.resizeSelection(dx, dy);
    else
        m_doc.moveSelection(dx, dy);
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kComponentMime)))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    // A drag is accepted only over a strip; anywhere else it is refused.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kComponentMime)) && bandAt(event->position().toPoint()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent *event)
{
    ComponentKind kind;
    const QString name = QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(kComponentMime)));
    QPointF mm;
    const int b = bandAt(event->position().toPoint(), &mm);
    // A drop outside the strips, or with a name that maps to no component kind, is ignored and not
    // accepted.
    if (b < 0 || !componentKindFromName(name, &kind))
        return;
    // Dropping also cancels any armed kind, just as a click that adds a component does.
    armKind(std::nullopt);
    m_doc.addComponent(kind, b, mm);
    event->acceptProposedAction();
}

} // namespace corvelle::reports::designer
