#include "reports/engine/ReportOutput.h"

#include "reports/engine/Handlers.h"
#include "reports/engine/LayoutEngine.h"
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
    std::unique_ptr<QPrinter> printer;
    if (s.device == DeviceType::Printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!setUpPrinter(*printer, s, services.printToFile, &result.error))
            return result;
        if (s.showPrintDialog && services.printDialog) {
            const bool accepted = services.printDialog(*printer);
            raiseEvent(report, report, events::PrintDialogClose, env.handlers, env.pipelines, nullptr, nullptr);
            if (!accepted) {
                result.cancelled = true;
                return result;
            }
        }
    }
    if (s.device == DeviceType::Pdf && s.outputFileName.isEmpty()) {
        result.error = QStringLiteral("O relatório não tem arquivo de saída");
        return result;
    }

    result.document = layoutReport(report, env);
    if (result.document.cancelled) {
        result.cancelled = true;
        return result;
    }
    switch (s.device) {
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
