/*
 * A scroll-area widget that paints one page of a laid-out Document, scaled by the current zoom.
 * regenerate runs layoutReport on a copy of the stored environment. It wraps the caller's progress
 * and cancel callbacks so the viewer's status text and cancel() also take part. All page moves go
 * through gotoPage, which clamps the page number and emits pageChanged. Scroll ranges follow the
 * calculated zoom and are recomputed on resize and on zoom changes.
 */
#include "reports/engine/viewer/ReportViewer.h"

#include "reports/engine/LayoutEngine.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PipelineError.h"
#include "reports/engine/PrinterOutput.h"
#include "reports/engine/Report.h"
#include "reports/engine/Units.h"

#include <QPainter>
#include <QScrollBar>
#include <exception>

namespace corvelle::reports::engine {

namespace {
constexpr int kPageMargin = 10; // pixels around the page

// Rethrowing recovers the exception's type. A PipelineError gives its own message, another
// std::exception its what() text, and anything else a fixed text.
QString describeError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PipelineError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}
} // namespace

ReportViewer::ReportViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(Report *report, const LayoutEnvironment &env)
{
    m_report = report;
    m_env = env;
}

bool ReportViewer::regenerate()
{
    // A call while a layout is already running returns false rather than starting a second one.
    if (!m_report || m_busy)
        return false;
    // cancel() leaves the flag set after a cancelled run, so it must be cleared here or the new
    // run would stop at once.
    m_cancelRequested = false;
    setBusy(true);
    // The wrappers go into a copy, so m_env keeps only the caller's callbacks and each run wraps
    // them once.
    LayoutEnvironment env = m_env;
    const auto outerProgress = m_env.progress;
    env.progress = [this, outerProgress](const LayoutProgress &p) {
        if (outerProgress)
            outerProgress(p);
        setStatus(p.status);
    };
    const auto outerCancel = m_env.cancelRequested;
    // Either the viewer's cancel() or the caller's own callback stops the layout.
    env.cancelRequested = [this, outerCancel] { return m_cancelRequested || (outerCancel && outerCancel()); };
    Document doc;
    try {
        doc = layoutReport(*m_report, env);
    } catch (...) {
        // The caller decides what a failed layout means (a print run stops, the operator is
        // told); the viewer only stops being busy and keeps the pages it showed.
        setBusy(false);
        setStatus(QStringLiteral("Erro: %1").arg(describeError(std::current_exception())));
        // The same exception goes on to the caller after the status has been set.
        throw;
    }
    // Read before the document is moved away.
    const bool cancelled = doc.cancelled;
    // A cancelled layout's document is shown too; "Cancelado" then replaces the page status that
    // setDocument sets.
    setDocument(std::move(doc));
    setBusy(false);
    if (cancelled)
        setStatus(QStringLiteral("Cancelado"));
    return !cancelled;
}

void ReportViewer::setDocument(Document document)
{
    m_document = std::move(document);
    // Shows page 1 when there are pages. An empty document leaves page 0 and an empty status.
    m_page = m_document.pageCount() > 0 ? 1 : 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    setStatus(m_page ? QStringLiteral("Página %1 de %2").arg(m_page).arg(pageCount()) : QString());
    emit pageChanged();
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    updateScrollBars();
    viewport()->update();
}

void ReportViewer::setZoomPercentage(int percent)
{
    // Example: 0 becomes 1 and 9000 becomes 5000.
    m_percentage = std::clamp(percent, 1, 5000);
    setZoomSetting(ZoomSetting::Percentage);
}

QSizeF ReportViewer::pageSizeMm() const
{
    // With no valid page size in the document, an A4 portrait page is assumed.
    if (m_document.pageSizeMm.isValid() && !m_document.pageSizeMm.isEmpty())
        return m_document.pageSizeMm;
    return QSizeF(210, 297);
}

double ReportViewer::screenPixelsPerMm() const
{
    // Example: 96 logical dpi gives about 3.78 px/mm.
    return pixelsPerMm(logicalDpiX());
}

int ReportViewer::calculatedZoom() const
{
    const QSizeF page = pageSizeMm() * screenPixelsPerMm(); // at 100 %
    const double w = std::max(1, viewport()->width() - 2 * kPageMargin);
    const double h = std::max(1, viewport()->height() - 2 * kPageMargin);
    switch (m_zoomSetting) {
    // Example: an A4 page at 96 dpi is about 794 by 1123 px. In an 820 by 600 viewport, w is 800
    // and h is 580, so WholePage gives min(1.008, 0.517), which is 51 %, and PageWidth gives 100
    // %. The result is truncated and is at least 1.
    case ZoomSetting::WholePage: return std::max(1, int(std::min(w / page.width(), h / page.height()) * 100));
    case ZoomSetting::PageWidth: return std::max(1, int(w / page.width() * 100));
    case ZoomSetting::Percent100: return 100;
    case ZoomSetting::Percentage: return m_percentage;
    }
    return 100;
}

void ReportViewer::gotoPage(int page)
{
    if (pageCount() == 0)
        return;
    // Because of the clamp, priorPage on page 1 and nextPage on the last page return without a
    // signal.
    page = std::clamp(page, 1, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    // A newly shown page starts at its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(pageCount()));
    emit pageChanged();
}

void ReportViewer::firstPage() { gotoPage(1); }
void ReportViewer::priorPage() { gotoPage(m_page - 1); }
void ReportViewer::nextPage() { gotoPage(m_page + 1); }
void ReportViewer::lastPage() { gotoPage(pageCount()); }

void ReportViewer::cancel()
{
    // Only a running layout can be cancelled. The flag is read through the cancel callback that
    // regenerate installs.
    if (m_busy)
        m_cancelRequested = true;
}

int ReportViewer::verticalScrollPosition() const { return verticalScrollBar()->value(); }
void ReportViewer::setVerticalScrollPosition(int position) { verticalScrollBar()->setValue(position); }

void ReportViewer::setStatus(const QString &status)
{
    // Signals only on a real change.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void ReportViewer::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit printStateChanged();
}

void ReportViewer::updateScrollBars()
{
    const double scale = calculatedZoom() / 100.0 * screenPixelsPerMm();
    // The scroll range is how far the zoomed page plus its margins exceeds the viewport. It is 0
    // when the page fits.
    const QSize page = (pageSizeMm() * scale).toSize() + QSize(2 * kPageMargin, 2 * kPageMargin);
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, page.height() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    // Without a current page, only the viewport's dark background shows.
    if (m_page < 1 || m_page > pageCount())
        return;
    const double pxPerMm = calculatedZoom() / 100.0 * screenPixelsPerMm();
    const QSizeF pageSize = pageSizeMm() * pxPerMm;
    double x = kPageMargin - horizontalScrollBar()->value();
    // A page narrower than the viewport, margins included, is centred and ignores the horizontal
    // scroll.
    if (pageSize.width() + 2 * kPageMargin < viewport()->width())
        x = (viewport()->width() - pageSize.width()) / 2;
    const double y = kPageMargin - verticalScrollBar()->value();
    painter.translate(x, y);
    // A translucent shadow offset by 3 px is drawn before the white sheet.
    painter.fillRect(QRectF(QPointF(3, 3), pageSize), QColor(0, 0, 0, 80));
    painter.fillRect(QRectF(QPointF(0, 0), pageSize), Qt::white);
    // Clipping keeps page content off the margins.
    painter.setClipRect(QRectF(QPointF(0, 0), pageSize));
    PagePainter pagePainter;
    pagePainter.paint(painter, m_document.pages[size_t(m_page - 1)], pxPerMm);
}

bool ReportViewer::print(const std::function<bool(QPrinter &)> &printDialog, QString *error)
{
    if (!m_report || pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Não há páginas para imprimir");
        return false;
    }
    // The busy callback makes printing show up through printStateChanged as well.
    return printPages(m_document, m_report->settings(), printDialog, error, [this](bool busy) { setBusy(busy); });
}

} // namespace corvelle::reports::engine
