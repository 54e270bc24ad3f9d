#pragma once
// The laudo as a PDF, rendered on the spot when the laboratory's archive has no signed copy of
// it. The report form implements this; the export only asks for the file and then looks for it.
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
};

// Until the report form exists: no laudo is ever rendered, so only archived PDFs are sent.
class SemGeradorLaudo final : public GeradorLaudo {
public:
    void GerarPDF(const QString &, const QString &, const QString &, const QString &, const QString &,
                  bool) override
    {
    }
};

} // namespace corvelle::exporting
