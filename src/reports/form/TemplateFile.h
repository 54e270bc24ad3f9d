#pragma once
// Stored layouts in the models folder. Talvora keeps its own layouts there, in its own format
// and under the same names, so a file is ours only when its content says so: anything else is
// never loaded (nor overwritten), and the report keeps the layout it had.
#include <QString>
#include <functional>

namespace corvelle::platform { class MessageService; }
namespace corvelle::reports::engine { class Report; }

namespace corvelle::reports {

// True when the file holds a layout in our own format (damaged or not).
bool isOwnLayoutFile(const QString &file);

// Loads the layout of file into report. A file of another program is not loaded: the report
// keeps its layout, and the operator is told when shouldTell(file) agrees (empty: always).
// A damaged layout of our own raises std::runtime_error naming the file and the place.
// Returns whether the layout was loaded.
bool loadTemplateFile(engine::Report &report, const QString &file, platform::MessageService &messages,
                      const std::function<bool(const QString &)> &shouldTell);

// Saves report's layout to file, but never over a file of another program: that is refused
// with a message naming the file. Returns whether the file was written.
bool saveTemplateFile(const engine::Report &report, const QString &file, platform::MessageService &messages);

} // namespace corvelle::reports
