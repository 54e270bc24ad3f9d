/*
 * Places the main report's bands on pages, tracking a cursor, the body limit above the column
 * footer and the footer's top. Pages open lazily: prepareBand or emitBand opens one through
 * startPage, which draws the page and column headers, and finishPage draws the column and page
 * footers. Handlers probe pageNumber and spaceLeftMm while a band is generated, and landing()
 * answers by predicting where the pending content falls. finish must be called last, to close or
 * drop the final page.
 */
#include "reports/engine/Paginator.h"

#include "reports/engine/Band.h"
#include "reports/engine/BandLayouter.h"
#include "reports/engine/LayoutContext.h"
#include "reports/engine/PageFlow.h"
#include "reports/engine/Units.h"

namespace corvelle::reports::engine {

namespace {
constexpr int kPageLimit = 100000;

// The room a page band keeps; a negative height would let the body run past the page.
double roomOf(const Band *band)
{
    return band ? std::max(0.0, band->heightMm()) : 0.0;
}
} // namespace

Paginator::Paginator(LayoutContext &ctx, BandLayouter &layouter) : m_ctx(ctx), m_layouter(layouter) {}

int Paginator::pageCount() const { return m_ctx.knownPageCount(); }
int Paginator::pass() const { return m_ctx.pass(); }

void Paginator::giveUpPage() { m_ctx.requestPageBreak(); }

// Goes through landing() so a handler sees the page the band will print on, which can be past the
// open one.
int Paginator::pageNumber() const { return landing().page; }

double Paginator::spaceLeftMm() const { return m_limit - landing().y; }

Landing Paginator::landing() const
{
    const double y = m_ctx.generationOffset();
    // Page bands stay on their page.
    if (m_inPageBand || !m_pageOpen)
        return {m_pageNumber, y};
    // The body band being generated starts at the cursor; what it holds so far is cut over
    // the pages as emitBand will cut it, and a page a handler gave up comes before y.
    Fragment ahead;
    // Only the shape of each pending fragment is copied: each atom keeps top, bottom, free and
    // breaks with its last member emptied, the forced breaks are kept, and all is shifted by its
    // top relative to the cursor.
    for (const LayoutContext::PendingContent &p : m_ctx.pending()) {
        Fragment shape;
        for (const Atom &a : p.fragment->atoms()) {
            Atom bare{a.top, a.bottom, a.free, a.breaks, {}};
            shape.addAtom(std::move(bare));
        }
        for (double f : p.fragment->forcedBreaks())
            shape.addForcedBreak(f);
        ahead.append(shape, 0, p.top - m_cursor);
    }
    const double target = std::max(0.0, y - m_cursor);
    // A page given up through giveUpPage becomes a forced break at that offset, so the landing
    // moves to the following page.
    if (m_ctx.pageBreakRequested())
        ahead.addForcedBreak(target);
    return landingOf(ahead, target, PageFrame{m_pageNumber, m_cursor, m_limit, m_bodyTop, m_pageHasBody});
}

Fragment Paginator::generate(Band &band, double pageY, bool *visible)
{
    // Sets m_inPageBand for the call and clears it on exit, even by exception, so landing()
    // reports the open page while a header or footer is generated.
    struct PageBand {
        bool &flag;
        explicit PageBand(bool &f) : flag(f) { flag = true; }
        ~PageBand() { flag = false; }
    } inPageBand(m_inPageBand);
    std::optional<Fragment> f = m_layouter.generate(band, m_ctx.report().settings().printableWidthMm(), pageY);
    *visible = f.has_value();
    return f ? std::move(*f) : Fragment();
}

void Paginator::startPage()
{
    m_ctx.checkCancel();
    if (m_pageNumber >= kPageLimit)
        throw LayoutCancelled{};
    const Report &report = m_ctx.report();
    const ReportSettings &s = report.settings();
    // place always writes into m_pages.back(), so the page is pushed before any header is drawn.
    m_pages.push_back(Page{s.pageSizeMm(), {}});
    ++m_pageNumber;
    m_pageOpen = true;
    m_pageHasBody = false;
    m_pageStartedAhead = false;
    if (m_ctx.env().progress) {
        // Passes are clamped to 1 or 2; earlier passes report one status text and the final pass
        // the other.
        const int passes = std::clamp(s.passes, 1, 2);
        LayoutProgress p;
        p.pass = m_ctx.pass();
        p.passes = passes;
        p.page = m_pageNumber;
        p.status = p.pass < passes ? QStringLiteral("Calculando página %1").arg(m_pageNumber)
                                   : QStringLiteral("Gerando página %1").arg(m_pageNumber);
        m_ctx.env().progress(p);
    }

    m_cursor = s.margins.top;
    const double pageBottom = s.pageSizeMm().height() - s.margins.bottom;
    // E.g. a 297 mm page, 10 mm bottom margin, 15 mm page footer and 5 mm column footer give
    // pageBottom 287, footer top 272 and body limit 267.
    m_footerTop = pageBottom - roomOf(report.pageFooter());
    m_limit = m_footerTop - roomOf(report.body().columnFooter());

    for (Band *band : {report.pageHeader(), report.body().columnHeader()}) {
        if (!band)
            continue;
        bool visible = false;
        Fragment f = generate(*band, m_cursor, &visible);
        if (!visible)
            continue;
        // The header never reaches into the footer's room.
        const double h = std::min(f.height(), std::max(0.0, m_limit - m_cursor - kMinimumProgressMm));
        place(f, 0, h, m_cursor);
        m_cursor += h;
        m_ctx.raise(*band, events::AfterPrint);
    }
    m_bodyTop = m_cursor;
}

void Paginator::finishPage()
{
    if (!m_pageOpen)
        return;
    const Report &report = m_ctx.report();
    if (Band *columnFooter = report.body().columnFooter()) {
        bool visible = false;
        Fragment f = generate(*columnFooter, m_limit, &visible);
        if (visible) {
            place(f, 0, roomOf(columnFooter), m_limit);
            m_ctx.raise(*columnFooter, events::AfterPrint);
        }
    }
    if (Band *footer = report.pageFooter()) {
        bool visible = false;
        Fragment f = generate(*footer, m_footerTop, &visible);
        if (visible) {
            // The footer keeps its height: its room was kept free on the page.
            place(f, 0, roomOf(footer), m_footerTop);
            m_ctx.raise(*footer, events::AfterPrint);
        }
    }
    m_pageOpen = false;
}

void Paginator::ensurePage()
{
    if (!m_pageOpen)
        startPage();
}

void Paginator::pageBreak()
{
    // A break on a page without body content is ignored, so repeated breaks give no blank pages;
    // the next ensurePage opens the new page.
    if (m_pageOpen && m_pageHasBody)
        finishPage();
}

void Paginator::prepareBand()
{
    // Opens the page before the band is generated, so handlers see its headers; it is marked ahead
    // so finish can drop it if the band turns out hidden.
    if (m_ctx.takePageBreakRequest())
        pageBreak();
    if (!m_pageOpen) {
        startPage();
        m_pageStartedAhead = true;
    }
}

void Paginator::finish()
{
    // Only a page opened ahead by prepareBand and left without body is dropped, and never the only
    // page.
    if (m_pageOpen && !m_pageHasBody && m_pageStartedAhead && m_pages.size() > 1) {
        // The bands it was started for were all hidden: the report ended on the page before.
        m_pages.pop_back();
        --m_pageNumber;
        m_pageOpen = false;
        return;
    }
    if (m_pages.empty())
        startPage();
    finishPage();
}

void Paginator::place(const Fragment &fragment, double from, double to, double pageY)
{
    const double left = m_ctx.report().settings().margins.left;
    Page &page = m_pages.back();
    for (Primitive &p : fragment.slice(from, to)) {
        // The slice's top lands at pageY and the left margin is added: slicing from 40 onto pageY
        // 30 moves a primitive at 45 up to 35.
        translatePrimitive(p, left, pageY - from);
        if (auto t = std::get_if<TextItem>(&p); t && t->variable != PageVariable::None) {
            t->text = t->pattern;
            // Only %1 is filled here, with the page number; %2 stays in the text.
            t->text.replace(QLatin1String("%1"), QString::number(m_pageNumber));
        }
        page.items.push_back(std::move(p));
    }
}

void Paginator::emitBand(Band &band, const Fragment &fragment)
{
    if (m_ctx.takePageBreakRequest())
        pageBreak();
    ensurePage();
    const bool splittable = band.isDynamic();
    const double height = fragment.height();
    double from = 0;
    while (true) {
        const double avail = m_limit - m_cursor;
        const double forced = fragment.forcedBreakIn(from, height);
        const double end = forced > 0 ? forced : height;
        // A segment that fits goes on this page; at a forced break the page is closed and the rest
        // continues on a new one.
        if (end - from <= avail + kMmEpsilon) {
            place(fragment, from, end, m_cursor);
            m_cursor += end - from;
            m_pageHasBody = true;
            if (forced <= 0)
                break;
            from = forced;
            finishPage();
            ensurePage();
            continue;
        }
        // A negative cut means nothing of the segment can go on this page, so the loop retries it
        // on a fresh page.
        const double cut = cutForPage(fragment, from, end, avail, splittable, m_pageHasBody);
        if (cut < 0) { // try again on a fresh page
            finishPage();
            ensurePage();
            continue;
        }
        place(fragment, from, cut, m_cursor);
        m_cursor += cut - from;
        m_pageHasBody = true;
        from = cut;
        if (from >= height - kMmEpsilon)
            break;
        finishPage();
        ensurePage();
    }
}

} // namespace corvelle::reports::engine
