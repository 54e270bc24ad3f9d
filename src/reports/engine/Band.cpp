/*
 * Maps each band kind to the name it is stored under and back through one shared table, and lets a
 * band take ownership of its components.
 */
#include "reports/engine/Band.h"

namespace corvelle::reports::engine {

namespace {
struct KindName {
    BandKind kind;
    const char *name;
};
constexpr KindName kKinds[] = {
    {BandKind::Title, "title"},           {BandKind::PageHeader, "pageHeader"},
    {BandKind::ColumnHeader, "columnHeader"}, {BandKind::Detail, "detail"},
    {BandKind::ColumnFooter, "columnFooter"}, {BandKind::PageFooter, "pageFooter"},
    {BandKind::Summary, "summary"},       {BandKind::GroupHeader, "groupHeader"},
    {BandKind::GroupFooter, "groupFooter"},
};
} // namespace

QString bandKindName(BandKind kind)
{
    for (const auto &k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    // A kind that is not in the table gives an empty name.
    return {};
}

// Matching is exact and case-sensitive. When no name matches, *kind is left untouched and false is
// returned.
bool bandKindFromName(const QString &name, BandKind *kind)
{
    for (const auto &k : kKinds)
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

Component *Band::add(std::unique_ptr<Component> c)
{
    m_components.push_back(std::move(c));
    // Returns the raw pointer to the component the band now owns.
    return m_components.back().get();
}

} // namespace corvelle::reports::engine
