/*
 * Keeps the designed report's edit history as serialized layout snapshots. change(), or
 * beginChange/commitChange around a drag, takes a snapshot before an edit and pushes it on the
 * undo stack only if the layout afterwards differs; undo and redo move the current snapshot
 * between the stacks and rebuild the report from it. Components are found by case-insensitive name
 * through ownerOf, which returns the owning list and index so an edit can erase or replace in
 * place. Copy stores a whole snapshot plus the names, and paste parses it into a separate report
 * and moves the named components out of it.
 */
#include "reports/designer/DesignDocument.h"

#include "reports/engine/Component.h"
#include "reports/engine/ReportBody.h"
#include "reports/engine/Template.h"

#include <QRegularExpression>
#include <cmath>

namespace corvelle::reports::designer {

using namespace engine;

// Rounds to the nearest multiple of kGridMm, halves away from zero: 1.24 gives round(2.48)=2, so
// 1.0; 1.25 gives round(2.5)=3, so 1.5; -0.25 gives -0.5.
double snapToGrid(double mm)
{
    return std::round(mm / kGridMm) * kGridMm;
}

namespace {

// The whole report serialized by the template writer; byte-equal results count as an unchanged
// layout, and restore() reads this same form back.
QByteArray layoutOf(const Report &report)
{
    return templateToJson(report);
}

// The list that owns the named component, in a band or (at any depth) in a region.
ComponentList *ownerIn(ComponentList &list, const QString &name, size_t *index)
{
    // Depth-first: a match in this list wins before any region's contents are searched, and *index
    // is written only on a match. Components reached through children() or a body are not searched
    // here.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->name().compare(name, Qt::CaseInsensitive) == 0) {
            *index = i;
            return &list;
        }
        if (auto *region = dynamic_cast<RegionComponent *>(list[i].get()))
            if (ComponentList *found = ownerIn(region->components(), name, index))
                return found;
    }
    return nullptr;
}

ComponentList *ownerOf(const Report &report, const QString &name, size_t *index)
{
    // Bands are searched in allBands() order, so with duplicate names the earliest band's
    // component is the one found.
    for (Band *band : report.allBands())
        if (ComponentList *found = ownerIn(band->components(), name, index))
            return found;
    return nullptr;
}

// The component and everything it holds, for renaming a pasted copy.
void collect(Component *c, std::vector<Component *> &out)
{
    // Pre-order: the component first, then each of its children(), then every component in the
    // bands of its body, each followed recursively.
    out.push_back(c);
    for (Component *child : c->children())
        collect(child, out);
    if (ReportBody *body = c->body())
        for (Band *band : body->bands())
            for (auto &inner : band->components())
                collect(inner.get(), out);
}

QString prefixOf(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label: return QStringLiteral("Label");
    case ComponentKind::DBText: return QStringLiteral("DBText");
    case ComponentKind::Memo: return QStringLiteral("Memo");
    case ComponentKind::DBMemo: return QStringLiteral("DBMemo");
    case ComponentKind::RichText: return QStringLiteral("RichText");
    case ComponentKind::DBRichText: return QStringLiteral("DBRichText");
    case ComponentKind::Image: return QStringLiteral("Image");
    case ComponentKind::DBImage: return QStringLiteral("DBImage");
    case ComponentKind::Line: return QStringLiteral("Line");
    case ComponentKind::Shape: return QStringLiteral("Shape");
    case ComponentKind::Region: return QStringLiteral("Region");
    case ComponentKind::SubReport: return QStringLiteral("SubReport");
    case ComponentKind::SystemVariable: return QStringLiteral("SystemVariable");
    case ComponentKind::BarCode: return QStringLiteral("BarCode");
    }
    // Reached only for a value none of the cases names.
    return QStringLiteral("Component");
}

// The size a new component of a kind gets, in millimetres.
QSizeF defaultSize(ComponentKind kind)
{
    // Example: a Memo starts at 60 x 15 mm, while Label, DBText and SystemVariable fall to the
    // default 30 x 5 mm.
    switch (kind) {
    case ComponentKind::Line: return {40, 1};
    case ComponentKind::Memo:
    case ComponentKind::DBMemo:
    case ComponentKind::RichText:
    case ComponentKind::DBRichText: return {60, 15};
    case ComponentKind::Image:
    case ComponentKind::DBImage:
    case ComponentKind::Shape:
    case ComponentKind::Region: return {30, 20};
    case ComponentKind::SubReport: return {100, 10};
    case ComponentKind::BarCode: return {40, 10};
    default: return {30, 5};
    }
}

void copyLook(const TextComponent &from, TextComponent &to)
{
    // Copies identity, placement and text look; the data binding is not copied, because bindField
    // sets it right after.
    to.setName(from.name());
    // A user name equal to the component's name is stored as empty rather than as that name.
    to.setUserName(from.userName() == from.name() ? QString() : from.userName());
    to.setVisible(from.isVisible());
    for (auto it = from.eventBindings().begin(); it != from.eventBindings().end(); ++it)
        to.bindEvent(it.key(), it.value());
    to.setGeometry(from.geometry());
    to.setShiftRelativeTo(from.shiftRelativeTo());
    to.setAnchorBottom(from.anchorBottom());
    to.setText(from.text());
    to.setFont(from.font());
    to.setColor(from.color());
    to.setBackground(from.background());
    to.setAlignment(from.alignment());
    to.setWordWrap(from.wordWrap());
    to.setJustify(from.justify());
    to.setStretch(from.stretch());
    to.setAutoSize(from.autoSize());
    to.setDisplayFormat(from.displayFormat());
}

} // namespace

DesignDocument::DesignDocument(Report &report, QObject *parent) : QObject(parent), m_report(report) {}

Band *DesignDocument::band(int index) const
{
    // bands() rebuilds the list on each call; an index below 0 or past the end gives null, which
    // callers treat as "no band".
    const std::vector<Band *> all = bands();
    return index >= 0 && index < int(all.size()) ? all[size_t(index)] : nullptr;
}

int DesignDocument::bandOf(const QString &componentName) const
{
    const std::vector<Band *> all = bands();
    for (size_t i = 0; i < all.size(); ++i)
        for (const auto &c : all[i]->components())
            if (c->name().compare(componentName, Qt::CaseInsensitive) == 0)
                return int(i);
    return -1;
}

Component *DesignDocument::component(const QString &name) const
{
    size_t index = 0;
    ComponentList *list = ownerOf(m_report, name, &index);
    return list ? (*list)[index].get() : nullptr;
}

void DesignDocument::select(const QStringList &names)
{
    // An identical list, with the same names in the same order, emits nothing.
    if (names == m_selection)
        return;
    m_selection = names;
    // The selected band follows the first name only when that component sits directly in a band; a
    // name inside a region leaves the previous band selected.
    if (!names.isEmpty()) {
        const int b = bandOf(names.first());
        if (b >= 0)
            m_band = b;
    }
    emit selectionChanged();
}

void DesignDocument::toggle(const QString &name)
{
    QStringList names = m_selection;
    // removeAll drops every copy of the name, so a duplicated entry goes in one toggle.
    if (names.contains(name))
        names.removeAll(name);
    else
        names << name;
    select(names);
}

void DesignDocument::selectBand(int index)
{
    // An index with no band becomes -1; the selection is cleared and the signal is emitted even if
    // nothing was selected.
    m_band = band(index) ? index : -1;
    m_selection.clear();
    emit selectionChanged();
}

QList<Component *> DesignDocument::selectedComponents() const
{
    // Names that no longer resolve are skipped, so the list can be shorter than selection().
    QList<Component *> out;
    for (const QString &name : m_selection)
        if (Component *c = component(name))
            out << c;
    return out;
}

void DesignDocument::change(const std::function<void()> &apply)
{
    beginChange();
    apply();
    commitChange();
}

void DesignDocument::beginChange()
{
    m_pending = layoutOf(m_report);
}

void DesignDocument::commitChange()
{
    // With no beginChange pending, or one already committed, there is nothing to compare, so
    // nothing is recorded or emitted.
    if (m_pending.isEmpty())
        return;
    // exchange empties m_pending, so a second commit without a new begin returns at the check
    // above.
    const QByteArray before = std::exchange(m_pending, {});
    if (layoutOf(m_report) == before) {
        emit changed(); // a drag that came back where it started still repaints
        return;
    }
    m_undo.push_back(before);
    // A new edit makes the redo history unreachable.
    m_redo.clear();
    m_modified = true;
    // The edit may have deleted selected components, or the selected band.
    pruneSelection();
    emit changed();
}

void DesignDocument::restore(const QByteArray &json)
{
    Report layout;
    QString error;
    if (!templateFromJson(json, QStringLiteral("designer"), layout, &error))
        return; // our own snapshot: only a broken build fails here
    // The layout is swapped inside the same Report that m_report refers to, so that reference
    // stays valid.
    m_report.replaceLayout(std::move(layout));
    pruneSelection();
    m_modified = true;
    emit changed();
    emit selectionChanged();
}

void DesignDocument::undo()
{
    if (m_undo.empty())
        return;
    // The current layout goes onto the redo stack before the older one is restored, so redo can
    // return to it. Undo and redo bypass change(), so neither clears the other stack.
    m_redo.push_back(layoutOf(m_report));
    const QByteArray previous = m_undo.back();
    m_undo.pop_back();
    restore(previous);
}

void DesignDocument::redo()
{
    if (m_redo.empty())
        return;
    // Mirrors undo: the current layout goes onto the undo stack, then the newest redo snapshot is
    // restored.
    m_undo.push_back(layoutOf(m_report));
    const QByteArray next = m_redo.back();
    m_redo.pop_back();
    restore(next);
}

void DesignDocument::pruneSelection()
{
    QStringList kept;
    for (const QString &name : m_selection)
        if (component(name))
            kept << name;
    m_selection = kept;
    if (!band(m_band))
        m_band = -1;
}

QString DesignDocument::freeName(ComponentKind kind) const
{
    const QString prefix = prefixOf(kind);
    // Counts up from 1 and returns the first prefix plus number that neither a component nor a
    // band uses: with Label1 and Label2 present, a new label gets Label3.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!m_report.component(name) && !m_report.band(name))
            return name;
    }
}

Component *DesignDocument::addComponent(ComponentKind kind, int bandIndex, QPointF topLeftMm)
{
    Band *target = band(bandIndex);
    // An invalid band index adds nothing and records no change.
    if (!target)
        return nullptr;
    Component *added = nullptr;
    change([&] {
        std::unique_ptr<Component> c = createComponent(kind);
        c->setName(freeName(kind));
        const QSizeF size = defaultSize(kind);
        // The position is clamped to 0 and snapped, but the size is not: a click at (12.3, -4) mm
        // places the component at (12.5, 0) with its kind's default size.
        c->setGeometry(QRectF(QPointF(snapToGrid(qMax(0.0, topLeftMm.x())), snapToGrid(qMax(0.0, topLeftMm.y()))), size));
        // DBText and DBMemo start with empty text, SystemVariable keeps the text it was created
        // with, and the other text kinds show their own name.
        if (auto *text = dynamic_cast<TextComponent *>(c.get()); text && kind != ComponentKind::SystemVariable)
            text->setText(kind == ComponentKind::DBText || kind == ComponentKind::DBMemo ? QString() : c->name());
        added = target->add(std::move(c));
    });
    m_band = bandIndex;
    select({added->name()});
    return added;
}

void DesignDocument::deleteSelection()
{
    if (m_selection.isEmpty())
        return;
    change([&] {
        // Each name is looked up again because an erase shifts later indices; a name inside a
        // region already erased in this loop no longer resolves and is skipped.
        for (const QString &name : m_selection) {
            size_t index = 0;
            if (ComponentList *list = ownerOf(m_report, name, &index))
                list->erase(list->begin() + qsizetype(index));
        }
    });
    select({});
}

void DesignDocument::copySelection()
{
    if (m_selection.isEmpty())
        return;
    // The whole layout is stored rather than the components, so later edits to the report don't
    // change what a paste produces, and each paste parses a fresh copy.
    m_clipboard = layoutOf(m_report);
    m_clipboardNames = m_selection;
    // -1 when the first name sits inside a region rather than directly in a band.
    m_clipboardBand = bandOf(m_selection.first());
}

void DesignDocument::paste()
{
    if (m_clipboard.isEmpty())
        return;
    Report source;
    QString error;
    if (!templateFromJson(m_clipboard, QStringLiteral("clipboard"), source, &error))
        return;
    // Pastes into the selected band, or else into the band the copy came from.
    int targetIndex = m_band >= 0 ? m_band : m_clipboardBand;
    Band *target = band(targetIndex);
    if (!target)
        return;
    QStringList pasted;
    change([&] {
        for (const QString &name : m_clipboardNames) {
            size_t index = 0;
            ComponentList *list = ownerOf(source, name, &index);
            if (!list)
                continue;
            // Moved out of the parsed snapshot, which is discarded when paste returns.
            std::unique_ptr<Component> c = std::move((*list)[index]);
            list->erase(list->begin() + qsizetype(index));
            std::vector<Component *> all;
            collect(c.get(), all);
            const QRectF g = c->geometry();
            // Each copy lands 2 mm right of and below its original.
            c->setGeometry(g.translated(2, 2));
            Component *added = target->add(std::move(c));
            // Named after everything already in the report, the copies just pasted included.
            for (Component *each : all) {
                // Cleared first so the component's own copied name does not count as taken when
                // freeName looks for a number.
                each->setName(QString());
                each->setName(freeName(each->kind()));
            }
            pasted << added->name();
        }
    });
    m_band = targetIndex;
    select(pasted);
}

void DesignDocument::moveSelection(double dxMm, double dyMm)
{
    change([&] {
        for (Component *c : selectedComponents()) {
            QRectF g = c->geometry();
            // Each component is clamped at 0 on its own, so a move past the edge can change their
            // relative placement: lefts 1 and 5 moved by -2 end at 0 and 3.
            g.moveTo(qMax(0.0, g.left() + dxMm), qMax(0.0, g.top() + dyMm));
            c->setGeometry(g);
        }
    });
}

void DesignDocument::resizeSelection(double dwMm, double dhMm)
{
    change([&] {
        for (Component *c : selectedComponents()) {
            QRectF g = c->geometry();
            // Width never drops below one grid step; height may reach 0 only for a Line. For
            // example, a label 1 mm high shrunk by 2 mm stays 0.5 mm high.
            g.setWidth(qMax(kGridMm, g.width() + dwMm));
            g.setHeight(qMax(c->kind() == ComponentKind::Line ? 0.0 : kGridMm, g.height() + dhMm));
            c->setGeometry(g);
        }
    });
}

void DesignDocument::alignSelection(Edge edge)
{
    const QList<Component *> selected = selectedComponents();
    if (selected.size() < 2)
        return;
    // The first name in the selection is the reference; moveRight and moveBottom shift each
    // rectangle and keep its size.
    const QRectF first = selected.first()->geometry();
    change([&] {
        for (Component *c : selected) {
            QRectF g = c->geometry();
            switch (edge) {
            case Edge::Left: g.moveLeft(first.left()); break;
            case Edge::Top: g.moveTop(first.top()); break;
            case Edge::Right: g.moveRight(first.right()); break;
            case Edge::Bottom: g.moveBottom(first.bottom()); break;
            }
            c->setGeometry(g);
        }
    });
}

void DesignDocument::sameSize(bool width, bool height)
{
    const QList<Component *> selected = selectedComponents();
    if (selected.size() < 2)
        return;
    const QSizeF size = selected.first()->geometry().size();
    change([&] {
        for (Component *c : selected) {
            QRectF g = c->geometry();
            if (width)
                g.setWidth(size.width());
            if (height)
                g.setHeight(size.height());
            c->setGeometry(g);
        }
    });
}

void DesignDocument::bindField(const QString &componentName, const QString &pipeline, const QString &field)
{
    size_t index = 0;
    // The owning list is found before change(); taking the snapshot leaves the report as it is, so
    // the list and index still hold inside apply.
    ComponentList *list = ownerOf(m_report, componentName, &index);
    if (!list)
        return;
    change([&] {
        Component *c = (*list)[index].get();
        // Only a Label bound to a non-empty field changes kind; with an empty field the Label
        // itself gets the binding.
        if (c->kind() == ComponentKind::Label && !field.isEmpty()) {
            auto dbText = std::make_unique<TextComponent>(ComponentKind::DBText);
            copyLook(*static_cast<TextComponent *>(c), *dbText);
            (*list)[index] = std::move(dbText);
            c = (*list)[index].get();
        }
        c->setBinding({pipeline, field});
    });
}

} // namespace corvelle::reports::designer
