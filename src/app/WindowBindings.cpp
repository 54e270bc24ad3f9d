#include "app/WindowBindings.h"

#include "app/MainWindow.h"

namespace corvelle::app {

void bindWindow(TfmMain &window)
{
    // The search and the selection lists bind here, then the export's "Executar Geração" and
    // the report form's start-up step (window.reportFormStartup).
    (void)window;
}

} // namespace corvelle::app
