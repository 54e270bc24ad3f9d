#pragma once
// The window a report printed to the screen opens (the label sheet, the batch reports, the
// blank report): its pages in a viewer of their own, with the same page and zoom buttons. Its
// creation raises the report's preview-window event, the handler named there shaping it.
#include "reports/engine/Primitives.h"
#include "reports/engine/ReportSettings.h"

#include <QWidget>
#include <functional>

class QPrinter;
class QToolButton;

namespace corvelle::platform { class MessageService; }
namespace corvelle::reports::engine { class Report; class ReportViewer; }

namespace corvelle::reports {

// The handler of the batch reports' and the label sheet's preview windows: maximized, at the
// page's width.
inline constexpr char16_t kLoteRepPreviewFormCreate[] = u"LoteRepPreviewFormCreate";

class ScreenPreview final : public QWidget {
    Q_OBJECT
public:
    ScreenPreview(const engine::Report &report, engine::Document document, platform::MessageService &messages,
                  QWidget *parent = nullptr);

    void LoteRepPreviewFormCreate();
    // Prints the pages shown to the report's printer, with the print dialog when it asks.
    void printClick();

    std::function<bool(QPrinter &)> printDialog;
    engine::ReportViewer *viewer = nullptr;
    QToolButton *print = nullptr;
    QToolButton *first = nullptr;
    QToolButton *prior = nullptr;
    QToolButton *next = nullptr;
    QToolButton *last = nullptr;
    QToolButton *pageWidth = nullptr;
    QToolButton *wholePage = nullptr;

private:
    engine::ReportSettings m_settings;
    platform::MessageService &m_messages;
};

// Opens the report's pages in a window of their own, which deletes itself when closed.
ScreenPreview *showOnScreen(const engine::Report &report, engine::Document document, platform::MessageService &messages,
                            QWidget *parent = nullptr,
                            std::function<bool(QPrinter &)> printDialog = {});

} // namespace corvelle::reports
