/*
 * Connects the data module at start-up and runs its two multi-use query paths. DataModuleCreate
 * reads CaminhoBanco from the Talvora ini file, opens dbFBTalvora and then opens each start-up
 * data set; if the open fails, the reason is stored on the connection and nothing more is opened.
 * ExecutaSQL runs a write in a fresh trMultiUso transaction with a statement of its own.
 * ConsultaMultiUso reads through preparedStatement, which keeps statements by SQL text for the
 * current attachment. Both commit on success and roll back before throwing on error.
 */
#include "db/DataModule.h"

#include "db/Error.h"
#include "db/OpenFailure.h"
#include "db/StartupQueries.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/TalvoraIni.h"

#include <firebird/Interface.h>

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

TdmCorvelle::~TdmCorvelle()
{
    forgetPreparedStatements();
}

void TdmCorvelle::forgetPreparedStatements()
{
    // The kept statements are dropped before the attachment reference is released, so none of them
    // outlives the reference on its attachment.
    m_prepared.clear();
    if (m_preparedOn)
        m_preparedOn->release();
    m_preparedOn = nullptr;
}

std::shared_ptr<Statement> TdmCorvelle::preparedStatement(Transaction &transaction, const QString &sql)
{
    // A transaction on another connection, or a closed connection, gets a new statement that is
    // not kept.
    Firebird::IAttachment *attachment = dbFBTalvora.handle();
    if (&transaction.connection() != &dbFBTalvora || !attachment)
        return std::make_shared<Statement>(transaction, sql);
    // A different attachment pointer means a reconnect, so statements prepared on the old one are
    // discarded and the new attachment gets a reference of its own.
    if (attachment != m_preparedOn) {
        forgetPreparedStatements();
        attachment->addRef();
        m_preparedOn = attachment;
    }
    if (auto it = m_prepared.constFind(sql); it != m_prepared.cend())
        return *it;
    // Texts with values written in them would pile up without end.
    constexpr qsizetype kMostKept = 256;
    // When the store is full, all of it is cleared rather than one entry. Statements already
    // handed out stay alive through their shared_ptr.
    if (m_prepared.size() >= kMostKept)
        m_prepared.clear();
    auto statement = std::make_shared<Statement>(transaction, sql);
    m_prepared.insert(sql, statement);
    return statement;
}

std::vector<Dataset *> TdmCorvelle::startupDatasets()
{
    return {&dtsExame, &dtsMedicos, &dtsPacientes, &quSiglas, &dtsRequisicoes,
            &quConvenios, &quModelos, &quProcedencias, &quEmpresa};
}

void TdmCorvelle::DataModuleCreate()
{
    // Any earlier attachment is closed first, and a close error is ignored so that the open below
    // is still attempted.
    try {
        dbFBTalvora.close();
    } catch (const Error &) {
    }
    const QString iniPath = platform::talvoraIniPath(m_programFolder);
    const platform::IniFile ini(iniPath);
    const QString database = ini.readString(QStringLiteral("Geral"), QStringLiteral("CaminhoBanco"));
    try {
        dbFBTalvora = Connection::open(database);
    } catch (const Error &e) {
        const QString text = openFailureText(database, iniPath, e);
        // Whatever later needs the database says why it is not there.
        dbFBTalvora.setUnavailable(database, text);
        showStandardError(m_messages, text);
        return;
    }
    // A data set that fails to open is reported with its name and the engine's message, and the
    // loop moves on to the next one.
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
        // A transaction left open by an earlier read is committed, so this statement runs in a
        // transaction of its own.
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
        // A rollback failure is swallowed so that the caller sees the composed Error, which keeps
        // the original SQL code, GDS code and SQLSTATE.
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
        // The text is recorded on quMultiUso, which closes that data set, but the rows come from
        // the shared prepared statement.
        quMultiUso.setSql(sql);
        const std::shared_ptr<Statement> st = preparedStatement(tx, sql);
        // The statement may be shared with other callers, so values bound by an earlier run are
        // cleared before this call's parameters are set.
        st->clearParameters();
        for (const auto &[name, value] : params)
            st->set(name, value);
        ResultSet rs = st->execute(tx);
        // The ResultSet already holds every row, so committing here loses nothing the caller
        // reads.
        trMultiUso.commit();
        return rs;
    } catch (const Error &) {
        if (trMultiUso.inTransaction()) {
            try {
                trMultiUso.rollback();
            } catch (const Error &) {
            }
        }
        // The original Error is rethrown unchanged, unlike ExecutaSQL, which wraps its text.
        throw;
    }
}

} // namespace corvelle::db
