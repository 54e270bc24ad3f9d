// The capsule and slide counts of a slide batch, read on the data module's multi-use trio.
#include "db/DataModule.h"
#include "db/Dataset.h"
#include "db/SqlText.h"
#include "platform/MessageService.h"
#include "reports/data/CalcHandlers.h"
#include "reports/data/ReportDataSources.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {

// Runs sql on the shared multi-use dataset and returns field campo of the current record as a
// 64-bit number. Closing before setting the text and again after reading means each query starts
// from a closed dataset and leaves it closed for the next user.
qint64 lerContagem(db::Dataset &quMultiUso, const QString &sql, QStringView campo)
{
    quMultiUso.close();
    quMultiUso.setSql(sql);
    quMultiUso.open();
    const qint64 n = quMultiUso.value(campo).toInt64();
    quMultiUso.close();
    return n;
}

} // namespace

void quLotesResuCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    db::TdmCorvelle &dm = sources.services().dm;
    try {
        // An already open transaction is reused rather than nested; the commit below ends it
        // either way.
        if (!dm.trMultiUso.inTransaction())
            dm.trMultiUso.startTransaction();
        dm.quMultiUso.close();
        // The batch name goes into the text quoted, so a name with an apostrophe still counts.
        const QString nome = db::quoted(ds.text(u"NOME"));
        // Month first with a two-digit year, placed between quotes in the SQL text.
        const QString data = ds.value(u"LOTE_DT_LOTE").toDateTime().toString(u"MM/dd/yy"_s);
        // Both queries filter on one batch name and date and group by exactly those columns, so
        // each yields one row for the batch; nfQtdCaps sums CapsQtd over the batch's fragments,
        // nfQtdLamina counts the technique rows.
        ds.setCalc(u"nfQtdCaps",
                   lerContagem(dm.quMultiUso,
                               u"SELECT LotesDet.LoteNome, LotesDet.LoteData, Sum(Fragmentos.CapsQtd) AS QtdCaps FROM "
                               u"LotesDet LEFT JOIN Fragmentos ON LotesDet.NumExame = Fragmentos.NumExame where "
                               u"LotesDet.LoteNome = "_s
                                   + nome + u" and LotesDet.LoteData = '"_s + data + u"' "_s
                                   + u"GROUP BY LotesDet.LoteNome, LotesDet.LoteData;"_s,
                               u"QtdCaps"));
        ds.setCalc(u"nfQtdLamina",
                   lerContagem(dm.quMultiUso,
                               u"SELECT count(tec_adi_solicit_e_result.numexame) AS QtdLaminas FROM LotesDet LEFT JOIN "
                               u"tec_adi_solicit_e_result ON (LotesDet.NumExame = tec_adi_solicit_e_result.NumExame) "
                               u"where LotesDet.LoteNome = "_s
                                   + nome + u" and LotesDet.LoteData = '"_s + data + u"' "_s
                                   + u"GROUP BY LotesDet.LoteNome, LotesDet.LoteData;"_s,
                               u"QtdLaminas"));
        dm.trMultiUso.commit();
    } catch (const std::exception &) {
        // Either read failing shows this one message, whichever query broke.
        sources.services().messages.show({u"Erro"_s, u"Não foi possível saber a QtdCaps!"_s,
                                          platform::MessageIcon::Error, int(platform::MessageButton::Ok)});
        if (dm.trMultiUso.inTransaction()) {
            try {
                // A failing rollback is swallowed, so the message above stays the only report and
                // the handler returns normally.
                dm.trMultiUso.rollback();
            } catch (const std::exception &) {
            }
        }
    }
}

} // namespace corvelle::reports
