#include "db/DataModule.h"

#include "db/Error.h"
#include "db/StartupQueries.h"
#include "db/Statement.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/TalvoraIni.h"

namespace corvelle::db {

void showStandardError(platform::MessageService &messages, const QString &text)
{
    messages.show({QStringLiteral("Corvelle"), text, platform::MessageIcon::Error, int(platform::MessageButton::Ok)});
}

TdmCorvelle::TdmCorvelle(platform::MessageService &messages, QString programFolder)
    : m_messages(messages), m_programFolder(std::move(programFolder))
{
    startup::assignSql(*this);
}

TdmCorvelle::~TdmCorvelle() = default;

std::vector<Dataset *> TdmCorvelle::startupDatasets()
{
    return {&dtsExame, &dtsMedicos, &dtsPacientes, &quSiglas, &dtsRequisicoes,
            &quConvenios, &quModelos, &quProcedencias, &quEmpresa};
}

void TdmCorvelle::DataModuleCreate()
{
    try {
        dbFBTalvora.close();
    } catch (const Error &) {
    }
    const platform::IniFile ini(platform::talvoraIniPath(m_programFolder));
    const QString database = ini.readString(QStringLiteral("Geral"), QStringLiteral("CaminhoBanco"));
    try {
        dbFBTalvora = Connection::open(database);
    } catch (const Error &e) {
        showStandardError(m_messages, e.text());
        return;
    }
    for (Dataset *d : startupDatasets()) {
        try {
            d->open();
        } catch (const Error &e) {
            m_messages.show({QStringLiteral("Erro"),
                             QStringLiteral("Não foi possível abrir o componente:") + u'\r' + d->name() + u'\r'
                                 + QStringLiteral("Mensagem: ") + e.text(),
                             platform::MessageIcon::Error, int(platform::MessageButton::Ok)});
        }
    }
}

bool TdmCorvelle::ExecutaSQL(const QString &sql, std::initializer_list<std::pair<QString, Value>> params)
{
    try {
        if (trMultiUso.inTransaction())
            trMultiUso.commit();
        trMultiUso.startTransaction();
        Transaction &tx = trMultiUso.ensureStarted();
        Statement sqlMultiUso(tx, sql);
        for (const auto &[name, value] : params)
            sqlMultiUso.set(name, value);
        sqlMultiUso.execute(tx);
        trMultiUso.commit();
        return true;
    } catch (const Error &e) {
        if (trMultiUso.inTransaction()) {
            try {
                trMultiUso.rollback();
            } catch (const Error &) {
            }
        }
        throw Error(QStringLiteral("Erro ExecutaSQL - Acção: ") + sql + QStringLiteral(" - Erro: ") + e.text(),
                    e.sqlCode(), e.gdsCode(), e.sqlState());
    }
}

ResultSet TdmCorvelle::ConsultaMultiUso(const QString &sql, std::initializer_list<std::pair<QString, Value>> params)
{
    try {
        Transaction &tx = trMultiUso.ensureStarted();
        quMultiUso.setSql(sql);
        Statement st(tx, sql);
        for (const auto &[name, value] : params)
            st.set(name, value);
        ResultSet rs = st.execute(tx);
        trMultiUso.commit();
        return rs;
    } catch (const Error &) {
        if (trMultiUso.inTransaction()) {
            try {
                trMultiUso.rollback();
            } catch (const Error &) {
            }
        }
        throw;
    }
}

} // namespace corvelle::db
