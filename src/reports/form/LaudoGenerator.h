#pragma once
// The export's laudo generation, done by the report form: a fresh form for every laudo, as the
// form's templates and handlers expect, so nothing of one exam's layout reaches the next.
#include "export/GeradorLaudo.h"
#include "reports/form/ReportFormContext.h"

#include <QSet>

namespace corvelle::reports {

class LaudoGenerator final : public exporting::GeradorLaudo {
public:
    explicit LaudoGenerator(ReportFormContext context);

    void GerarPDF(const QString &examNumber, const QString &reportLetter, const QString &folder,
                  const QString &fileBase, const QString &templateName, bool openAfterwards) override;
    // A trouble that would repeat for every laudo of a run (the logo, a layout file of another
    // program) is told once per run.
    void exportacaoIniciada() override { m_told.clear(); }
    QString modeloUsado() const override { return m_layoutUsed; }

private:
    ReportFormContext m_context;
    QSet<QString> m_told;
    QString m_layoutUsed;
};

} // namespace corvelle::reports
