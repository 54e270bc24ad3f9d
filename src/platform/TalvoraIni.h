#pragma once
// TALVORA.INI lies in the program folder, but the programs sharing it spell its name in
// capitals in one place and in mixed or lower case in others; on a case-sensitive file system
// every spelling must still lead to the one file.
#include <QString>

namespace corvelle::platform {

inline constexpr char16_t TalvoraIniName[] = u"TALVORA.INI";

// The path of the existing configuration file in programFolder, whatever the letter case of
// its name; when there is none, programFolder + "TALVORA.INI" (where a save creates it).
QString talvoraIniPath(const QString &programFolder);

} // namespace corvelle::platform
