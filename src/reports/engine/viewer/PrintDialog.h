#pragma once
// The print dialog for printReport and ReportViewer::print, as a widget-side service.
#include <functional>

class QPrinter;
class QWidget;

namespace corvelle::reports::engine {

// Shows Qt's print dialog over parent; true when the operator chose to print.
std::function<bool(QPrinter &)> widgetPrintDialog(QWidget *parent);

} // namespace corvelle::reports::engine
