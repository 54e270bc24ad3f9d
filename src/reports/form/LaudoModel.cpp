/*
 * Resolves layout file names and the laudo model of an exam, using the data module's template
 * list, its options query and the registry's default model option.
 */
#include "reports/form/LaudoModel.h"

#include "db/DataModule.h"
#include "platform/MessageService.h"
#include "settings/Registro.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {
constexpr int rcModLaud = 180;
}

QString templateFileName(const QString &name, int kind)
{
    if (name == u"<Padrão>"_s)
        return u"-Padrão-%1.rtm"_s.arg(kind);
    // The "/" is removed after joining: "Geral/A" with kind 3 gives "Geral/A3.rtm", then
    // "GeralA3.rtm".
    QString file = name + QString::number(kind) + u".rtm"_s;
    file.remove(u'/');
    return file;
}

QString ModeloDoExame(db::TdmCorvelle &dm, settings::TRegistro &registro, platform::MessageService &messages,
                      const QString &modeloImpresso, const QString &tipoExame)
{
    if (!modeloImpresso.isEmpty()) {
        // The window opens the laudo template list at start; the command line has no window.
        if (!dm.quModeloLaudo.isOpen())
            dm.quModeloLaudo.open();
        // A match returns the caller's spelling, not the stored one.
        for (dm.quModeloLaudo.first(); !dm.quModeloLaudo.eof(); dm.quModeloLaudo.next()) {
            if (dm.quModeloLaudo.text(u"NOME").compare(modeloImpresso, Qt::CaseInsensitive) == 0)
                return modeloImpresso;
        }
        messages.error(u"Erro"_s, u"O modelo \""_s + modeloImpresso
                                      + u"\" não existe mais!. Será o usado o modelo padrão.\r"
                                        u"Verifique se o modelo padrão está configurado para um modelo antigo!"_s);
        // The default option is returned as it is, without checking it against the template list.
        return registro.LerOpcao(rcModLaud).toString();
    }
    // Closed and reopened on every call instead of reusing the query as it stands.
    dm.quModelos.close();
    dm.quModelos.open();
    for (dm.quModelos.first(); !dm.quModelos.eof(); dm.quModelos.next()) {
        // The first row in query order wins. An empty exam type matches the first row, because
        // every key starts with an empty string.
        if (dm.quModelos.text(u"CHAVE").startsWith(tipoExame, Qt::CaseInsensitive))
            return dm.quModelos.text(u"VALOR");
    }
    return registro.LerOpcao(rcModLaud).toString();
}

} // namespace corvelle::reports
