#pragma once
// What the report form needs from the program around it. Everything that would need a screen
// (the wait cursor, the print dialog, opening a file with its program) is a hook, so the
// form renders the same with or without a window.
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

namespace corvelle::reports::engine { class Report; struct Document; }

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::settings { class TRegistro; }
namespace corvelle::platform { class MessageService; class Clock; }

namespace corvelle::reports {

struct ReportFormHooks {
    // The hourglass while a report is made (true), the default cursor after (false).
    std::function<void(bool)> waitCursor;
    // Opens a file with the system's default program for it.
    std::function<void(const QString &)> openFile;
    // Shows the print dialog; false when the operator cancelled it. Empty: no dialog.
    std::function<bool(QPrinter &)> printDialog;
    // Asks the operator for a text; nullopt when the box was cancelled. Empty: cancelled.
    std::function<std::optional<QString>(const QString &title, const QString &prompt)> inputBox;
    // Shows the pages of a report printed to the screen in a window of their own. Empty: the
    // pages are dropped.
    std::function<void(const engine::Report &, const engine::Document &)> showOnScreen;
    // Opens the layout designer on the report, modally; it edits the report in place. Empty:
    // there is no designer (no window).
    std::function<void(engine::Report &)> designLayout;
    // What goes to the printer goes to this PDF file instead (print to file).
    QString printToFile;
    // Whether a trouble that repeats for every laudo (a logo that cannot be loaded, a layout
    // file of another program) is to be told this time; the key names the file. Empty: told
    // every time. An export tells each one once per run.
    std::function<bool(const QString &)> shouldTell;
};

struct ReportFormContext {
    db::TdmCorvelle &dm;
    settings::TRegistro &registro;
    platform::MessageService &messages;
    const platform::Clock &clock;
    QString programFolder; // holds TALVORA.INI with PastaBase, CaminhoImagens, CaminhoModelos
    ReportFormHooks hooks;
};

} // namespace corvelle::reports
