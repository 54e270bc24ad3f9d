#pragma once
// Qt's own words in the program's language: the standard buttons of the message boxes ("Sim",
// "Não", "Cancelar") and of the standard dialogs (print, file), which Qt otherwise writes in
// English beside the program's Portuguese.
class QCoreApplication;

namespace corvelle::app {

// Loads Qt's Brazilian Portuguese translations (Debian's qt6-translations-l10n) into the
// application. False when they are not installed: Qt's English words stay.
bool installPortugueseTranslations(QCoreApplication &application);

} // namespace corvelle::app
