#pragma once
// The four values of TALVORA.INI the main window shows and saves on its "Configuração" tab.
// The other keys of the file (PastaBase, CaminhoImagens, CaminhoModelos) are set by hand or by
// Talvora and only read where they are used.
#include <QString>

namespace corvelle::app {

struct Configuracao {
    QString caminhoBanco;
    QString url;
    QString usuario;
    QString senha;
};

// CAMINHOBANCO, URL, USUARIO and SENHA of section GERAL, read in this order; a missing file or
// key gives an empty text.
Configuracao LerConfiguracao(const QString &iniPath);

// Writes the four values in the same order. Throws platform::IniFileError ("Unable to write
// to " + path) at the first key that cannot be written; the keys before it stay written.
void GravarConfiguracao(const QString &iniPath, const Configuracao &valores);

} // namespace corvelle::app
