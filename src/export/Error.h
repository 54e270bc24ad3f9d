#pragma once
// The export's own steps throw the program's one error base when a step fails outright (a
// message file that cannot be written); the run turns any error into its "Erro" lines.
#include "platform/Error.h"

namespace corvelle::exporting {

using Error = platform::Error;

} // namespace corvelle::exporting
