/*
 * Maps the event names the form binds to the handler functions and wraps the one found into a
 * Dataset::CalcHandler that carries the report sources.
 */
#include "reports/data/CalcHandlers.h"

#include <QHash>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

db::Dataset::CalcHandler calcHandler(const QString &name, ReportDataSources &sources)
{
    using Event = void (*)(db::Dataset &, ReportDataSources &);
    // Built once on the first call; names must match exactly, letter case included.
    static const QHash<QString, Event> events = {
        {u"quMacroscopiasCalcFields"_s, &quMacroscopiasCalcFields},
        {u"quMicroscopiasCalcFields"_s, &quMicroscopiasCalcFields},
        {u"quConclusoesCalcFields"_s, &quConclusoesCalcFields},
        {u"quDescricaoPorPecaCalcFields"_s, &quDescricaoPorPecaCalcFields},
        {u"quLotesCalcFields"_s, &quLotesCalcFields},
        {u"quPacientesCalcFields"_s, &quPacientesCalcFields},
        {u"quRequisicoesCalcFields"_s, &quRequisicoesCalcFields},
        {u"quMedicosCalcFields"_s, &quMedicosCalcFields},
        {u"quProcedimentoCalcFields"_s, &quProcedimentoCalcFields},
        {u"quLotesResuCalcFields"_s, &quLotesResuCalcFields},
        {u"quImagensMacroCalcFields"_s, &quImagensMacroCalcFields},
        {u"quImagensMacroTODASCalcFields"_s, &quImagensMacroTODASCalcFields},
        {u"quImagensMicroCalcFields"_s, &quImagensMicroCalcFields},
        {u"quImagensMicroTODASCalcFields"_s, &quImagensMicroTODASCalcFields},
        {u"quImagensConcCalcFields"_s, &quImagensConcCalcFields},
        {u"quImagensConcTODASCalcFields"_s, &quImagensConcTODASCalcFields},
        {u"quImagensCalcFields"_s, &quImagensCalcFields},
    };
    // An unknown name gives a null pointer, which becomes the empty handler below.
    const Event event = events.value(name);
    if (!event)
        return {};
    // sources is captured by reference, so the ReportDataSources must outlive the handler.
    return [event, &sources](db::Dataset &ds) { event(ds, sources); };
}

} // namespace corvelle::reports
