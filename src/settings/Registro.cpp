#include "settings/Registro.h"

#include "db/DataModule.h"
#include "db/Error.h"
#include "db/SqlText.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"

#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace corvelle::settings {
namespace {

const platform::Clock &relogioDoSistema()
{
    static const platform::SystemClock relogio;
    return relogio;
}

// Rows 36 and 37 have no key: reading one would create an OPCOES row named "".
const Opcao &opcaoUsavel(int numero)
{
    const Opcao &o = opcao(numero);
    if (o.reservada)
        throw std::invalid_argument("option number " + std::to_string(numero) + " is reserved");
    return o;
}

// As Delphi's StrToBool: "True"/"False" in any case, or a number that is not 0.
bool textoComoBooleano(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.compare("true"_L1, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("false"_L1, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument("'" + t.toStdString() + "' is not a valid boolean value");
    return n != 0;
}

bool comoBooleano(const db::Value &v)
{
    if (v.isText())
        return textoComoBooleano(v.toString());
    return v.toBool();
}

// A text that is not a number must not quietly become 0 copies or a zero-width window.
int comoInteiro(const db::Value &v)
{
    if (!v.isText())
        return v.toInt();
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + v.toString().toStdString() + "' is not a valid integer value");
    return n;
}

// OPCOES keeps Talvora's switches as "0"/"1".
QString comoTexto(const db::Value &v)
{
    if (v.isBool())
        return v.toBool() ? u"1"_s : u"0"_s;
    return v.toString();
}

// Keys and values go into the statement with their quotes doubled, so a value such as
// "D'Ávila" is stored whole and the statement reads as it always did.
QString consultaDaChave(const QString &chave)
{
    return u"select Chave, Valor from Opcoes where Chave = "_s + db::quoted(chave);
}

// The registry key stays open for one call only.
struct ChaveAberta {
    platform::RegistryFile &registro;
    ChaveAberta(platform::RegistryFile &r, const QString &caminho) : registro(r)
    {
        registro.closeKey(); // the root is always HKEY_CURRENT_USER
        registro.openKey(caminho, true);
    }
    ~ChaveAberta() { registro.closeKey(); }
};

} // namespace

TRegistro::TRegistro(db::TdmCorvelle &dm, platform::MessageService &messages, QString registryPath)
    : TRegistro(dm, messages, std::move(registryPath), relogioDoSistema())
{
}

TRegistro::TRegistro(db::TdmCorvelle &dm, platform::MessageService &messages, QString registryPath,
                     const platform::Clock &clock)
    : m_dm(dm), m_messages(messages), m_clock(clock), m_registry(std::move(registryPath))
{
}

TRegistro::~TRegistro() = default;

db::Value TRegistro::LerOpcao(int numero)
{
    const Opcao &o = opcaoUsavel(numero);
    ChaveAberta chave(m_registry, o.caminho);
    switch (o.tipo) {
    case TipoOpcao::B:
        if (!m_registry.valueExists(o.chave))
            m_registry.writeBool(o.chave, textoComoBooleano(o.padrao));
        return m_registry.readBool(o.chave);
    case TipoOpcao::I:
        if (!m_registry.valueExists(o.chave))
            m_registry.writeInteger(o.chave, comoInteiro(o.padrao));
        return m_registry.readInteger(o.chave);
    case TipoOpcao::S:
        if (!m_registry.valueExists(o.chave))
            m_registry.writeString(o.chave, o.padrao);
        return m_registry.readString(o.chave);
    case TipoOpcao::G:
        return LerOpcaoBanco(numero, o.padrao);
    case TipoOpcao::H:
        return LerOpcaoBanco(numero, m_clock.now().time());
    }
    return {};
}

bool TRegistro::GravarOpcao(int numero, const db::Value &valor)
{
    const Opcao &o = opcaoUsavel(numero);
    ChaveAberta chave(m_registry, o.caminho);
    switch (o.tipo) {
    case TipoOpcao::B:
        m_registry.writeBool(o.chave, comoBooleano(valor));
        break;
    case TipoOpcao::I:
        m_registry.writeInteger(o.chave, comoInteiro(valor));
        break;
    case TipoOpcao::S:
        m_registry.writeString(o.chave, comoTexto(valor));
        break;
    case TipoOpcao::G:
    case TipoOpcao::H:
        GravarOpcaoBanco(numero, valor);
        break;
    }
    return true;
}

db::Value TRegistro::LerOpcaoBanco(int numero, const db::Value &padrao)
{
    const Opcao &o = opcaoUsavel(numero);
    const QString sql = consultaDaChave(o.chave);
    db::Value resultado;
    bool faltando = false;
    try {
        // Starts trMultiUso when none is active, reads, commits; rolls back on an error.
        const db::ResultSet linhas = m_dm.ConsultaMultiUso(sql);
        if (!linhas.empty()) {
            resultado = linhas.at(0, u"VALOR");
        } else {
            resultado = padrao;
            faltando = true;
        }
    } catch (const db::Error &e) {
        m_messages.show({u"Erro"_s,
                         u"Não foi possível ler as configurações"_s + u'\r' + u"Não foi possível executar o script:"_s
                             + u'\r' + sql + u'\r' + u"Mensagem: "_s + e.text(),
                         platform::MessageIcon::Error, int(platform::MessageButton::Ok)});
        return QString();
    }
    if (faltando)
        GravarOpcaoBanco(numero, padrao);
    return resultado;
}

void TRegistro::GravarOpcaoBanco(int numero, const db::Value &valor)
{
    const Opcao &o = opcaoUsavel(numero);
    const QString texto = comoTexto(valor);
    bool existe = true;
    try {
        existe = !m_dm.ConsultaMultiUso(consultaDaChave(o.chave)).empty();
    } catch (const db::Error &) {
        // Rolled back already; the write is still tried, as an update.
        m_messages.show({u"Erro"_s, u"Não foi possível salvar as alterações!"_s, platform::MessageIcon::Error,
                         int(platform::MessageButton::Ok)});
        existe = true;
    }
    if (!existe)
        m_dm.ExecutaSQL(u"insert into OPCOES (CHAVE,VALOR) values("_s + db::quoted(o.chave) + u','
                        + db::quoted(texto) + u')');
    else
        m_dm.ExecutaSQL(u"update OPCOES set VALOR ="_s + db::quoted(texto) + u" where Chave = "_s
                        + db::quoted(o.chave));
}

QString TextoModeloLaudoPadrao(TRegistro &registro)
{
    return registro.LerOpcao(op::rcModLaud).toString();
}

} // namespace corvelle::settings
