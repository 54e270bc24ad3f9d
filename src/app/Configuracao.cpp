/*
 * Maps the four keys of the GERAL section of an INI file to and from a Configuracao, using one
 * platform::IniFile per call; both directions share the same section and key names, so a saved
 * value is read back under the same key.
 */
#include "app/Configuracao.h"

#include "platform/IniFile.h"

namespace corvelle::app {

namespace {
const QString Secao = QStringLiteral("GERAL");
} // namespace

Configuracao LerConfiguracao(const QString &iniPath)
{
    const platform::IniFile ini(iniPath);
    Configuracao c;
    c.caminhoBanco = ini.readString(Secao, QStringLiteral("CAMINHOBANCO"));
    c.url = ini.readString(Secao, QStringLiteral("URL"));
    c.usuario = ini.readString(Secao, QStringLiteral("USUARIO"));
    c.senha = ini.readString(Secao, QStringLiteral("SENHA"));
    return c;
}

void GravarConfiguracao(const QString &iniPath, const Configuracao &valores)
{
    platform::IniFile ini(iniPath);
    ini.writeString(Secao, QStringLiteral("CAMINHOBANCO"), valores.caminhoBanco);
    ini.writeString(Secao, QStringLiteral("URL"), valores.url);
    ini.writeString(Secao, QStringLiteral("USUARIO"), valores.usuario);
    ini.writeString(Secao, QStringLiteral("SENHA"), valores.senha);
}

} // namespace corvelle::app
