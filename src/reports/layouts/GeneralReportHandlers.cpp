/*
 * Handlers that the general exam report looks up by name, reading the open exam's datasets and the
 * report's pipelines; registerAll must have put them in the registry before the report runs. The
 * procedures' total lives in one member that the title and row handlers share: the list's title
 * zeroes it before printing, and each row adds its VALOR_TOTAL before it is generated. So
 * laProcTotal shows the running sum after every row, and the full sum after the last.
 */
#include "reports/layouts/GeneralReportHandlers.h"

#include "db/Dataset.h"
#include "reports/data/ReportDataSources.h"
#include "reports/engine/Handlers.h"
#include "reports/engine/Pipeline.h"
#include "reports/engine/ValueFormat.h"
#include "reports/layouts/LayoutEvents.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;
using engine::EventContext;

namespace {
// Two decimals are always shown and thousands are grouped; the title's zero and every row's
// running sum use the same pattern.
const QString moneyFormat = u"#,##0.00"_s;
}

GeneralReportHandlers::GeneralReportHandlers(ReportDataSources &data) : m_data(data) {}

void GeneralReportHandlers::registerAll(engine::HandlerRegistry &registry)
{
    registry.add(u"ppHeaderBand7BeforeGenerate"_s, this, &GeneralReportHandlers::ppHeaderBand7BeforeGenerate);
    registry.add(u"DadosRepScriptSenhaBeforePrint"_s, this, &GeneralReportHandlers::DadosRepScriptSenhaBeforePrint);
    registry.add(u"DadosRepScriptFragDetailBeforePrint"_s, this, &GeneralReportHandlers::DadosRepScriptFragDetailBeforePrint);
    registry.add(u"DadosRepProcTitleBeforePrint"_s, this, &GeneralReportHandlers::DadosRepProcTitleBeforePrint);
    registry.add(u"DadosRepProcDetailBeforeGenerate"_s, this, &GeneralReportHandlers::DadosRepProcDetailBeforeGenerate);
}

void GeneralReportHandlers::ppHeaderBand7BeforeGenerate(EventContext &ctx)
{
    ctx.setCaption(u"ppLabel193"_s, u"Administrador"_s);
}

void GeneralReportHandlers::DadosRepScriptSenhaBeforePrint(EventContext &ctx)
{
    // Read once, so that the caption and the password always show or hide together.
    const bool site = patientWantsSite(m_data);
    ctx.setVisible(u"lbTextoSenha"_s, site);
    ctx.setVisible(u"lbsenhainternet"_s, site);
}

void GeneralReportHandlers::DadosRepScriptFragDetailBeforePrint(EventContext &ctx)
{
    // Only T and S have wording; any other value, an empty one included, prints Erro.
    const QString representation = m_data.dataset(u"quMacroscopias").text(u"REPRESENTACAO");
    ctx.setCaption(u"Label189"_s,
                        representation == u"T"_s   ? u"(Todo material incluído)"_s
                        : representation == u"S"_s ? u"(Secções representativas incluídas)"_s
                                                   : u"Erro"_s);
    // The recut comes from the report's fragment pipeline, not from the dataset; a layout without
    // PipeFragmentos gets an empty caption.
    const engine::Pipeline *fragments = ctx.pipeline(u"PipeFragmentos"_s);
    ctx.setCaption(u"Label187"_s, fragments ? fragments->value(u"RECORTE"_s).toString() : QString());
}

void GeneralReportHandlers::DadosRepProcTitleBeforePrint(EventContext &ctx)
{
    // Zeroed at each title so that a second pass, or the next exam's list, does not add onto the
    // previous sum; the label shows zero until the first row.
    m_procedureTotal = 0;
    ctx.setCaption(u"laProcTotal"_s, engine::formatValue(m_procedureTotal, moneyFormat));
}

void GeneralReportHandlers::DadosRepProcDetailBeforeGenerate(EventContext &ctx)
{
    if (const engine::Pipeline *procedures = ctx.pipeline(u"pipeProcedimentos"_s))
        m_procedureTotal += procedures->value(u"VALOR_TOTAL"_s).toDouble();
    ctx.setCaption(u"laProcTotal"_s, engine::formatValue(m_procedureTotal, moneyFormat));
}

} // namespace corvelle::reports
