#pragma once
// The data module: the one connection to Talvora's database, its five transactions, the
// shared queries and the small services several parts of the program call.
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/ResultSet.h"
#include "db/TransactionSlot.h"

#include <QHash>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace corvelle::platform { class MessageService; }
namespace Firebird { class IAttachment; }

namespace corvelle::db {

class Statement;
class Transaction;

class TdmCorvelle {
public:
    // programFolder holds TALVORA.INI (with a trailing separator or not).
    TdmCorvelle(platform::MessageService &messages, QString programFolder);
    ~TdmCorvelle();
    TdmCorvelle(const TdmCorvelle &) = delete;
    TdmCorvelle &operator=(const TdmCorvelle &) = delete;

    // Creation: connect to CaminhoBanco and open the start-up data sets, each guarded on its
    // own. A connection failure is shown in the standard error box and the data sets are not
    // opened; start-up goes on with the connection closed.
    void DataModuleCreate();

    bool connected() const { return dbFBTalvora.isOpen(); }
    QString programFolder() const { return m_programFolder; }
    platform::MessageService &messages() const { return m_messages; }

    // Runs one statement that returns no rows in trMultiUso and commits it. On failure the
    // transaction is rolled back and an Error with the composed text is thrown.
    bool ExecutaSQL(const QString &sql, std::initializer_list<std::pair<QString, Value>> params = {});

    // The multi-use read: start trMultiUso if needed, run, read everything, commit; on an
    // error roll back and rethrow.
    ResultSet ConsultaMultiUso(const QString &sql, std::initializer_list<std::pair<QString, Value>> params = {});

    static QString ArquivoParaBase64(const QString &path);
    static qint64 TamanhoArquivo(const QString &path);
    static QString SomenteNumeros(const QString &text);

    // The exam's web password, read on trMultiUso2 (a transaction left open by an earlier call
    // is committed first). An exam without one gets a new password, stored and committed, then
    // shown in a box; "MET. ANTIGO" gives the legacy derivation of the number; an unknown exam
    // gives an empty text. Database errors are thrown, leaving trMultiUso2 uncommitted.
    QString SenhaInternetExame(const QString &numeroExame);
    // A new password: eight characters of a-z and 0-9 from the system's cryptographic source.
    static QString GerarSenhaAleatoria();
    // MD5 of the text's Windows-1252 bytes, trimmed of characters of code 32 or below, as 32
    // upper-case hexadecimal digits.
    static QString HashMD5Hex(const QString &text);

    // Components, named as the forms and stored layouts know them.
    Connection dbFBTalvora;
    TransactionSlot trFBTalvora{QStringLiteral("trFBTalvora"), dbFBTalvora};
    TransactionSlot Transacao{QStringLiteral("Transacao"), dbFBTalvora};
    TransactionSlot trMultiUso{QStringLiteral("trMultiUso"), dbFBTalvora};
    TransactionSlot trMultiUso1{QStringLiteral("trMultiUso1"), dbFBTalvora};
    TransactionSlot trMultiUso2{QStringLiteral("trMultiUso2"), dbFBTalvora};

    Dataset dtsExame{QStringLiteral("dtsExame"), Transacao};
    Dataset dtsMedicos{QStringLiteral("dtsMedicos"), Transacao};
    Dataset dtsPacientes{QStringLiteral("dtsPacientes"), Transacao};
    Dataset quSiglas{QStringLiteral("quSiglas"), Transacao};
    Dataset dtsRequisicoes{QStringLiteral("dtsRequisicoes"), Transacao};
    Dataset quConvenios{QStringLiteral("quConvenios"), Transacao};
    Dataset quModelos{QStringLiteral("quModelos"), trFBTalvora};
    Dataset quProcedencias{QStringLiteral("quProcedencias"), Transacao};
    Dataset quEmpresa{QStringLiteral("quEmpresa"), Transacao};

    Dataset quMultiUso{QStringLiteral("quMultiUso"), trMultiUso};
    Dataset quMultiUso1{QStringLiteral("quMultiUso1"), trMultiUso1};
    Dataset quMultiUso2{QStringLiteral("quMultiUso2"), trMultiUso2};
    Dataset quModeloLaudo{QStringLiteral("quModeloLaudo"), trFBTalvora};
    Dataset quDescricoes{QStringLiteral("quDescricoes"), trFBTalvora};
    Dataset quExamesExp{QStringLiteral("quExamesExp"), trFBTalvora};

    // The start-up data sets in declaration order.
    std::vector<Dataset *> startupDatasets();

    // A statement prepared on this module's connection, shared by everyone who runs the same
    // text: the report forms' data sets, each form new, run the same few dozen queries. A
    // statement holds no rows and its parameters are set before each run, so sharing it shows
    // nowhere. Statements of an earlier connection are never handed out; a transaction of
    // another connection gets a statement of its own.
    std::shared_ptr<Statement> preparedStatement(Transaction &transaction, const QString &sql);

private:
    void forgetPreparedStatements();

    // The attachment the kept statements were prepared on, referenced so that no later
    // attachment can take its address while they are kept.
    Firebird::IAttachment *m_preparedOn = nullptr;
    QHash<QString, std::shared_ptr<Statement>> m_prepared;
    platform::MessageService &m_messages;
    QString m_programFolder;
};

// The box Delphi's application object shows for an exception nobody caught.
void showStandardError(platform::MessageService &messages, const QString &text);

} // namespace corvelle::db
