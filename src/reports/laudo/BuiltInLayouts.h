#pragma once
// The layouts the report form carries when no template was loaded, shipped with the program
// in the engine's own layout format, so they and stored templates go through one loader.
#include "reports/engine/Report.h"

namespace corvelle::reports {

// A built-in layout by its report name (LaudoRep, ProtRep...). Throws std::runtime_error if the
// shipped layout cannot be read, which only a broken build can cause.
engine::Report builtInLayout(const QString &name);
QByteArray builtInLayoutJson(const QString &name);

// The built-in laudo layout (LaudoRep).
engine::Report builtInLaudoRep();

// The raw layout file, for saving it as a template.
QByteArray builtInLaudoRepJson();

} // namespace corvelle::reports
