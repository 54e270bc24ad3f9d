/*
 * Checks a name against the laudo models by running quModeloLaudo's statement again and scanning
 * its NOME column with case ignored.
 */
#include "db/LaudoModelCatalogue.h"

#include "db/DataModule.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace corvelle::db {

bool laudoModelInCatalogue(TdmCorvelle &dm, const QString &name)
{
    Transaction tx(dm.dbFBTalvora, TransactionOptions().setReadOnly(true));
    Statement st(tx, dm.quModeloLaudo.sql());
    const ResultSet rows = st.execute(tx);
    // The commit comes before the scan, because the rows are already fully fetched.
    tx.commit();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i, u"NOME").toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace corvelle::db
