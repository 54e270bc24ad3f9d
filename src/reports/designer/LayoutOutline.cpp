/*
 * Shows the design document's bands, groups and sub-reports as a tree and turns clicks on it into
 * selections on the document. Each changed signal from the document clears and rebuilds the whole
 * tree. Items therefore store only a band's index or a component's name, never pointers. A click
 * reads the stored value back and asks the document to select that band or component. Heading and
 * group items store neither, so clicking them does nothing.
 */
#include "reports/designer/LayoutOutline.h"

#include "reports/designer/DesignDocument.h"
#include "reports/designer/DesignerNames.h"
#include "reports/engine/ReportBody.h"

namespace corvelle::reports::designer {

using namespace engine;

namespace {
// ComponentRole is Qt::UserRole + 1, so the two roles never collide. An item carries at most one
// of them, which is how chosen() tells bands from sub-reports.
enum Role { BandRole = Qt::UserRole, ComponentRole };

// Adds one child per group of body. owner, when not empty, is appended in parentheses: an unnamed
// group on field X of sub-report S reads "Grupo (sem nome): X (S)".
void addGroups(QTreeWidgetItem *parent, const ReportBody &body, const QString &owner)
{
    for (const Group &g : body.groups()) {
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, QStringLiteral("Grupo %1: %2%3")
                             .arg(g.name.isEmpty() ? QStringLiteral("(sem nome)") : g.name, g.field,
                                  owner.isEmpty() ? QString() : QStringLiteral(" (") + owner + QLatin1Char(')')));
    }
}
} // namespace

LayoutOutline::LayoutOutline(DesignDocument &document, QWidget *parent) : QTreeWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("outline"));
    setHeaderLabel(QStringLiteral("Estrutura"));
    // The tree follows only changed, not selection changes, so selecting on the canvas leaves the
    // tree as it is.
    connect(&m_doc, &DesignDocument::changed, this, &LayoutOutline::rebuild);
    connect(this, &QTreeWidget::itemClicked, this, &LayoutOutline::chosen);
    rebuild();
}

void LayoutOutline::rebuild()
{
    clear();
    auto *bands = new QTreeWidgetItem(this, {QStringLiteral("Bandas")});
    const std::vector<Band *> all = m_doc.bands();
    for (size_t i = 0; i < all.size(); ++i) {
        auto *item = new QTreeWidgetItem(bands, {bandCaptionText(*all[i])});
        // The stored value is the band's position in m_doc.bands(), which chosen() hands to
        // selectBand. It holds only until the next rebuild replaces every item.
        item->setData(0, BandRole, int(i));
    }
    auto *groups = new QTreeWidgetItem(this, {QStringLiteral("Grupos")});
    addGroups(groups, m_doc.report().body(), {});
    auto *subReports = new QTreeWidgetItem(this, {QStringLiteral("Sub-relatórios")});
    // Sub-reports without a body are skipped. The groups of every other sub-report go under the
    // same Grupos heading, tagged with its name.
    for (Component *c : m_doc.report().allComponents()) {
        if (c->kind() != ComponentKind::SubReport || !c->body())
            continue;
        auto *item = new QTreeWidgetItem(subReports, {c->name() + QStringLiteral(" (") + c->body()->pipeline() + QLatin1Char(')')});
        item->setData(0, ComponentRole, c->name());
        addGroups(groups, *c->body(), c->name());
    }
    expandAll();
}

void LayoutOutline::chosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Band data is checked first. Items with neither role, such as headings and groups, fall
    // through both tests.
    if (const QVariant band = item->data(0, BandRole); band.isValid())
        m_doc.selectBand(band.toInt());
    else if (const QVariant component = item->data(0, ComponentRole); component.isValid())
        m_doc.select({component.toString()});
}

} // namespace corvelle::reports::designer
