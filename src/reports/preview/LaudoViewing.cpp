/*
 * Opens an exam's laudo in the preview window. The form decides whether the exam is refused, has a
 * signed PDF in the archive, or is rendered from its report. Archived pages replace the viewer's
 * report through showPages, and a rendered laudo is laid out by showReport. The window is shown
 * and brought forward only when one of the two succeeds.
 */
#include "reports/preview/LaudoViewing.h"

#include "platform/Error.h"
#include "platform/MessageService.h"
#include "reports/engine/viewer/ReportViewer.h"
#include "reports/form/ReportForm.h"
#include "reports/preview/ArchivedPdfPages.h"
#include "reports/preview/PreviewWindow.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

bool viewLaudo(TfmRelatorios &form, PreviewWindow &window, platform::MessageService &messages, const QString &exam)
{
    // Spaces around the typed number are dropped, and a blank number does nothing.
    const QString number = exam.trimmed();
    // A laudo still being laid out keeps the form's sources: the next one waits for it.
    if (number.isEmpty() || window.ppViewer1->busy())
        return false;
    LaudoToView laudo;
    try {
        // An error in the form's lookup is told to the operator and leaves the window as it was.
        laudo = form.laudoToView(number);
    } catch (...) {
        messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
        return false;
    }
    switch (laudo.kind) {
    // A refused laudo shows nothing and returns false, with no message from here.
    case LaudoToView::Refused: return false;
    case LaudoToView::Archived: {
        QString error;
        engine::Document pages = pdfPages(laudo.archivedPdf, &error);
        // pdfPages returns an empty document, with the reason in error, for a file it cannot use.
        if (pages.pageCount() == 0) {
            messages.error(u"Erro"_s, error);
            return false;
        }
        window.showPages(std::move(pages), u"Exame "_s + number + u": laudo assinado "_s + laudo.archivedPdf);
        break;
    }
    case LaudoToView::Report:
        if (!window.showReport())
            return false;
        break;
    }
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

} // namespace corvelle::reports
