#pragma once
// The layout: a pure pass from a report, its data and font metrics to pages of primitives.
// With two passes the first only counts pages, so "page n of m" and handlers that ask for
// the page count see the right total; page-count texts are filled in after the last page in
// any case.
#include "reports/engine/LayoutEnvironment.h"
#include "reports/engine/Primitives.h"

namespace corvelle::reports::engine {

class Report;

// Raises the report's before-print event, lays the report out and raises after-print. A
// cancelled run returns the pages made so far with cancelled set. Pipeline errors propagate.
Document layoutReport(Report &report, const LayoutEnvironment &env);

} // namespace corvelle::reports::engine
