#pragma once
// The on-screen output: shows one page of a laid-out report at a zoom, moves between pages,
// regenerates its report with a status text and a cancel, and prints what it shows.
#include "reports/engine/LayoutEnvironment.h"
#include "reports/engine/Primitives.h"

#include <QAbstractScrollArea>
#include <functional>

class QPrinter;

namespace corvelle::reports::engine {

class Report;

enum class ZoomSetting { WholePage, PageWidth, Percent100, Percentage };

class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // The report the viewer regenerates and prints; the environment is kept by value.
    void setReport(Report *report, const LayoutEnvironment &env);
    Report *report() const { return m_report; }
    // Lays the report out again and shows its first page. False when cancelled. A failed
    // layout (a pipeline that cannot open, a handler that throws) throws on to the caller;
    // the viewer is then no longer busy and still shows the pages it had.
    bool regenerate();
    // Shows pages laid out elsewhere.
    void setDocument(Document document);
    const Document &document() const { return m_document; }

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    // The percentage of the Percentage setting.
    int zoomPercentage() const { return m_percentage; }
    void setZoomPercentage(int percent); // also selects the Percentage setting
    // The zoom the current setting gives at the current size, in percent.
    int calculatedZoom() const;

    int currentPage() const { return m_page; } // from 1; 0 when there is no page
    int pageCount() const { return m_document.pageCount(); }
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int page);

    bool busy() const { return m_busy; }
    void cancel();
    QString status() const { return m_status; }

    int verticalScrollPosition() const;
    void setVerticalScrollPosition(int position);

    // Prints the pages shown to the report's printer; the dialog is shown when the report asks.
    bool print(const std::function<bool(QPrinter &)> &printDialog = {}, QString *error = nullptr);

signals:
    void pageChanged();
    void printStateChanged();
    void statusChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setStatus(const QString &status);
    void setBusy(bool busy);
    void updateScrollBars();
    QSizeF pageSizeMm() const;
    double screenPixelsPerMm() const;

    Report *m_report = nullptr;
    LayoutEnvironment m_env;
    Document m_document;
    ZoomSetting m_zoomSetting = ZoomSetting::Percentage;
    int m_percentage = 100;
    int m_page = 0;
    bool m_busy = false;
    bool m_cancelRequested = false;
    QString m_status;
};

} // namespace corvelle::reports::engine
