#pragma once
// The one place where the behaviour of other layers is bound to the main window's controls:
// the exam search and the selection lists, the export button, the report form's start-up.
namespace corvelle::app {

class TfmMain;

// Called by the window after its controls exist and before FormCreate, as a form's events are
// wired before its creation handler runs.
void bindWindow(TfmMain &window);

} // namespace corvelle::app
