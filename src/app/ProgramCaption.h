#pragma once
// The main window's caption names the build by the program file's date, which is how the
// laboratory tells one delivered copy from another.
#include <QDate>
#include <QString>

namespace corvelle::app {

inline constexpr char16_t VersaoPrograma[] = u"1.0";

// "Integração Talvora - Unimed - Data: 18/04/2018 - Versão: 1.0"
QString tituloPrograma(const QDate &dataArquivo);
// The same for the last-modification date of programFile (local time).
QString tituloPrograma(const QString &programFile);

} // namespace corvelle::app
