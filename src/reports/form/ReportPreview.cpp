/*
 * Keeps the zoom choice as given and rebuilds the preview's pages from the current report, raising
 * the status change once before and once after the new layout.
 */
#include "reports/form/ReportPreview.h"

#include "reports/engine/LayoutEngine.h"
#include "reports/engine/Report.h"

namespace corvelle::reports {

void ReportPreview::setZoom(ZoomMode mode, int percentage)
{
    m_zoomMode = mode;
    m_zoomPercentage = percentage;
}

void ReportPreview::regenerate(const engine::LayoutEnvironment &env)
{
    if (!m_report)
        return;
    struct BusyGuard {
        bool &busy;
        explicit BusyGuard(bool &b) : busy(b) { busy = true; }
        ~BusyGuard() { busy = false; }
    } guard(m_busy);
    // Clearing first means a layout that throws leaves no stale pages, and the first status change
    // sees an empty document; the guard still resets busy on the way out.
    m_document = {};
    if (onStatusChange)
        onStatusChange();
    m_document = engine::layoutReport(*m_report, env);
    m_page = 0;
    if (onStatusChange)
        onStatusChange();
}

} // namespace corvelle::reports
