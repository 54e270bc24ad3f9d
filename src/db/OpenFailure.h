#pragma once
// What the operator reads when Talvora's database cannot be opened: the file and the setting
// that names it, what went wrong in Portuguese, and then the engine's own words, which support
// staff search for.
#include <QString>

namespace corvelle::db {

class Error;

// database as configured (CaminhoBanco), iniFile the configuration file it came from.
QString openFailureText(const QString &database, const QString &iniFile, const Error &error);

} // namespace corvelle::db
