/*
 * Lays out a copy of the designer's layout and opens it in a screen preview. The copy comes from a
 * round trip through the template JSON; the form then stamps it and lays it out with its own
 * environment. Any failure is shown to the operator, and the function returns null.
 */
#include "reports/preview/DesignPreview.h"

#include "platform/Error.h"
#include "platform/MessageService.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/Report.h"
#include "reports/engine/Template.h"
#include "reports/form/ReportForm.h"
#include "reports/preview/ScreenPreview.h"

#include <stdexcept>

namespace corvelle::reports {

ScreenPreview *showDesignPreview(TfmRelatorios &form, const engine::Report &layout, platform::MessageService &messages,
                                 QWidget *over)
{
    try {
        engine::Report copy;
        QString error;
        // Writing the layout out and reading it back gives a separate report; a read failure
        // becomes an exception so that it goes through the same catch as layout errors.
        if (!engine::templateFromJson(engine::templateToJson(layout), layout.name(), copy, &error))
            throw std::runtime_error(error.toStdString());
        form.fillStamps(copy);
        return showOnScreen(copy, engine::layoutReport(copy, form.layoutEnvironment()), messages, over);
    } catch (...) {
        messages.error(QStringLiteral("Erro"), platform::errorText(std::current_exception()));
        return nullptr;
    }
}

} // namespace corvelle::reports
