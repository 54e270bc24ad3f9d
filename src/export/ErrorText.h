#pragma once
// The text of any error the run meets, as its memo lines and boxes show it: the database's,
// the registry's, the configuration file's, the export's own, or what the library said.
#include <QString>
#include <exception>

namespace corvelle::exporting {

QString errorText(const std::exception &e);

} // namespace corvelle::exporting
