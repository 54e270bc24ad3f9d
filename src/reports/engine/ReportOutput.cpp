#include "reports/engine/ReportOutput.h"

#include "reports/engine/Handlers.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/PdfOutput.h"
#include "reports/engine/PrinterOutput.h"
#include "reports/engine/Report.h"

#include <QDesktopServices>
#include <QPrinter>
#include <QUrl>

namespace corvelle::reports::engine {

OutputResult printReport(Report &report, const LayoutEnvironment &env, const OutputServices &services)
{
    OutputResult result;
    const ReportSettings &s = report.settings();
    // The device is the one the print started with, whatever a handler sets afterwards.
    const DeviceType device = s.device;
    std::unique_ptr<QPrinter> printer;
    if (device == DeviceType::Printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!setUpPrinter(*printer, s, services.printToFile, &result.error))
            return result;
    }
    // Before-print comes first: its handlers may set the copies (or the output file), which
    // this print and its dialog must use.
    const QStringList startWarnings = startReport(report, env);
    if (printer) {
        printer->setCopyCount(std::max(1, s.copies));
        printer->setCollateCopies(s.collate);
        if (s.showPrintDialog && services.printDialog) {
            const bool accepted = services.printDialog(*printer);
            raiseEvent(report, report, events::PrintDialogClose, env.handlers, env.pipelines, nullptr, nullptr);
            if (!accepted) {
                result.cancelled = true;
                return result;
            }
        }
    }
    if (device == DeviceType::Pdf && s.outputFileName.isEmpty()) {
        result.error = QStringLiteral("O relatório não tem arquivo de saída");
        return result;
    }

    // A PDF that reduces its pictures needs them no larger than that: they are read reduced.
    // The switch is taken as the print starts, as the device is.
    LayoutEnvironment layoutEnv = env;
    if (device == DeviceType::Pdf && s.pdf.scaleImages)
        layoutEnv.pictureDpi = PaintOptions{}.imageDpi;
    result.document = layoutStartedReport(report, layoutEnv, startWarnings);
    if (result.document.cancelled) {
        result.cancelled = true;
        return result;
    }
    switch (device) {
    case DeviceType::Pdf:
        result.ok = writePdf(result.document, s.outputFileName, s.pdf, &result.error);
        if (result.ok && s.pdf.openAfterWriting) {
            if (services.openFile)
                services.openFile(s.outputFileName);
            else
                QDesktopServices::openUrl(QUrl::fromLocalFile(s.outputFileName));
        }
        break;
    case DeviceType::Printer: {
        PaintOptions options;
        options.richTextAsBitmap = s.pdf.richTextAsBitmap;
        result.ok = printDocument(result.document, *printer, options, &result.error);
        break;
    }
    case DeviceType::Screen:
        if (services.showOnScreen)
            services.showOnScreen(result.document);
        result.ok = true;
        break;
    }
    return result;
}

} // namespace corvelle::reports::engine
