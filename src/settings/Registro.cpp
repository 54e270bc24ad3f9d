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

const platform::Clock &systemClock()
{
    static const platform::SystemClock clock;
    return clock;
}

// Rows 36 and 37 have no key: reading one would create an OPCOES row named "".
const Option &usableOption(int number)
{
    const Option &o = option(number);
    if (o.reserved)
        throw std::invalid_argument("option number " + std::to_string(number) + " is reserved");
    return o;
}

// As Delphi's StrToBool: "True"/"False" in any case, or a number that is not 0.
bool textAsBool(const QString &text)
{
    const QString t = text.trimmed();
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

bool asBool(const db::Value &v)
{
    if (v.isText())
        return textAsBool(v.toString());
    return v.toBool();
}

// A text that is not a number must not quietly become 0 copies or a zero-width window.
int asInteger(const db::Value &v)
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
QString asText(const db::Value &v)
{
    if (v.isBool())
        return v.toBool() ? u"1"_s : u"0"_s;
    return v.toString();
}

// Keys and values go into the statement with their quotes doubled, so a value such as
// "D'Ávila" is stored whole and the statement reads as it always did.
QString queryOfKey(const QString &key)
{
    return u"select Chave, Valor from Opcoes where Chave = "_s + db::quoted(key);
}

// The registry key stays open for one call only.
struct OpenKey {
    platform::RegistryFile &registry;
    OpenKey(platform::RegistryFile &r, const QString &registryPath) : registry(r)
    {
        registry.closeKey(); // the root is always HKEY_CURRENT_USER
        registry.openKey(registryPath, true);
    }
    ~OpenKey() { registry.closeKey(); }
};

} // namespace

TRegistro::TRegistro(db::TdmCorvelle &dm, platform::MessageService &messages, QString registryPath)
    : TRegistro(dm, messages, std::move(registryPath), systemClock())
{
}

TRegistro::TRegistro(db::TdmCorvelle &dm, platform::MessageService &messages, QString registryPath,
                     const platform::Clock &clock)
    : m_dm(dm), m_messages(messages), m_clock(clock), m_registry(std::move(registryPath))
{
}

TRegistro::~TRegistro() = default;

db::Value TRegistro::LerOpcao(int number)
{
    const Option &o = usableOption(number);
    const OpenKey open(m_registry, o.registryPath);
    switch (o.type) {
    case OptionType::B:
        if (!m_registry.valueExists(o.key))
            m_registry.writeBool(o.key, textAsBool(o.defaultText));
        return m_registry.readBool(o.key);
    case OptionType::I:
        if (!m_registry.valueExists(o.key))
            m_registry.writeInteger(o.key, asInteger(o.defaultText));
        return m_registry.readInteger(o.key);
    case OptionType::S:
        if (!m_registry.valueExists(o.key))
            m_registry.writeString(o.key, o.defaultText);
        return m_registry.readString(o.key);
    case OptionType::G:
        return LerOpcaoBanco(number, o.defaultText);
    case OptionType::H:
        return LerOpcaoBanco(number, m_clock.now().time());
    }
    return {};
}

bool TRegistro::GravarOpcao(int number, const db::Value &value)
{
    const Option &o = usableOption(number);
    const OpenKey open(m_registry, o.registryPath);
    switch (o.type) {
    case OptionType::B:
        m_registry.writeBool(o.key, asBool(value));
        break;
    case OptionType::I:
        m_registry.writeInteger(o.key, asInteger(value));
        break;
    case OptionType::S:
        m_registry.writeString(o.key, asText(value));
        break;
    case OptionType::G:
    case OptionType::H:
        GravarOpcaoBanco(number, value);
        break;
    }
    return true;
}

db::Value TRegistro::LerOpcaoBanco(int number, const db::Value &defaultValue)
{
    const Option &o = usableOption(number);
    const QString sql = queryOfKey(o.key);
    db::Value result;
    bool missing = false;
    try {
        // Starts trMultiUso when none is active, reads, commits; rolls back on an error.
        const db::ResultSet rows = m_dm.ConsultaMultiUso(sql);
        if (!rows.empty()) {
            result = rows.at(0, u"VALOR");
        } else {
            result = defaultValue;
            missing = true;
        }
    } catch (const db::Error &e) {
        m_messages.show({u"Erro"_s,
                         u"Não foi possível ler as configurações"_s + u'\r' + u"Não foi possível executar o script:"_s
                             + u'\r' + sql + u'\r' + u"Mensagem: "_s + e.text(),
                         platform::MessageIcon::Error, int(platform::MessageButton::Ok)});
        return QString();
    }
    if (missing)
        GravarOpcaoBanco(number, defaultValue);
    return result;
}

void TRegistro::GravarOpcaoBanco(int number, const db::Value &value)
{
    const Option &o = usableOption(number);
    const QString text = asText(value);
    bool existe = true;
    try {
        existe = !m_dm.ConsultaMultiUso(queryOfKey(o.key)).empty();
    } catch (const db::Error &) {
        // Rolled back already; the write is still tried, as an update.
        m_messages.show({u"Erro"_s, u"Não foi possível salvar as alterações!"_s, platform::MessageIcon::Error,
                         int(platform::MessageButton::Ok)});
        existe = true;
    }
    if (!existe)
        m_dm.ExecutaSQL(u"insert into OPCOES (CHAVE,VALOR) values("_s + db::quoted(o.key) + u','
                        + db::quoted(text) + u')');
    else
        m_dm.ExecutaSQL(u"update OPCOES set VALOR ="_s + db::quoted(text) + u" where Chave = "_s
                        + db::quoted(o.key));
}

QString defaultLaudoModelText(TRegistro &registry)
{
    return registry.LerOpcao(op::rcModLaud).toString();
}

} // namespace corvelle::settings
