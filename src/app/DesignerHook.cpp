#include "app/DesignerHook.h"

#include "app/MainWindow.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "reports/designer/LayoutDesigner.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/form/ReportForm.h"
#include "reports/preview/ScreenPreview.h"

namespace corvelle::app {

std::function<void(reports::engine::Report &)> designerHook(TfmMain &w)
{
    return [&w](reports::engine::Report &report) {
        reports::TfmRelatorios *form = w.fmRelatorios.get();
        if (!form)
            return;
        reports::designer::DesignerContext context;
        context.pipelines = &form->data().pipelines();
        context.handlers = form->handlers().names();
        context.preview = [&w, form, &report](QWidget *designer) {
            try {
                form->ppViewer1StatusChange(); // the stamps, as a print would have them
                reports::showOnScreen(report, reports::engine::layoutReport(report, form->layoutEnvironment()),
                                      w.messages(), designer);
            } catch (...) {
                w.messages().error(QStringLiteral("Erro"), platform::errorText(std::current_exception()));
            }
        };
        reports::designer::LayoutDesigner designer(report, std::move(context), &w);
        designer.exec();
    };
}

} // namespace corvelle::app
