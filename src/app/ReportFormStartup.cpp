/*
 * Wires the report form into the main window. It fills a ReportFormHooks with Qt versions of the
 * wait cursor, file opening, printing, layout design, screen preview and text input. It puts them
 * in a context with the data module, registry, messages, clock and program folder. From that
 * context it builds the laudo generator, which goes to the export panel, and then the hidden
 * report form. Without a registry nothing is built, and the form is built only when the database
 * is connected.
 */
#include "app/ReportFormStartup.h"

#include "app/DesignerHook.h"
#include "app/MainWindow.h"
#include "db/DataModule.h"
#include "export/ExportPanel.h"
#include "platform/Error.h"
#include "platform/MainThread.h"
#include "reports/engine/viewer/PrintDialog.h"
#include "reports/form/LaudoGenerator.h"
#include "reports/form/ReportForm.h"
#include "reports/preview/ScreenPreview.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLineEdit>
#include <QUrl>

namespace corvelle::app {

void reportFormStartup(TfmMain &w)
{
    // Without a registry the export panel never gets a generator, and no report form exists.
    if (!w.Registro)
        return;
    reports::ReportFormHooks hooks;
    // Qt stacks override cursors, so each call with true must be paired with one with false. Calls
    // from a worker thread are dropped, which keeps them paired from the main thread's point of
    // view.
    hooks.waitCursor = [](bool on) {
        // During an export the laudo is rendered on the run's thread, and the run keeps the
        // wait cursor itself.
        if (!platform::onMainThreadNow())
            return;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    hooks.openFile = [](const QString &file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    hooks.printDialog = reports::engine::widgetPrintDialog(&w);
    hooks.designLayout = designerHook(w);
    // These lambdas capture the window by reference. They are handed to objects the window holds
    // in geradorLaudo and fmRelatorios.
    hooks.showOnScreen = [&w](const reports::engine::Report &report, const reports::engine::Document &pages) {
        reports::showOnScreen(report, pages, w.messages(), &w, reports::engine::widgetPrintDialog(&w));
    };
    // Cancel gives nullopt, so an empty text the operator confirms stays distinct from a cancelled
    // box.
    hooks.inputBox = [&w](const QString &title, const QString &prompt) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(&w, title, prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    const reports::ReportFormContext context{w.dm(), *w.Registro, w.messages(), w.clock(), w.programFolder(), hooks};
    w.geradorLaudo = std::make_unique<reports::LaudoGenerator>(context);
    // The generator is handed over before the connection check, so the export gets it even without
    // a database.
    if (w.exportacao)
        w.exportacao->setGeradorLaudo(w.geradorLaudo.get());
    // Without a database the operator has already been told so; the form has nothing to open.
    if (!w.dm().connected())
        return;
    // If construction or FormCreate throws, the half-built form is dropped so fmRelatorios stays
    // null. The error goes to the operator instead of leaving this function.
    try {
        w.fmRelatorios = std::make_unique<reports::TfmRelatorios>(context);
        w.fmRelatorios->FormCreate();
    } catch (...) {
        w.fmRelatorios.reset();
        db::showStandardError(w.messages(), platform::errorText(std::current_exception()));
    }
}

} // namespace corvelle::app
