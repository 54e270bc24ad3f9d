/*
 * Stores the five fixed bands of a report body in separate slots, with groups in a vector. It
 * lists every band in print order, with group headers nested outside the detail band and group
 * footers inside it.
 */
#include "reports/engine/ReportBody.h"

namespace corvelle::reports::engine {

// Group and page kinds return null; their bands live in groups or in the report.
Band *ReportBody::band(BandKind kind) const
{
    switch (kind) {
    case BandKind::Title: return m_title.get();
    case BandKind::ColumnHeader: return m_columnHeader.get();
    case BandKind::Detail: return m_detail.get();
    case BandKind::ColumnFooter: return m_columnFooter.get();
    case BandKind::Summary: return m_summary.get();
    default: return nullptr;
    }
}

void ReportBody::setBand(BandKind kind, std::unique_ptr<Band> band)
{
    switch (kind) {
    case BandKind::Title: m_title = std::move(band); break;
    case BandKind::ColumnHeader: m_columnHeader = std::move(band); break;
    case BandKind::Detail: m_detail = std::move(band); break;
    case BandKind::ColumnFooter: m_columnFooter = std::move(band); break;
    case BandKind::Summary: m_summary = std::move(band); break;
    default: break;
    }
}

// Returns null when the kind is not one of the five slots; the band just made is then destroyed
// inside setBand. The check compares pointers so that no per-kind list is needed here.
Band *ReportBody::setBand(BandKind kind, double heightMm, const QString &name)
{
    auto b = std::make_unique<Band>(kind, heightMm);
    b->setName(name);
    Band *raw = b.get();
    setBand(kind, std::move(b));
    return band(kind) == raw ? raw : nullptr;
}

// Both bands are always created, even with zero height. The returned reference is valid only until
// the next addGroup, because push_back may reallocate the vector.
Group &ReportBody::addGroup(const QString &field, double headerMm, double footerMm)
{
    Group g;
    g.field = field;
    g.header = std::make_unique<Band>(BandKind::GroupHeader, headerMm);
    g.footer = std::make_unique<Band>(BandKind::GroupFooter, footerMm);
    m_groups.push_back(std::move(g));
    return m_groups.back();
}

// With groups [region, city] this yields: title, column header, region header, city header,
// detail, city footer, region footer, column footer, summary. Null slots, including groups' null
// bands, are skipped.
std::vector<Band *> ReportBody::bands() const
{
    std::vector<Band *> out;
    auto push = [&out](Band *b) {
        if (b)
            out.push_back(b);
    };
    push(m_title.get());
    push(m_columnHeader.get());
    for (const Group &g : m_groups)
        push(g.header.get());
    push(m_detail.get());
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        push(it->footer.get());
    push(m_columnFooter.get());
    push(m_summary.get());
    return out;
}

} // namespace corvelle::reports::engine
