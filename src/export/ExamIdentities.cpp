/*
 * Reads the patient name and card for each exam number with one statement, reused for every
 * number. This runs in a read-only transaction on dbFBTalvora, which is committed before the table
 * is returned.
 */
#include "export/ExamIdentities.h"

#include "db/DataModule.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "export/ExamesExportacao.h"

namespace corvelle::exporting {

QHash<QString, ExamIdentity> examIdentities(db::TdmCorvelle &dm, const QStringList &exams)
{
    QHash<QString, ExamIdentity> identities;
    db::Transaction tx(dm.dbFBTalvora, db::TransactionOptions().setReadOnly(true));
    db::Statement st(tx, QStringLiteral("select r.NUMEXAME, p.NOME, r.CONVENIOUSUARIOCOD from REQUISICOES r "
                                        "left join PACIENTES p on (r.PACIENTEID = p.PACI_NR_PACIENTE) "
                                        "where r.NUMEXAME = :NUMEXAME"));
    for (const QString &n : exams) {
        // Numbers longer than LongestExamNumber are not looked up, so they stay out of the table.
        if (n.size() > LongestExamNumber)
            continue;
        st.set(QStringLiteral("NUMEXAME"), n);
        const db::ResultSet rows = st.execute(tx);
        if (!rows.empty())
            identities.insert(examKey(n), {rows.at(0, u"NOME").toString(), rows.at(0, u"CONVENIOUSUARIOCOD").toString()});
    }
    tx.commit();
    return identities;
}

} // namespace corvelle::exporting
