#pragma once
// The form's preview viewer (ppViewer1) without its window: which report it shows, at what
// zoom, and the pages of its last generation. Generating raises the status change, where the
// form stamps the report; the preview window, when there is one, shows these pages.
#include "reports/engine/LayoutEnvironment.h"
#include "reports/engine/Primitives.h"

#include <functional>

namespace corvelle::reports::engine { class Report; }

namespace corvelle::reports {

enum class ZoomMode { Percentage, WholePage, PageWidth };

class ReportPreview {
public:
    engine::Report *report() const { return m_report; }
    void setReport(engine::Report *report) { m_report = report; }

    ZoomMode zoomMode() const { return m_zoomMode; }
    int zoomPercentage() const { return m_zoomPercentage; }
    void setZoom(ZoomMode mode, int percentage = 100);

    int currentPage() const { return m_page; }
    void firstPage() { m_page = 0; }

    // True while a document is being generated (the form refuses to close then).
    bool busy() const { return m_busy; }

    // Lays the current report out for the screen. Errors reach the caller; the pages of a
    // failed generation are dropped.
    void regenerate(const engine::LayoutEnvironment &env);
    const engine::Document &document() const { return m_document; }

    std::function<void()> onStatusChange;

private:
    engine::Report *m_report = nullptr;
    ZoomMode m_zoomMode = ZoomMode::Percentage;
    int m_zoomPercentage = 100;
    int m_page = 0;
    bool m_busy = false;
    engine::Document m_document;
};

} // namespace corvelle::reports
