#pragma once
// The report form's Edit action opens the layout designer over the main window, with the
// form's pipelines and handlers to choose from and a preview of the current exam.
#include <functional>

namespace corvelle::reports::engine { class Report; }

namespace corvelle::app {

class TfmMain;

std::function<void(reports::engine::Report &)> designerHook(TfmMain &w);

} // namespace corvelle::app
