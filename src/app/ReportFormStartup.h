#pragma once
// The report form's start-up step of the main window: the hidden report form, and the laudo
// generation it gives the export.
namespace corvelle::app {

class TfmMain;

// Creates fmRelatorios and hands the export its laudo generation. Without a settings store
// (its creation failed at start) there is no form: the export refuses to run in that case.
void reportFormStartup(TfmMain &w);

} // namespace corvelle::app
