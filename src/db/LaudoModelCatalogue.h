#pragma once
// The laudo models of the template catalogue (TEMPLATES with TIPO 3), as quModeloLaudo lists
// them. A forced model is one of these names; the comparison is the one the report form makes
// when it looks the name up (whole name, case ignored).
#include <QString>

namespace corvelle::db {

class TdmCorvelle;

// Read anew on every call, in a transaction of its own, so a model added or removed since the
// window opened counts and the window's own list is left where it is.
bool laudoModelInCatalogue(TdmCorvelle &dm, const QString &name);

} // namespace corvelle::db
