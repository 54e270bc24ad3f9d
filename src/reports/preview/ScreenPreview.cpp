/*
 * Builds a standalone window that shows a finished report document. It has a row of auto-raised
 * tool buttons above a viewer that holds the pages. The zoom and page buttons call the viewer
 * directly. Print goes through printClick, which passes the viewer's document and a copy of the
 * report's settings to the printer output, so printing never needs the report again. showOnScreen
 * sets printDialog after construction and before show, so the dialog is in place before any print
 * click can happen.
 */
#include "reports/preview/ScreenPreview.h"

#include "reports/engine/Report.h"
#include "platform/MessageService.h"
#include "reports/engine/PrinterOutput.h"
#include "reports/engine/viewer/ReportViewer.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvelle::reports {

using engine::ZoomSetting;

ScreenPreview::ScreenPreview(const engine::Report &report, engine::Document document,
                             platform::MessageService &messages, QWidget *parent)
    : QWidget(parent, Qt::Window), m_settings(report.settings()), m_messages(messages)
{
    // A report named X gives the object name XPreview.
    setObjectName(report.name() + QStringLiteral("Preview"));
    const QString title = report.settings().documentName;
    // An empty document name falls back to the report's own name.
    setWindowTitle(title.isEmpty() ? report.name() : title);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    // Each call appends its button to the bar, so the order of the calls below is the
    // left-to-right order of the toolbar.
    const auto button = [this, bar](const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    print = button(QStringLiteral("Imprimir"), QStringLiteral("Print Report"));
    wholePage = button(QStringLiteral("Página inteira"), QStringLiteral("Whole Page"));
    pageWidth = button(QStringLiteral("Largura"), QStringLiteral("Page Width"));
    first = button(QStringLiteral("|<"), QStringLiteral("First Page"));
    prior = button(QStringLiteral("<"), QStringLiteral("Prior Page"));
    next = button(QStringLiteral(">"), QStringLiteral("Next Page"));
    last = button(QStringLiteral(">|"), QStringLiteral("Last Page"));
    // The stretch after the last button keeps the buttons packed to the left.
    bar->addStretch(1);

    viewer = new engine::ReportViewer(this);
    // The document is moved into the viewer, and printClick reads it back through
    // viewer->document(), so the pages exist in one place only.
    viewer->setDocument(std::move(document));
    // The viewer is the context object, so these connections go away with the viewer.
    connect(wholePage, &QToolButton::clicked, viewer, [this] { viewer->setZoomSetting(ZoomSetting::WholePage); });
    connect(pageWidth, &QToolButton::clicked, viewer, [this] { viewer->setZoomSetting(ZoomSetting::PageWidth); });
    connect(print, &QToolButton::clicked, this, &ScreenPreview::printClick);
    connect(first, &QToolButton::clicked, viewer, &engine::ReportViewer::firstPage);
    connect(prior, &QToolButton::clicked, viewer, &engine::ReportViewer::priorPage);
    connect(next, &QToolButton::clicked, viewer, &engine::ReportViewer::nextPage);
    connect(last, &QToolButton::clicked, viewer, &engine::ReportViewer::lastPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(viewer, 1);
    resize(640, 720);

    // The window is maximized at page width only when the report's preview-create event names
    // exactly this handler; any other name, or none, keeps the 640×720 size and the viewer's
    // current zoom.
    if (report.handlerFor(engine::events::PreviewFormCreate) == QString::fromUtf16(kLoteRepPreviewFormCreate))
        LoteRepPreviewFormCreate();
}

void ScreenPreview::LoteRepPreviewFormCreate()
{
    setWindowState(Qt::WindowMaximized);
    viewer->setZoomSetting(ZoomSetting::PageWidth);
}

void ScreenPreview::printClick()
{
    QString error;
    // A message box appears only when printing fails with a message; a false result with an empty
    // error shows nothing.
    if (!engine::printPages(viewer->document(), m_settings, printDialog, &error) && !error.isEmpty())
        m_messages.error(QStringLiteral("Erro"), error);
}

ScreenPreview *showOnScreen(const engine::Report &report, engine::Document document,
                            platform::MessageService &messages, QWidget *parent,
                            std::function<bool(QPrinter &)> printDialog)
{
    auto *window = new ScreenPreview(report, std::move(document), messages, parent);
    window->printDialog = std::move(printDialog);
    // The window deletes itself on close, so callers must not use the returned pointer after the
    // window is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace corvelle::reports
