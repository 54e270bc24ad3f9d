/*
 * Builds the window caption from a date in dd/MM/yyyy and VersaoPrograma. The QString overload
 * uses the date the given file was last modified.
 */
#include "app/ProgramCaption.h"

#include <QFileInfo>

namespace corvelle::app {

QString tituloPrograma(const QDate &dataArquivo)
{
    return QStringLiteral("Integração Talvora - Unimed - Data: ") + dataArquivo.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" - Versão: ") + QString::fromUtf16(VersaoPrograma);
}

QString tituloPrograma(const QString &programFile)
{
    return tituloPrograma(QFileInfo(programFile).lastModified().date());
}

} // namespace corvelle::app
