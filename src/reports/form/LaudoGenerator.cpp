/*
 * Adapts the export's laudo generator to the report form. Each GerarPDF builds a new TfmRelatorios
 * from a copy of the context, creates it, generates the PDF, and then records the viewer report's
 * template file. The constructor's shouldTell hook lets each message key through once, until
 * exportacaoIniciada clears the set.
 */
#include "reports/form/LaudoGenerator.h"

#include "reports/engine/Report.h"
#include "reports/form/ReportForm.h"

namespace corvelle::reports {

LaudoGenerator::LaudoGenerator(ReportFormContext context) : m_context(std::move(context))
{
    m_context.hooks.shouldTell = [this](const QString &key) {
        if (m_told.contains(key))
            return false;
        m_told.insert(key);
        return true;
    };
}

void LaudoGenerator::GerarPDF(const QString &examNumber, const QString &reportLetter, const QString &folder,
                              const QString &fileBase, const QString &templateName, bool openAfterwards)
{
    m_layoutUsed.clear();
    TfmRelatorios fmRelatorios(m_context);
    fmRelatorios.FormCreate();
    fmRelatorios.GerarPDF(examNumber, reportLetter, folder, fileBase, templateName, openAfterwards);
    if (const engine::Report *report = fmRelatorios.ppViewer1.report())
        m_layoutUsed = report->templateFileName();
}

} // namespace corvelle::reports
