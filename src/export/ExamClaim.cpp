#include "export/ExamClaim.h"

#include "db/Error.h"
#include "db/Statement.h"
#include "platform/Clock.h"

#include <QDateTime>

namespace corvelle::exporting {
namespace {

// The engine's codes for a row another transaction holds (no-wait): "lock conflict on no wait
// transaction", "deadlock" and "update conflicts with concurrent update".
constexpr long kLockConflict = 335544345L;
constexpr long kDeadlock = 335544336L;
constexpr long kUpdateConflict = 335544451L;

// The number is cast as the export's query casts it, so a mistyped number longer than the key
// is simply not found instead of failing the statement.
const QString kLock = QStringLiteral(
    "select r.NUMEXAME from REQUISICOES r where r.NUMEXAME = CAST(:NUMEXAME AS VARCHAR(1000)) with lock");

const QString kCount = QStringLiteral(
    "select count(*) from EXAMES_IMPO_EXPO where NUMEXAME = CAST(:NUMEXAME AS VARCHAR(1000)) and TIPO = :TIPO "
    "and FERRAMENTA = :FERRAMENTA");

const QString kInsert = QStringLiteral(
    " INSERT INTO EXAMES_IMPO_EXPO(NUMEXAME, DATA, TIPO, FERRAMENTA, TIPO_DESTINATARIO, DESTINATARIO, USUARIOID) "
    "VALUES  (:NUMEXAME, :DATA, :TIPO,  :FERRAMENTA, :TIPO_DESTINATARIO, :DESTINATARIO, 'INTERNO') ");

// The time as the literal "mm/dd/yyyy hh:nn:ss" gave it to the database: to the second.
QDateTime toTheSecond(QDateTime time)
{
    const QTime t = time.time();
    time.setTime(QTime(t.hour(), t.minute(), t.second()));
    return time;
}

} // namespace

int sentRecordCount(db::Transaction &transaction, const QString &n)
{
    const db::ResultSet rows = db::query(transaction, kCount,
                                         {{QStringLiteral("NUMEXAME"), n},
                                          {QStringLiteral("TIPO"), QString::fromUtf16(ExportRecordType)},
                                          {QStringLiteral("FERRAMENTA"), QString::fromUtf16(ExportRecordTool)}});
    return rows.empty() ? 0 : rows.rows().front().front().toInt();
}

ExamClaim::ExamClaim(db::Connection &connection) : m_tx(connection) {}

bool ExamClaim::take(const QString &n)
{
    try {
        db::query(m_tx, kLock, {{QStringLiteral("NUMEXAME"), n}});
        return true;
    } catch (const db::Error &e) {
        if (e.gdsCode() == kLockConflict || e.gdsCode() == kDeadlock || e.gdsCode() == kUpdateConflict)
            return false;
        throw;
    }
}

int ExamClaim::sentRecords(const QString &n)
{
    return sentRecordCount(m_tx, n);
}

void ExamClaim::recordAndRelease(const platform::Clock &clock, const QString &n)
{
    db::execute(m_tx, kInsert,
                {{QStringLiteral("NUMEXAME"), n},
                 {QStringLiteral("DATA"), toTheSecond(clock.now())},
                 {QStringLiteral("TIPO"), QString::fromUtf16(ExportRecordType)},
                 {QStringLiteral("FERRAMENTA"), QString::fromUtf16(ExportRecordTool)},
                 {QStringLiteral("TIPO_DESTINATARIO"), QString::fromUtf16(ExportRecordRecipientType)},
                 {QStringLiteral("DESTINATARIO"), QString()}});
    m_tx.commit();
}

void ExamClaim::release()
{
    if (m_tx.isActive())
        m_tx.rollback();
}

} // namespace corvelle::exporting
