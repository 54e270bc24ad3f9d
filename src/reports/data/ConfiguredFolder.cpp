/*
 * Opens TALVORA.INI, found whatever its letter case, and returns CaminhoImagens or CaminhoModelos
 * of section Geral, chosen by the letter.
 */
#include "reports/data/ConfiguredFolder.h"

#include "platform/IniFile.h"
#include "platform/TalvoraIni.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

QString PastaConfigurada(QChar letra, const QString &programFolder)
{
    const platform::IniFile ini(platform::talvoraIniPath(programFolder));
    const QString key = letra.toUpper() == u'I' ? u"CaminhoImagens"_s : u"CaminhoModelos"_s;
    return ini.readString(u"Geral"_s, key);
}

} // namespace corvelle::reports
