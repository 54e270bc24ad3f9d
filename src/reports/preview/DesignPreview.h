#pragma once
// The layout designer's preview: the layout being designed, laid out with the form's open exam
// and shown in a window of its own. A copy is laid out, because handlers and stamps change the
// report they run on, and the layout being designed must keep only what the designer did.
class QWidget;

namespace corvelle::platform { class MessageService; }
namespace corvelle::reports::engine { class Report; }

namespace corvelle::reports {

class TfmRelatorios;
class ScreenPreview;

// Null when the layout could not be laid out (the operator is told why).
ScreenPreview *showDesignPreview(TfmRelatorios &form, const engine::Report &layout, platform::MessageService &messages,
                                 QWidget *over);

} // namespace corvelle::reports
