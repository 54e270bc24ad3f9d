#pragma once
// Everything the layout needs besides the report: data, handlers, font metrics, the clock,
// the rich-text reader, and the host's progress display and cancel button.
#include "reports/engine/RichText.h"

#include <QString>
#include <functional>

namespace corvelle::platform {
class Clock;
}

namespace corvelle::reports::engine {

class PipelineRegistry;
class HandlerRegistry;
class TextMeasurer;

struct LayoutProgress {
    int pass = 1;
    int passes = 1;
    int page = 0;
    QString status;
};

struct LayoutEnvironment {
    const PipelineRegistry *pipelines = nullptr;
    const HandlerRegistry *handlers = nullptr;
    const TextMeasurer *measurer = nullptr;   // null: real fonts (QtTextMeasurer)
    const platform::Clock *clock = nullptr;   // null: the system clock
    RichTextConverter richText;               // empty: the project's RTF reader
    // Above zero: the output reduces pictures to this resolution at their printed size, so
    // they may be read no larger than that. Zero: pictures are read whole.
    double pictureDpi = 0;
    std::function<void(const LayoutProgress &)> progress;
    std::function<bool()> cancelRequested;
};

} // namespace corvelle::reports::engine
