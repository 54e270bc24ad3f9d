/*
 * Lists export records from EXAMES_IMPO_EXPO, newest first. The filters turn into optional
 * clauses. The rows are read in a read-only transaction. Each exam's newest row then gets the
 * protocol found in its reply file.
 */
#include "export/SendHistory.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "export/EnvioLaudos.h"
#include "export/ExamClaim.h"
#include "export/ExamResult.h"
#include "export/ExamesExportacao.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QSet>

namespace corvelle::exporting {
namespace {

// The protocol in the exam's answer file, which each send of the exam replaces.
QString lastProtocol(const QString &programFolder, const QString &exam)
{
    // A missing or unreadable reply file gives an empty protocol.
    QFile reply(replyFilePath(programFolder, exam));
    if (!reply.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 1 MiB, decoded as CP1252.
    return protocolOf(platform::fromCp1252(reply.read(1 << 20)));
}

} // namespace

std::vector<SentExam> sendHistory(db::Connection &connection, const QString &programFolder,
                                  const HistoryFilter &filter)
{
    QString sql = QStringLiteral("select NUMEXAME, DATA from EXAMES_IMPO_EXPO where TIPO = :TIPO and "
                                 "FERRAMENTA = :FERRAMENTA");
    // Each clause is added only when its filter is set. The same conditions decide the bindings
    // below, so the two must stay in step.
    if (filter.from.isValid())
        sql += QStringLiteral(" and DATA >= :DE");
    if (filter.to.isValid())
        sql += QStringLiteral(" and DATA < :ATE");
    // "starting with" matches by prefix, so an exam filter of "12" also lists "123".
    if (!filter.exam.isEmpty())
        sql += QStringLiteral(" and NUMEXAME starting with :EXAME");
    sql += QStringLiteral(" order by DATA desc, NUMEXAME");

    db::Transaction tx(connection, db::TransactionOptions().setReadOnly(true));
    db::Statement st(tx, sql);
    st.set(QStringLiteral("TIPO"), QString::fromUtf16(ExportRecordType));
    st.set(QStringLiteral("FERRAMENTA"), QString::fromUtf16(ExportRecordTool));
    if (filter.from.isValid())
        st.set(QStringLiteral("DE"), filter.from.startOfDay());
    if (filter.to.isValid())
        st.set(QStringLiteral("ATE"), filter.to.addDays(1).startOfDay());
    if (!filter.exam.isEmpty())
        st.set(QStringLiteral("EXAME"), filter.exam);
    const db::ResultSet rows = st.execute(tx);
    // Committed before reading any files, so the transaction is not held during disk access.
    tx.commit();

    std::vector<SentExam> history;
    QSet<QString> seen;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString exam = rows.at(i, u"NUMEXAME").toString();
        SentExam entry{exam, rows.at(i, u"DATA").toDateTime(), {}};
        // Rows come newest first: the answer file belongs to the first row of each exam.
        if (!seen.contains(examKey(exam))) {
            seen.insert(examKey(exam));
            entry.protocol = lastProtocol(programFolder, exam);
        }
        history.push_back(entry);
    }
    return history;
}

} // namespace corvelle::exporting
