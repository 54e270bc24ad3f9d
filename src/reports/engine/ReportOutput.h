#pragma once
// Prints a report to its device: "PDF" writes the output file, "Printer" prints (with the
// print dialog when the report asks for it), "Screen" hands the pages to the viewer. The
// report's before-print event is raised first, before the print dialog, so that the copies
// its handlers set are the ones printed (and offered by the dialog); the dialog raises
// print-dialog-close; after-print follows the layout.
#include "reports/engine/LayoutEnvironment.h"
#include "reports/engine/Primitives.h"

#include <QString>
#include <functional>

class QPrinter;

namespace corvelle::reports::engine {

class Report;

struct OutputServices {
    // Shows the print dialog on the printer; false when the operator cancelled it.
    std::function<bool(QPrinter &)> printDialog;
    // Opens a written PDF with its default program (when the PDF settings ask for it).
    std::function<void(const QString &)> openFile;
    // Receives the pages of a report printed to the screen.
    std::function<void(const Document &)> showOnScreen;
    // Print to this PDF file instead of the printer (tests, print to file).
    QString printToFile;
};

struct OutputResult {
    bool ok = false;
    bool cancelled = false; // the print dialog or the layout was cancelled
    QString error;
    Document document;
};

OutputResult printReport(Report &report, const LayoutEnvironment &env, const OutputServices &services = {});

} // namespace corvelle::reports::engine
