/*
 * Registers Liberation Sans as a substitute for two Windows families, checking first so repeated
 * calls never add duplicate entries.
 */
#include "reports/engine/FontSubstitutions.h"

#include <QFont>
#include <QStringList>

namespace corvelle::reports::engine {

void installFontSubstitutions()
{
    const QString liberation = QStringLiteral("Liberation Sans");
    for (const char *family : {"MS Sans Serif", "Arial"}) {
        if (!QFont::substitutes(QString::fromLatin1(family)).contains(liberation))
            QFont::insertSubstitution(QString::fromLatin1(family), liberation);
    }
}

} // namespace corvelle::reports::engine
