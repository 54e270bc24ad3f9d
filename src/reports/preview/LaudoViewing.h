#pragma once
// "Visualizar laudo": the operator looks at an exam's laudo before sending it, in the report
// form's window — the signed PDF of the archive when there is one, the laudo the form renders
// otherwise.
#include <QString>

namespace corvelle::platform { class MessageService; }

namespace corvelle::reports {

class TfmRelatorios;
class PreviewWindow;

// True when the window now shows the laudo (and is shown).
bool viewLaudo(TfmRelatorios &form, PreviewWindow &window, platform::MessageService &messages, const QString &exam);

} // namespace corvelle::reports
