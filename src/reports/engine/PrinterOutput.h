#pragma once
// Prints laid-out pages through Qt's print support: the printer by name ("Default" or empty
// for the system default), copies and collation; the page is the document's, drawn at the
// printer's real resolution from the paper's corner, never scaled into a corner.
#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportSettings.h"

#include <functional>

class QPrinter;

namespace corvelle::reports::engine {

// Chooses the printer and applies the report's paper, copies and collation. With an output
// file the printer writes a PDF file instead (print to file). False when the printer named
// does not exist.
bool setUpPrinter(QPrinter &printer, const ReportSettings &settings, const QString &outputFile, QString *error = nullptr);

// Prints every page, every copy; the copies are drawn here, one after the other, collated or
// not as the printer asks, and the queue is sent a single copy.
bool printDocument(const Document &document, QPrinter &printer, const PaintOptions &options = {},
                   QString *error = nullptr);

// Pages already laid out (or taken from a PDF) to the printer the settings name, with their
// copies and collation, through the print dialog when the settings ask for it. False with an
// empty error when the operator cancelled the dialog. busy(true/false) brackets the printing
// itself, not the dialog.
bool printPages(const Document &document, const ReportSettings &settings,
                const std::function<bool(QPrinter &)> &printDialog, QString *error,
                const std::function<void(bool)> &busy = {});

} // namespace corvelle::reports::engine
