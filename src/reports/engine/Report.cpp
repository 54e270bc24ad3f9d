/*
 * Builds a report's page bands and answers name lookups over the whole tree of bands and
 * components. Three mutually recursive helpers walk it: a band yields its components, each
 * component yields its children and then the bands of its own body (a sub-report's), and those
 * bands yield their components again. allBands and allComponents run that walk from the page
 * header, the body and the page footer. The lookups by name build a fresh list on every call and
 * search it, and replaceLayout swaps every part of the report except the template name and file.
 */
#include "reports/engine/Report.h"

namespace corvelle::reports::engine {

Report::Report() : m_body(std::make_unique<ReportBody>()) {}
Report::~Report() = default;
Report::Report(Report &&) noexcept = default;
Report &Report::operator=(Report &&) noexcept = default;

// Replaces any earlier page header; the returned pointer stays owned by the report and dies with
// the next replacement.
Band *Report::setPageHeader(double heightMm, const QString &name)
{
    m_pageHeader = std::make_unique<Band>(BandKind::PageHeader, heightMm);
    m_pageHeader->setName(name);
    return m_pageHeader.get();
}

Band *Report::setPageFooter(double heightMm, const QString &name)
{
    m_pageFooter = std::make_unique<Band>(BandKind::PageFooter, heightMm);
    m_pageFooter->setName(name);
    return m_pageFooter.get();
}

// Only the two page kinds are stored. A band of any other kind is not kept and is destroyed along
// with the argument.
void Report::setPageBand(BandKind kind, std::unique_ptr<Band> band)
{
    if (kind == BandKind::PageHeader)
        m_pageHeader = std::move(band);
    else if (kind == BandKind::PageFooter)
        m_pageFooter = std::move(band);
}

namespace {
// Declared ahead because it and collectBody call each other, through sub-report bodies.
void collectComponents(const std::vector<Component *> &components, std::vector<Component *> &out,
                       std::vector<Band *> *bands);

// A band's components and everything inside them (regions, sub-reports' bands).
void collectBand(const Band &band, std::vector<Component *> &out, std::vector<Band *> *bands)
{
    std::vector<Component *> cs;
    for (const auto &c : band.components())
        cs.push_back(c.get());
    collectComponents(cs, out, bands);
}

// Bands are appended before their components are walked, so a sub-report's bands follow the band
// holding that sub-report.
void collectBody(const ReportBody &body, std::vector<Component *> &out, std::vector<Band *> *bands)
{
    for (Band *b : body.bands()) {
        if (bands)
            bands->push_back(b);
        collectBand(*b, out, bands);
    }
}

// Walks in pre-order: the component, then its children, then its body's bands.
void collectComponents(const std::vector<Component *> &components, std::vector<Component *> &out,
                       std::vector<Band *> *bands)
{
    for (Component *c : components) {
        out.push_back(c);
        collectComponents(c->children(), out, bands);
        if (c->body())
            collectBody(*c->body(), out, bands);
    }
}
} // namespace

// The order is page header, the body's bands (each followed by any nested sub-report bands), page
// footer, and last the sub-report bands found inside the page header and footer. The component
// list is only a by-product here and is discarded.
std::vector<Band *> Report::allBands() const
{
    std::vector<Band *> bands;
    std::vector<Component *> components;
    if (m_pageHeader)
        bands.push_back(m_pageHeader.get());
    collectBody(*m_body, components, &bands);
    if (m_pageFooter)
        bands.push_back(m_pageFooter.get());
    for (Band *b : {m_pageHeader.get(), m_pageFooter.get()})
        if (b)
            collectBand(*b, components, &bands);
    return bands;
}

// This order differs from allBands: page header components, then page footer components, then the
// body's.
std::vector<Component *> Report::allComponents() const
{
    std::vector<Component *> out;
    for (Band *b : {m_pageHeader.get(), m_pageFooter.get()})
        if (b)
            collectBand(*b, out, nullptr);
    collectBody(*m_body, out, nullptr);
    return out;
}

// The first pass matches component names only, and the second accepts user names. So a component
// whose name is "Total" wins over an earlier one whose user name is "Total".
Component *Report::component(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    const auto all = allComponents();
    for (Component *c : all)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    for (Component *c : all)
        if (c->isNamed(name))
            return c;
    return nullptr;
}

Band *Report::band(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (Band *b : allBands())
        if (b->isNamed(name))
            return b;
    return nullptr;
}

// An empty name or the report's own name yields the report itself. Components are searched before
// bands, so a band and a component with the same name resolve to the component.
ReportObject *Report::object(const QString &name)
{
    if (name.isEmpty() || isNamed(name))
        return this;
    if (Component *c = component(name))
        return c;
    return band(name);
}

// The move assignment carries over everything, template fields included. Those are saved first and
// written back afterwards.
void Report::replaceLayout(Report &&other)
{
    const QString templateName = m_templateName;
    const QString templateFile = m_templateFile;
    *this = std::move(other);
    m_templateName = templateName;
    m_templateFile = templateFile;
}

} // namespace corvelle::reports::engine
