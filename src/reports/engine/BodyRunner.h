#pragma once
// Runs a report body over its pipeline: title, group headers and footers, the detail band
// once per record (in cells filled left to right when the body has columns), summary. The
// bands go to a sink: the pages for the main report, a fragment for a sub-report.
#include "reports/engine/Fragment.h"

#include <optional>

namespace corvelle::reports::engine {

class Band;
class BandLayouter;
class LayoutContext;
class ReportBody;

class BandSink {
public:
    virtual ~BandSink() = default;
    virtual void emitBand(Band &band, const Fragment &fragment) = 0;
    virtual void pageBreak() = 0;
    // Called before a band's events are raised: the sink stands where the band will print
    // (the page started, a page given up by an earlier handler left), so that handlers see
    // the page and the room the band really gets.
    virtual void prepareBand() {}
    // Where the next band starts, in the sink's own coordinates.
    virtual double currentOffset() const = 0;
};

// Collects a sub-report's bands one below the other.
class FragmentSink final : public BandSink {
public:
    // What it collects is pending content of the band being generated until it is destroyed.
    explicit FragmentSink(LayoutContext &ctx);
    ~FragmentSink() override;
    FragmentSink(const FragmentSink &) = delete;
    FragmentSink &operator=(const FragmentSink &) = delete;
    void emitBand(Band &band, const Fragment &fragment) override;
    void pageBreak() override { m_fragment.addForcedBreak(m_fragment.height()); }
    double currentOffset() const override { return m_fragment.height(); }
    Fragment &fragment() { return m_fragment; }

private:
    LayoutContext &m_ctx;
    Fragment m_fragment;
};

class BodyRunner {
public:
    BodyRunner(LayoutContext &ctx, BandLayouter &layouter) : m_ctx(ctx), m_layouter(layouter) {}
    // Column headers and footers of the main report belong to its pages, not to its body.
    void run(ReportBody &body, double widthMm, BandSink &sink, bool mainReport);

private:
    // Raises the band's before-print and before-generate events and lays it out where the sink
    // stands; nothing when a handler hid it.
    std::optional<Fragment> generate(Band &band, double widthMm, BandSink &sink);
    void printBand(Band *band, double widthMm, BandSink &sink);
    void flushRow(BandSink &sink);

    LayoutContext &m_ctx;
    BandLayouter &m_layouter;
    // The row of cells being filled in a multi-column body.
    Band *m_rowBand = nullptr;
    Fragment m_row;
    int m_rowCells = 0;
};

} // namespace corvelle::reports::engine
