/*
 * Prepares a QPrinter from the report settings, either a named or default printer or a PDF file,
 * and paints a document onto it page by page, drawing the copies itself. printPages joins the two,
 * optionally showing a dialog and reporting a busy state around the printing.
 */
#include "reports/engine/PrinterOutput.h"

#include "reports/engine/PdfOutput.h"
#include "reports/engine/Units.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace corvelle::reports::engine {

bool setUpPrinter(QPrinter &printer, const ReportSettings &settings, const QString &outputFile, QString *error)
{
    // An output file prints to PDF and skips any printer lookup.
    if (!outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
    } else {
        const QString name = settings.printerName.trimmed();
        // An empty name or "Default", in any case, selects the system's default printer.
        if (name.isEmpty() || name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull()) {
                if (error)
                    *error = QStringLiteral("Nenhuma impressora padrão está instalada");
                return false;
            }
            printer.setPrinterName(info.printerName());
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            if (info.isNull()) {
                if (error)
                    *error = QStringLiteral("A impressora \"%1\" não foi encontrada").arg(name);
                return false;
            }
            printer.setPrinterName(info.printerName());
        }
    }
    // Full page: primitives place everything from the paper corner, margins included.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(settings.pageSizeMm()));
    // Copies below 1 become 1.
    printer.setCopyCount(std::max(1, settings.copies));
    printer.setCollateCopies(settings.collate);
    printer.setDocName(settings.documentName);
    return true;
}

bool printDocument(const Document &document, QPrinter &printer, const PaintOptions &options, QString *error)
{
    if (document.pages.empty()) {
        if (error)
            *error = QStringLiteral("O relatório não tem páginas");
        return false;
    }
    // Every copy is drawn here instead of being left to the queue: a queue may drop the copy
    // count (a PDF printer does for uncollated copies), and a lab that asks for two copies of a
    // laudo must get two.
    const int copies = std::max(1, printer.copyCount());
    // The count is read first, then set to 1, so the queue prints each drawn page once.
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Não foi possível iniciar a impressão");
        return false;
    }
    // Full page: device coordinates start at the paper's corner, at the printer's resolution.
    const double pxPerMm = pixelsPerMm(printer.resolution());
    // Subtracting the full rect's corner puts millimetre 0,0 at the paper's corner.
    const QPoint offset = printer.pageLayout().fullRectPixels(printer.resolution()).topLeft();
    painter.translate(-offset);
    PagePainter pagePainter(options);
    bool first = true;
    // newPage runs before every page but the first, including between copies.
    auto printPage = [&](const Page &page) {
        if (!first)
            printer.newPage();
        first = false;
        pagePainter.paint(painter, page, pxPerMm);
    };
    // With 2 copies of pages 1 to 3, collated prints 1,2,3,1,2,3 and uncollated prints
    // 1,1,2,2,3,3.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            for (const Page &page : document.pages)
                printPage(page);
    } else {
        for (const Page &page : document.pages)
            for (int c = 0; c < copies; ++c)
                printPage(page);
    }
    painter.end();
    // Errors raised while drawing show only in the printer's state after end.
    if (printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("A impressão falhou");
        return false;
    }
    return true;
}

bool printPages(const Document &document, const ReportSettings &settings,
                const std::function<bool(QPrinter &)> &printDialog, QString *error, const std::function<void(bool)> &busy)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!setUpPrinter(printer, settings, QString(), error))
        return false;
    // A dialog that returns false ends printing with false and leaves error unset.
    if (settings.showPrintDialog && printDialog && !printDialog(printer))
        return false;
    PaintOptions options;
    // Only the rich-text setting comes from the PDF settings; images are not reduced.
    options.richTextAsBitmap = settings.pdf.richTextAsBitmap;
    // busy brackets the painting, so a caller can show progress while pages are sent.
    if (busy)
        busy(true);
    const bool ok = printDocument(document, printer, options, error);
    if (busy)
        busy(false);
    return ok;
}

} // namespace corvelle::reports::engine
