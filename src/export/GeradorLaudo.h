#pragma once
// The laudo as a PDF, rendered on the spot when the laboratory's archive has no signed copy of
// it. The report form (reports/form) renders it; the export only asks for the file and then
// looks for it.
#include <QString>

namespace corvelle::exporting {

class GeradorLaudo {
public:
    virtual ~GeradorLaudo() = default;

    // Writes folder + NomeArquivoSeguro(fileBase) + ".pdf" when it can (folder ends with a
    // separator). No result: the caller judges success by the file being there afterwards.
    // Each call may run on a newly created report form; the implementation owns that.
    virtual void GerarPDF(const QString &examNumber, const QString &reportLetter, const QString &folder,
                          const QString &fileBase, const QString &templateName, bool openAfterwards) = 0;
    // A run begins: what the generator tells once per run may be told again.
    virtual void exportacaoIniciada() {}
    // The layout the last GerarPDF printed with, for the exam's summary line: the template
    // file, or an empty text for the built-in laudo layout.
    virtual QString modeloUsado() const { return {}; }
};

// Renders nothing, so only archived PDFs are sent: for a run that has no report form at hand.
class SemGeradorLaudo final : public GeradorLaudo {
public:
    void GerarPDF(const QString &, const QString &, const QString &, const QString &, const QString &,
                  bool) override
    {
    }
};

} // namespace corvelle::exporting
