/*
 * Lays out bands and their components as fragments. generate wraps layoutBand with the band's
 * events and page offset. layoutBand hands its components to layoutComponents, which orders them
 * so that a follower comes after its leader. It places each one through layoutComponent and the
 * per-kind functions, sizes a dynamic band, and then places the bottom-anchored components.
 * Regions recurse into layoutComponents with their own origin, and subreports run a nested
 * BodyRunner into a FragmentSink. Every component is laid out with the context's offset pushed to
 * its position.
 */
#include "reports/engine/BandLayouter.h"

#include "reports/engine/Band.h"
#include "reports/engine/BarCode.h"
#include "reports/engine/BodyRunner.h"
#include "reports/engine/LayoutContext.h"
#include "reports/engine/ReportBody.h"
#include "reports/engine/TextMeasurer.h"
#include "reports/engine/Units.h"
#include "reports/engine/ValueFormat.h"

#include <QHash>
#include <QSet>
#include <QTextDocument>
#include <algorithm>
#include <functional>

namespace corvelle::reports::engine {

std::optional<Fragment> BandLayouter::generate(Band &band, double widthMm, double pageY)
{
    // The push and pop bracket both events and the layout, so handlers and nested layouts read
    // pageY as the generation offset. The offset is popped on every path, hidden bands included.
    m_ctx.pushOffset(pageY);
    m_ctx.raise(band, events::BeforePrint);
    std::optional<Fragment> f;
    if (band.isVisible()) {
        m_ctx.raise(band, events::BeforeGenerate);
        f = layoutBand(band, widthMm);
    }
    m_ctx.popOffset();
    return f;
}

Fragment BandLayouter::layoutBand(Band &band, double widthMm)
{
    std::vector<Component *> components;
    for (const auto &c : band.components())
        components.push_back(c.get());
    // A damaged layout's negative height or offset takes no room rather than pulling what
    // follows up over this band.
    Fragment f = layoutComponents(components, std::max(0.0, band.heightMm()), band.isDynamic(), widthMm);
    // The bottom offset is added after layout, so it stays empty space below the content even when
    // a dynamic band has grown.
    f.setHeight(f.height() + std::max(0.0, band.bottomOffsetMm()));
    return f;
}

namespace {
// Design order, except that a component comes after the one it follows.
std::vector<Component *> followOrder(const std::vector<Component *> &components)
{
    // Names are compared in lower case. When two components share a name, the later one wins.
    QHash<QString, Component *> byName;
    for (Component *c : components)
        byName.insert(c->name().toLower(), c);
    std::vector<Component *> order;
    QSet<Component *> done, visiting;
    std::function<void(Component *)> visit = [&](Component *c) {
        // The visiting set stops cycles. If A follows B and B follows A, visit(A) enters B, finds
        // A still being visited and returns, so the order is B, A.
        if (done.contains(c) || visiting.contains(c))
            return;
        visiting.insert(c);
        if (Component *p = byName.value(c->shiftRelativeTo().toLower()); p && p != c)
            visit(p);
        visiting.remove(c);
        done.insert(c);
        order.push_back(c);
    };
    for (Component *c : components)
        visit(c);
    return order;
}
} // namespace

Fragment BandLayouter::layoutComponents(const std::vector<Component *> &components, double designHeight,
                                        bool dynamic, double widthMm, QPointF origin)
{
    // Geometry is shifted by origin, so a region's children are placed relative to the region.
    auto geometryOf = [origin](const Component *c) { return c->geometry().translated(-origin); };
    struct Placed {
        double top = 0;
        double height = 0;
    };
    QHash<Component *, Placed> placed;
    QHash<QString, Component *> byName;
    for (Component *c : components)
        byName.insert(c->name().toLower(), c);

    Fragment out;
    std::vector<std::pair<Component *, Fragment>> laidOut; // in design order for drawing
    // Reserved, so that the fragments stay where the pending list points while it holds them.
    laidOut.reserve(components.size());
    // The offset at entry is the band's top on the page, so each pending fragment is registered at
    // bandTop plus its own top.
    const double bandTop = m_ctx.generationOffset();
    // The destructor withdraws whatever is still registered if the loop is left early by an
    // exception. The explicit withdraw below resets count, so entries are never withdrawn twice.
    struct PendingGuard {
        LayoutContext &ctx;
        size_t count = 0;
        ~PendingGuard() { ctx.withdrawPending(count); }
    } pending{m_ctx};
    std::vector<Component *> anchored;
    double maxFinalBottom = 0, maxDesignBottom = 0;
    bool anyPlaced = false;

    for (Component *c : followOrder(components)) {
        m_ctx.raise(*c, events::OnPrint);
        const QRectF g = geometryOf(c);
        double top = g.top();
        Component *leader = byName.value(c->shiftRelativeTo().toLower());
        // A follower keeps its design gap below its leader's final bottom. For a leader designed
        // at top 10 and height 5 (bottom 15) that grew to 12, a follower designed at top 18 lands
        // at 10 + 12 + 3 = 25. A hidden leader counts with height 0.
        if (leader && leader != c && placed.contains(leader)) {
            const Placed &p = placed[leader];
            top = p.top + p.height + (g.top() - geometryOf(leader).bottom());
        }
        if (!c->isVisible()) {
            // Hidden components are still recorded, so their followers close up over them.
            placed.insert(c, {top, 0});
            continue;
        }
        // Deferred until the band's final height is known.
        if (c->anchorBottom()) {
            anchored.push_back(c);
            continue;
        }
        // A width of zero or less runs to the band's right edge: with 190 mm and a left edge of
        // 20, that is 170 mm.
        const double w = g.width() > 0 ? g.width() : std::max(0.0, widthMm - g.left());
        m_ctx.pushOffset(top);
        Fragment f = layoutComponent(*c, w);
        m_ctx.popOffset();
        placed.insert(c, {top, f.height()});
        maxFinalBottom = std::max(maxFinalBottom, top + f.height());
        maxDesignBottom = std::max(maxDesignBottom, g.bottom());
        anyPlaced = true;
        laidOut.emplace_back(c, std::move(f));
        m_ctx.addPending(&laidOut.back().second, bandTop + top);
        ++pending.count;
    }

    // A dynamic band keeps the space its design leaves below its lowest component, grows and
    // shrinks with that component, and never ends above its content.
    double height = designHeight;
    // For a design height of 30, a lowest design bottom of 25 and a final bottom of 40, the height
    // is max(0, 45, 40) = 45. If that content shrank to a bottom of 15, the height is max(0, 20,
    // 15) = 20.
    if (dynamic && anyPlaced)
        height = std::max({0.0, designHeight + (maxFinalBottom - maxDesignBottom), maxFinalBottom});

    for (Component *c : anchored) {
        const QRectF g = geometryOf(c);
        // Keeps the design distance to the band's bottom: a component at top 26 in a 30 mm design
        // stays at 41 in a 45 mm band. Anchored components are not pending and do not affect the
        // height.
        const double top = height - (designHeight - g.top());
        const double w = g.width() > 0 ? g.width() : std::max(0.0, widthMm - g.left());
        m_ctx.pushOffset(top);
        Fragment f = layoutComponent(*c, w);
        m_ctx.popOffset();
        placed.insert(c, {top, f.height()});
        laidOut.emplace_back(c, std::move(f));
    }

    m_ctx.withdrawPending(pending.count);
    pending.count = 0;
    // Drawn in design order, so that what the designer put on top stays on top.
    std::stable_sort(laidOut.begin(), laidOut.end(), [&](const auto &a, const auto &b) {
        const auto ia = std::find(components.begin(), components.end(), a.first);
        const auto ib = std::find(components.begin(), components.end(), b.first);
        return ia < ib;
    });
    for (auto &[c, f] : laidOut) {
        const Placed &p = placed[c];
        const QRectF g = geometryOf(c);
        double dx = g.left();
        // The first item of the first atom gives the text's measured width. For a 50 mm frame and
        // 30 mm of centred text, dx grows by 10.
        if (auto t = dynamic_cast<TextComponent *>(c); t && t->autoSize() && !f.atoms().empty()) {
            // Sized to its text: centred and right-aligned texts keep their centre or right edge.
            const double textWidth = primitiveBounds(f.atoms().front().items.empty()
                                                         ? Primitive(RectItem{})
                                                         : f.atoms().front().items.front())
                                         .width();
            if (t->alignment() & Qt::AlignHCenter)
                dx += (g.width() - textWidth) / 2;
            else if (t->alignment() & Qt::AlignRight)
                dx += g.width() - textWidth;
        }
        out.append(f, dx, p.top);
    }
    out.setHeight(height);
    // A fixed band cuts off anything that extends past its height.
    if (!dynamic)
        out.clipTo(height);
    return out;
}

Fragment BandLayouter::layoutComponent(Component &c, double widthMm)
{
    // Lines and shapes take their height from the design but their width from widthMm.
    const QRectF g = c.geometry();
    switch (c.kind()) {
    case ComponentKind::Label:
    case ComponentKind::DBText:
    case ComponentKind::Memo:
    case ComponentKind::DBMemo:
    case ComponentKind::SystemVariable:
        return layoutText(static_cast<TextComponent &>(c), widthMm);
    case ComponentKind::RichText:
    case ComponentKind::DBRichText:
        return layoutRichText(static_cast<RichTextComponent &>(c), widthMm);
    case ComponentKind::Image:
    case ComponentKind::DBImage:
        return layoutImage(static_cast<ImageComponent &>(c), widthMm);
    case ComponentKind::Region:
        return layoutRegion(static_cast<RegionComponent &>(c), widthMm);
    case ComponentKind::SubReport:
        return layoutSubReport(static_cast<SubReportComponent &>(c), widthMm);
    case ComponentKind::BarCode:
        return layoutBarCode(static_cast<BarCodeComponent &>(c), widthMm);
    case ComponentKind::Line: {
        auto &l = static_cast<LineComponent &>(c);
        LineItem item;
        item.widthMm = pointsToMm(l.weightPt());
        item.color = l.color();
        const double h = g.height();
        switch (l.position()) {
        case LinePosition::Top: item.from = {0, 0}; item.to = {widthMm, 0}; break;
        case LinePosition::Bottom: item.from = {0, h}; item.to = {widthMm, h}; break;
        case LinePosition::Left: item.from = {0, 0}; item.to = {0, h}; break;
        case LinePosition::Right: item.from = {widthMm, 0}; item.to = {widthMm, h}; break;
        }
        Fragment f;
        f.addAtom({0, h, false, {}, {item}});
        f.setHeight(h);
        return f;
    }
    case ComponentKind::Shape: {
        auto &s = static_cast<ShapeComponent &>(c);
        RectItem item;
        item.rect = QRectF(0, 0, widthMm, g.height());
        item.fill = s.fill();
        item.outline = s.outline();
        item.penWidthMm = pointsToMm(s.penWidthPt());
        item.shape = s.shape() == ShapeType::Ellipse ? RectShape::Ellipse
                   : s.shape() == ShapeType::RoundRect ? RectShape::RoundRect
                                                       : RectShape::Rectangle;
        Fragment f;
        f.addAtom({0, g.height(), false, {}, {item}});
        f.setHeight(g.height());
        return f;
    }
    }
    // Any other kind gives an empty fragment.
    return {};
}

Fragment BandLayouter::layoutText(TextComponent &c, double widthMm)
{
    const QRectF g = c.geometry();
    const TextMeasurer &m = m_ctx.measurer();
    const double lineH = m.lineHeightMm(c.font());
    QString text;
    PageVariable variable = PageVariable::None;
    QString pattern;
    switch (c.kind()) {
    case ComponentKind::DBText:
    case ComponentKind::DBMemo: {
        const DataBinding b = c.binding();
        // The component's own format takes precedence over the bound field's format.
        const QString format = c.displayFormat().isEmpty() ? m_ctx.displayFormatOf(b) : c.displayFormat();
        text = formatValue(m_ctx.value(b), format);
        if (c.kind() == ComponentKind::DBMemo)
            text = rtfToPlainText(text);
        break;
    }
    case ComponentKind::SystemVariable: {
        const QString format = c.displayFormat();
        switch (c.variable()) {
        case SystemVariableKind::PageNumber: variable = PageVariable::PageNumber; pattern = QStringLiteral("%1"); break;
        case SystemVariableKind::PageCount: variable = PageVariable::PageCount; pattern = QStringLiteral("%2"); break;
        case SystemVariableKind::PageNofM:
            variable = PageVariable::PageNofM;
            // A page N-of-M without its own format uses this default pattern.
            pattern = format.isEmpty() ? QStringLiteral("Página %1 de %2") : format;
            break;
        case SystemVariableKind::PrintDate:
            text = formatValue(m_ctx.printTime().date(), format);
            break;
        case SystemVariableKind::PrintTime:
            text = formatValue(m_ctx.printTime().time(), format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
            break;
        case SystemVariableKind::PrintDateTime:
            text = formatValue(m_ctx.printTime(), format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format);
            break;
        }
        // The text becomes the pattern with three digits in place of each marker, and it is what
        // autoSize measures below.
        if (variable != PageVariable::None) {
            text = pattern;
            text.replace(QLatin1String("%1"), QLatin1String("999")).replace(QLatin1String("%2"), QLatin1String("999"));
        }
        break;
    }
    default:
        text = c.text();
        break;
    }

    Fragment f;
    // An auto-sized text is exactly as wide as its measured text, otherwise it is as wide as it
    // was given.
    const double w = c.autoSize() ? m.textWidthMm(c.font(), text) : widthMm;
    auto item = [&](const QString &line, double y, bool justify) {
        TextItem t;
        t.rect = QRectF(0, y, w, lineH);
        t.text = line;
        t.font = c.font();
        t.color = c.color();
        t.alignment = c.alignment();
        t.justify = justify;
        t.variable = variable;
        t.pattern = pattern;
        return t;
    };

    if (!c.isMultiLine()) {
        // A single-line text with no design height takes one line's height.
        const double h = g.height() > 0 ? g.height() : lineH;
        Atom a{0, h, false, {}, {}};
        if (c.background().isValid())
            a.items.push_back(RectItem{QRectF(0, 0, w, h), c.background(), {}, 0, RectShape::Rectangle});
        a.items.push_back(item(text, 0, false));
        f.addAtom(std::move(a));
        f.setHeight(h);
        return f;
    }

    std::vector<WrappedLine> lines;
    if (c.wordWrap()) {
        lines = m.wrap(c.font(), text, w);
    } else {
        // Without word wrap only the text's own line breaks start new lines.
        QString normalized = text;
        normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString &line : normalized.split(QLatin1Char('\n')))
            lines.push_back({line, true});
    }
    // Whitespace-only text has no content height, so a stretching memo shrinks to zero.
    const bool empty = text.trimmed().isEmpty();
    const double contentH = empty ? 0 : lineH * double(lines.size());
    const double h = c.stretch() ? contentH : g.height();
    if (c.background().isValid() && h > 0)
        f.addAtom({0, h, true, {}, {RectItem{QRectF(0, 0, w, h), c.background(), {}, 0, RectShape::Rectangle}}});
    Atom a{0, h, false, {}, {}};
    for (size_t i = 0; i < lines.size() && !empty; ++i) {
        const double y = lineH * double(i);
        // In a fixed memo with 4 mm lines and a height of 10, lines at y 0 and 4 fit, while y 8
        // would end at 12 and stops the loop. The epsilon absorbs rounding at the bottom.
        if (y + lineH > h + kMmEpsilon && !c.stretch())
            break; // a fixed memo shows what fits
        // The last line of each paragraph is never justified.
        a.items.push_back(item(lines[i].text, y, c.justify() && !lines[i].endsParagraph));
        // Each line's bottom is recorded as a break position.
        a.breaks.push_back(y + lineH);
    }
    // A fixed memo keeps no break positions, so it stays whole.
    if (!c.stretch())
        a.breaks.clear();
    f.addAtom(std::move(a));
    f.setHeight(h);
    return f;
}

Fragment BandLayouter::layoutRichText(RichTextComponent &c, double widthMm)
{
    QString text = c.text();
    if (c.kind() == ComponentKind::DBRichText)
        text = m_ctx.value(c.binding()).toString();
    Fragment f;
    const double designH = c.geometry().height();
    // Text that converts to nothing visible counts as empty, just as blank text does.
    if (text.trimmed().isEmpty() || rtfToPlainText(text).trimmed().isEmpty()) {
        // Nothing to show: a stretching component takes no room.
        f.setHeight(c.stretch() ? 0 : designH);
        return f;
    }
    const LaidOutRichText laidOut = m_ctx.layOutRichText(text, c.defaultFont(), widthMm);
    const std::shared_ptr<QTextDocument> &doc = laidOut.document;
    const RichTextMetrics &metrics = laidOut.metrics;
    // A stretching rich text takes the laid-out document's height, and its break positions are the
    // line bottoms above its end.
    const double h = c.stretch() ? metrics.heightMm : designH;
    RichTextItem item;
    item.rect = QRectF(0, 0, widthMm, h);
    item.document = doc;
    item.source = text;
    Atom a{0, h, false, {}, {item}};
    if (c.stretch())
        for (double b : metrics.lineBottomsMm)
            if (b < h - kMmEpsilon)
                a.breaks.push_back(b);
    f.addAtom(std::move(a));
    f.setHeight(h);
    return f;
}

Fragment BandLayouter::layoutImage(ImageComponent &c, double widthMm)
{
    const double h = c.geometry().height();
    Fragment f;
    f.setHeight(h);
    QImage image;
    QSize fullSize; // of the whole picture, when the one read is reduced
    QString key;
    // The frame size is passed to loadPicture along with the file name.
    const QSizeF frameMm(widthMm, h);
    switch (c.source()) {
    case ImageSource::Picture:
        image = c.picture();
        key = c.name();
        break;
    case ImageSource::File: {
        const Picture picture = m_ctx.loadPicture(c.fileName(), frameMm);
        image = picture.image;
        fullSize = picture.fullSize;
        key = c.fileName();
        break;
    }
    case ImageSource::FieldFileName: {
        key = m_ctx.value(c.binding()).toString();
        const Picture picture = m_ctx.loadPicture(key, frameMm);
        image = picture.image;
        fullSize = picture.fullSize;
        break;
    }
    case ImageSource::FieldBlob: {
        const QByteArray bytes = m_ctx.value(c.binding()).toByteArray();
        image = QImage::fromData(bytes);
        key = c.binding().pipeline + QLatin1Char('.') + c.binding().field;
        break;
    }
    }
    if (image.isNull() || widthMm <= 0 || h <= 0) {
        f.addAtom({0, h, false, {}, {}});
        return f;
    }
    const QRectF frame(0, 0, widthMm, h);
    // The picture's own size from its resolution (96 dpi when it states none).
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    // A reduced picture keeps the resolution the file states, so its printed size follows
    // from the whole picture's pixels.
    const QSize pixels = fullSize.isValid() ? fullSize : image.size();
    // Pixels divided by dots per metre give metres, and times 1000 gives millimetres: 378 px at
    // 3779.5 dpm is 100 mm.
    QSizeF size(pixels.width() / dpmX * 1000.0, pixels.height() / dpmY * 1000.0);
    // Stretching without aspect fills the frame. Stretching with aspect, or a picture larger than
    // the frame, scales to fit while keeping proportions, so 100×50 in an 80×80 frame becomes
    // 80×40. A smaller, unstretched picture keeps its own size.
    if (c.stretch() && !c.keepAspect())
        size = frame.size();
    else if (c.stretch() || size.width() > frame.width() || size.height() > frame.height())
        size = size.scaled(frame.size(), Qt::KeepAspectRatio);
    QPointF origin(0, 0);
    if (c.center())
        origin = QPointF((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2);
    f.addAtom({0, h, false, {}, {ImageItem{QRectF(origin, size), image, key}}});
    return f;
}

Fragment BandLayouter::layoutRegion(RegionComponent &c, double widthMm)
{
    std::vector<Component *> children = c.children();
    const double designH = c.geometry().height();
    // Children's positions are kept relative to the band; the region is their origin here.
    Fragment inner = layoutComponents(children, designH, c.stretch(), widthMm, c.geometry().topLeft());
    Fragment f;
    const double h = inner.height();
    // The background atom comes before the children, so it is drawn beneath them.
    if (c.fill().isValid() || c.outline().isValid())
        f.addAtom({0, h, true, {}, {RectItem{QRectF(0, 0, widthMm, h), c.fill(), c.outline(), pointsToMm(c.penWidthPt()),
                                            RectShape::Rectangle}}});
    f.append(inner, 0, 0);
    f.setHeight(h);
    return f;
}

Fragment BandLayouter::layoutSubReport(SubReportComponent &c, double widthMm)
{
    // The sink registers its fragment as pending at the current offset for as long as it exists.
    // The nested run is not the main report, so its column header and footer print and an empty
    // pipeline can skip it.
    FragmentSink sink(m_ctx);
    BodyRunner runner(m_ctx, *this);
    runner.run(*c.body(), widthMm, sink, false);
    // The fragment is moved out before the sink's destructor withdraws its pending entry.
    return std::move(sink.fragment());
}

Fragment BandLayouter::layoutBarCode(BarCodeComponent &c, double widthMm)
{
    const double h = c.geometry().height();
    // A bound value is formatted with no format. Otherwise the component's fixed data is used.
    const QString data = c.binding().isSet() ? formatValue(m_ctx.value(c.binding()), {}) : c.data();
    Fragment f;
    f.setHeight(h);
    QString error;
    Atom a{0, h, false, {}, {}};
    for (const QRectF &bar : code128Bars(data, QRectF(0, 0, widthMm, h), &error))
        a.items.push_back(RectItem{bar, c.color(), {}, 0, RectShape::Rectangle});
    // Empty data also reports an error, but it draws nothing without a warning. The atom is added
    // either way, so the frame keeps its height.
    if (!error.isEmpty() && !data.isEmpty())
        m_ctx.warn(QStringLiteral("Código de barras \"%1\": %2").arg(c.name(), error));
    f.addAtom(std::move(a));
    return f;
}

} // namespace corvelle::reports::engine
