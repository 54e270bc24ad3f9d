/*
 * Runs a report body over its data pipeline and passes each printed band to a sink. run prints the
 * title, then the column header for a nested body. It walks the records, emitting group footers
 * and headers whenever a group value changes, and prints the detail either whole or as cells
 * packed into column rows. It ends with the column footer and the summary. Each band goes through
 * generate, which checks for cancellation and lets the sink prepare before layout. FragmentSink
 * stacks bands into one fragment and keeps it registered as pending while it lives.
 */
#include "reports/engine/BodyRunner.h"

#include "reports/engine/Band.h"
#include "reports/engine/BandLayouter.h"
#include "reports/engine/LayoutContext.h"
#include "reports/engine/Pipeline.h"
#include "reports/engine/ReportBody.h"

namespace corvelle::reports::engine {

FragmentSink::FragmentSink(LayoutContext &ctx) : m_ctx(ctx)
{
    // Paired with the single withdrawal in the destructor.
    m_ctx.addPending(&m_fragment, m_ctx.generationOffset());
}

FragmentSink::~FragmentSink()
{
    m_ctx.withdrawPending(1);
}

void FragmentSink::emitBand(Band &, const Fragment &fragment)
{
    // A pending page-break request is consumed and becomes a forced break at the current bottom.
    if (m_ctx.takePageBreakRequest())
        m_fragment.addForcedBreak(m_fragment.height());
    // Each band is stacked directly below the previous one.
    m_fragment.append(fragment, 0, m_fragment.height());
    m_fragment.setHeight(m_fragment.height() + fragment.height());
}

std::optional<Fragment> BodyRunner::generate(Band &band, double widthMm, BandSink &sink)
{
    m_ctx.checkCancel();
    sink.prepareBand();
    return m_layouter.generate(band, widthMm, sink.currentOffset());
}

void BodyRunner::printBand(Band *band, double widthMm, BandSink &sink)
{
    if (!band)
        return;
    const std::optional<Fragment> f = generate(*band, widthMm, sink);
    if (!f)
        return;
    sink.emitBand(*band, *f);
    m_ctx.raise(*band, events::AfterPrint);
}

void BodyRunner::flushRow(BandSink &sink)
{
    // Nothing is emitted while the row holds no cells.
    if (m_rowCells == 0 || !m_rowBand)
        return;
    sink.emitBand(*m_rowBand, m_row);
    m_row = Fragment();
    m_rowCells = 0;
}

void BodyRunner::run(ReportBody &body, double widthMm, BandSink &sink, bool mainReport)
{
    Pipeline *pipeline = m_ctx.usePipeline(body.pipeline());
    if (pipeline)
        pipeline->first();
    // A nested body with no records and printWhenEmpty off prints nothing. The main report still
    // prints its title and summary.
    if (pipeline && pipeline->eof() && !body.printWhenEmpty() && !mainReport)
        return;

    const std::vector<Column> columns = body.columns();
    // Even a single given column is a cell: it keeps its own left edge and width.
    const bool inCells = !columns.empty();

    printBand(body.title(), widthMm, sink);
    if (!mainReport)
        printBand(body.columnHeader(), widthMm, sink);

    auto &groups = body.groups();
    std::vector<Pipeline *> groupPipelines;
    for (const Group &g : groups) {
        // A group that names no pipeline uses the body's own pipeline.
        Pipeline *gp = g.pipeline.isEmpty() ? pipeline : m_ctx.usePipeline(g.pipeline);
        groupPipelines.push_back(gp);
    }
    auto groupValue = [&](size_t i) -> QVariant {
        Pipeline *gp = groupPipelines[i];
        return gp && !gp->eof() ? gp->value(groups[i].field) : QVariant();
    };
    auto printFooters = [&](size_t fromLevel) {
        // Footers print innermost first: with three groups and level 1, footer 2 prints and then
        // footer 1.
        for (size_t i = groups.size(); i-- > fromLevel;)
            printBand(groups[i].footer.get(), widthMm, sink);
    };

    auto printDetail = [&]() {
        Band *detail = body.detail();
        if (!detail)
            return;
        if (!inCells) {
            printBand(detail, widthMm, sink);
            return;
        }
        // A cell per record, filled left to right; a row is as high as its highest cell.
        const Column col = columns[size_t(m_rowCells)];
        const std::optional<Fragment> cell = generate(*detail, col.widthMm, sink);
        if (!cell)
            return;
        m_rowBand = detail;
        m_row.append(*cell, col.leftMm, 0);
        m_row.setHeight(std::max(m_row.height(), cell->height()));
        ++m_rowCells;
        // The cell that completes a row is printed with it before its after-print event.
        if (m_rowCells == int(columns.size()))
            flushRow(sink);
        m_ctx.raise(*detail, events::AfterPrint);
    };

    if (!pipeline) {
        printDetail();
    } else {
        std::vector<QVariant> previous(groups.size());
        bool firstRecord = true;
        while (!pipeline->eof()) {
            m_ctx.checkCancel();
            size_t level = groups.size();
            for (size_t i = 0; i < groups.size(); ++i)
                if (firstRecord || groupValue(i) != previous[i]) {
                    level = i;
                    break;
                }
            if (level < groups.size()) {
                flushRow(sink);
                if (!firstRecord) {
                    // The footers show the last record of their group.
                    printFooters(level);
                    // Unfrozen after the footers, so the headers read the new record.
                    for (Pipeline *gp : groupPipelines)
                        m_ctx.unfreeze(gp);
                }
                for (size_t i = level; i < groups.size(); ++i) {
                    // The first record never forces a page break.
                    if (groups[i].startNewPage && !firstRecord)
                        sink.pageBreak();
                    previous[i] = groupValue(i);
                    printBand(groups[i].header.get(), widthMm, sink);
                }
            } else {
                // An unchanged record unfreezes the pipelines too, so its detail reads its own
                // values.
                for (Pipeline *gp : groupPipelines)
                    m_ctx.unfreeze(gp);
            }
            printDetail();
            // Frozen after each detail, so if the next record starts a new group, the footers
            // still read this one.
            if (!groups.empty())
                for (Pipeline *gp : groupPipelines)
                    m_ctx.freeze(gp);
            pipeline->next();
            firstRecord = false;
        }
        // A partly filled row is printed before the closing footers.
        flushRow(sink);
        // Footers print only when at least one record was seen.
        if (!firstRecord)
            printFooters(0);
        for (Pipeline *gp : groupPipelines)
            m_ctx.unfreeze(gp);
    }
    // Also flushes a row left by the single detail of a body without a pipeline.
    flushRow(sink);
    if (!mainReport)
        printBand(body.columnFooter(), widthMm, sink);
    printBand(body.summary(), widthMm, sink);
}

} // namespace corvelle::reports::engine
