#pragma once
// What the designer is told about the program around it: the data pipelines a component may
// read, the handlers an event may name, and how to show the report as it would print.
#include <QStringList>
#include <functional>

class QWidget;

namespace corvelle::reports::engine { class PipelineRegistry; }

namespace corvelle::reports::designer {

struct DesignerContext {
    const engine::PipelineRegistry *pipelines = nullptr;
    QStringList handlers;
    // Lays the report out with the current exam and shows it over the designer; empty: no
    // preview button.
    std::function<void(QWidget *designer)> preview;
};

} // namespace corvelle::reports::designer
