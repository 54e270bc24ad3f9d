/*
 * Wraps Qt's modal print dialog in a callable that edits the given printer and reports whether the
 * operator accepted.
 */
#include "reports/engine/viewer/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace corvelle::reports::engine {

std::function<bool(QPrinter &)> widgetPrintDialog(QWidget *parent)
{
    return [parent](QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

} // namespace corvelle::reports::engine
