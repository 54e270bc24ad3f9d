#pragma once
// The layout: a pure pass from a report, its data and font metrics to pages of primitives.
// With two passes the first only counts pages, so "page n of m" and handlers that ask for
// the page count see the right total; page-count texts are filled in after the last page in
// any case.
#include "reports/engine/LayoutEnvironment.h"
#include "reports/engine/Primitives.h"

namespace corvelle::reports::engine {

class Report;

// Opens the pipelines the layout uses and raises the report's before-print event, so that its
// handlers see each pipeline's current record (the first, for a pipeline just opened). A
// pipeline that cannot open yet (its file is written by a before-print handler) is left closed
// for the layout to open.
// Returns the warnings it gave (pipelines or handlers nobody registered).
QStringList startReport(Report &report, const LayoutEnvironment &env);

// Lays out a report whose before-print event startReport raised, then raises after-print.
// A cancelled run returns the pages made so far with cancelled set. Pipeline errors and
// handlers' exceptions propagate.
Document layoutStartedReport(Report &report, const LayoutEnvironment &env, const QStringList &startWarnings = {});

// startReport followed by layoutStartedReport.
Document layoutReport(Report &report, const LayoutEnvironment &env);

} // namespace corvelle::reports::engine
