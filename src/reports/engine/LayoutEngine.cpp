/*
 * Runs a report's layout from start to end. startReport opens the used pipelines and raises
 * before-print. layoutStartedReport then lays the report out in one or two passes that share one
 * picture and rich-text cache, keeps the last pass's pages, fills in page totals and raises
 * after-print. Each pass gets its own context, layouter and paginator, and the page count of a
 * pass is handed to the next as its known count.
 */
#include "reports/engine/LayoutEngine.h"

#include "reports/engine/BandLayouter.h"
#include "reports/engine/BodyRunner.h"
#include "reports/engine/LayoutContext.h"
#include "reports/engine/Paginator.h"
#include "reports/engine/Pipeline.h"
#include "reports/engine/PipelineError.h"
#include "reports/engine/PipelineRegistry.h"
#include "reports/engine/Report.h"

#include <QSet>

namespace corvelle::reports::engine {

namespace {
// The pipelines a layout prints from are opened before it starts, as the data side expects.
// Before the report's before-print event a pipeline whose source is not there yet (a file its
// handler writes) may stay closed: the layout opens it again, and then its error counts.
void openUsedPipelines(Report &report, LayoutContext &ctx, bool beforeHandlers)
{
    // Names come from the main body and its groups, every component's binding, and any body a
    // component holds with its groups.
    QStringList names;
    names << report.body().pipeline();
    for (const Group &g : report.body().groups())
        names << g.pipeline;
    for (Component *c : report.allComponents()) {
        names << c->binding().pipeline;
        if (ReportBody *b = c->body()) {
            names << b->pipeline();
            for (const Group &g : b->groups())
                names << g.pipeline;
        }
    }
    QSet<QString> seen;
    // Names are compared lower-cased, so the first spelling met is the one opened and the others
    // are skipped.
    for (const QString &n : names)
        if (!n.isEmpty() && !seen.contains(n.toLower())) {
            seen.insert(n.toLower());
            try {
                ctx.usePipeline(n);
            } catch (const PipelineError &) {
                // Before before-print, a pipeline that fails to open is left closed; the pass
                // opens it again and lets its error through.
                if (!beforeHandlers)
                    throw;
            }
        }
}

void fillPageCounts(Document &doc)
{
    // Every text tied to a page variable gets "%2" replaced by the final number of pages.
    const QString total = QString::number(doc.pages.size());
    for (Page &page : doc.pages)
        for (Primitive &p : page.items)
            if (auto t = std::get_if<TextItem>(&p); t && t->variable != PageVariable::None)
                t->text.replace(QLatin1String("%2"), total);
}
} // namespace

QStringList startReport(Report &report, const LayoutEnvironment &env)
{
    // Pass 0, with no known page count and a cache of its own; only its warnings outlive it.
    LayoutContext ctx(report, env, 0, 0);
    openUsedPipelines(report, ctx, true);
    ctx.raise(report, events::BeforePrint);
    return ctx.warnings();
}

Document layoutReport(Report &report, const LayoutEnvironment &env)
{
    const QStringList warnings = startReport(report, env);
    return layoutStartedReport(report, env, warnings);
}

Document layoutStartedReport(Report &report, const LayoutEnvironment &env, const QStringList &startWarnings)
{
    Document doc;
    doc.name = report.settings().documentName;
    doc.pageSizeMm = report.settings().pageSizeMm();
    // A setting of 0 runs one pass; 3 or more runs two.
    const int passes = std::clamp(report.settings().passes, 1, 2);
    QStringList warnings = startWarnings;
    int knownCount = 0;
    LayoutCache cache;
    for (int pass = 1; pass <= passes; ++pass) {
        LayoutContext ctx(report, env, pass, knownCount, &cache);
        BandLayouter layouter(ctx);
        Paginator paginator(ctx, layouter);
        // Events raised during this pass are given the paginator as their probe.
        ctx.setProbe(&paginator);
        try {
            // Before-print handlers may have attached sub-reports to other pipelines.
            openUsedPipelines(report, ctx, false);
            BodyRunner runner(ctx, layouter);
            runner.run(report.body(), report.settings().printableWidthMm(), paginator, true);
            paginator.finish();
        } catch (const LayoutCancelled &) {
            // The pages made before cancelling are still taken below, and no further pass or
            // after-print follows.
            doc.cancelled = true;
        }
        doc.pages = paginator.takePages();
        // Each pass replaces the pages, so the document keeps only the last pass's pages, and the
        // next pass learns their count.
        knownCount = int(doc.pages.size());
        for (const QString &w : ctx.warnings())
            if (!warnings.contains(w))
                warnings << w;
        if (doc.cancelled)
            break;
    }
    fillPageCounts(doc);
    doc.warnings = warnings;
    if (!doc.cancelled) {
        // A fresh context with the final known page count and its own cache.
        LayoutContext ctx(report, env, passes, knownCount);
        ctx.raise(report, events::AfterPrint);
    }
    return doc;
}

} // namespace corvelle::reports::engine
