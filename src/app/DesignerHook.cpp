#include "app/DesignerHook.h"

#include "app/MainWindow.h"
#include "reports/designer/LayoutDesigner.h"
#include "reports/form/ReportForm.h"
#include "reports/preview/DesignPreview.h"

namespace corvelle::app {

// Returns a callback, holding the main window by reference, that opens the layout designer modally
// for a report with the report form's pipelines and handler names; it does nothing while no report
// form exists, and the window must outlive the callback.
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
            reports::showDesignPreview(*form, report, w.messages(), designer);
        };
        reports::designer::LayoutDesigner designer(report, std::move(context), &w);
        designer.exec();
    };
}

} // namespace corvelle::app
