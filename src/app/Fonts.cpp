#include "app/Fonts.h"

#include <QFont>
#include <QStringList>

namespace corvelle::app {

// Adds a Liberation Sans substitution for each of the two Windows families unless one is already
// registered, so repeated calls add no duplicates.
void installFontSubstitutions()
{
    const QString liberation = QStringLiteral("Liberation Sans");
    for (const char *family : {"MS Sans Serif", "Arial"}) {
        if (!QFont::substitutes(QString::fromLatin1(family)).contains(liberation))
            QFont::insertSubstitution(QString::fromLatin1(family), liberation);
    }
}

} // namespace corvelle::app
