#pragma once
// Places the main report's bands on pages: page header at the top of every page, page footer
// at the bottom of every page and nothing over it; a band that does not fit is cut where it
// allows (a dynamic band) or moved whole to the next page (a fixed band).
#include "reports/engine/BodyRunner.h"
#include "reports/engine/Handlers.h"
#include "reports/engine/PageFlow.h"
#include "reports/engine/Primitives.h"

namespace corvelle::reports::engine {

class Paginator final : public BandSink, public LayoutProbe {
public:
    Paginator(LayoutContext &ctx, BandLayouter &layouter);

    void emitBand(Band &band, const Fragment &fragment) override;
    void pageBreak() override;
    void prepareBand() override;
    double currentOffset() const override { return m_cursor; }

    // Of the page the band being generated will really print on.
    int pageNumber() const override;
    int pageCount() const override;
    int pass() const override;
    double spaceLeftMm() const override;
    void giveUpPage() override;

    // Ends the last page (starting one if the report printed nothing).
    void finish();
    std::vector<Page> takePages() { return std::move(m_pages); }

private:
    Landing landing() const;
    void ensurePage();
    void startPage();
    void finishPage();
    void place(const Fragment &fragment, double from, double to, double pageY);
    Fragment generate(Band &band, double pageY, bool *visible);

    LayoutContext &m_ctx;
    BandLayouter &m_layouter;
    std::vector<Page> m_pages;
    int m_pageNumber = 0;
    bool m_pageOpen = false;
    // A page header, column header or footer is being generated: it stays on its page.
    bool m_inPageBand = false;
    bool m_pageHasBody = false;
    // Started for a band whose handlers then hid it: dropped if nothing else comes.
    bool m_pageStartedAhead = false;
    double m_cursor = 0;
    double m_limit = 0;
    double m_bodyTop = 0;
    double m_footerTop = 0;
};

} // namespace corvelle::reports::engine
