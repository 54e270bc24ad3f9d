#pragma once
// The report form (fmRelatorios): it opens one exam, chooses a report by its letter with the
// report's printer options and template, and prints it to a PDF file or a printer. The export
// creates a fresh form for every laudo it renders. Nothing here needs a screen: the window and
// the command line use the same form.
#include "reports/data/ReportDataSources.h"
#include "reports/engine/Handlers.h"
#include "reports/engine/Report.h"
#include "reports/form/ReportFormContext.h"
#include "reports/form/ReportPreview.h"
#include "reports/form/TemplateSelector.h"
#include "reports/laudo/LaudoHandlers.h"
#include "reports/layouts/DraftHandlers.h"
#include "reports/layouts/BatchHandlers.h"
#include "reports/layouts/GeneralReportHandlers.h"
#include "reports/layouts/ProtocolHandlers.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace corvelle::reports {

// What the operator is shown of an exam's laudo before it is sent.
struct LaudoToView {
    enum Kind { Refused, Archived, Report } kind = Refused;
    QString archivedPdf; // the signed PDF, for Archived
};

class TfmRelatorios {
public:
    explicit TfmRelatorios(ReportFormContext context);
    ~TfmRelatorios();
    TfmRelatorios(const TfmRelatorios &) = delete;
    TfmRelatorios &operator=(const TfmRelatorios &) = delete;

    // Creation: the fragments' text, the exam source on no exam, the viewer on its first
    // page, the two PDF flags (options 66 and 67).
    void FormCreate();
    // False while the viewer is generating: the form must not close then.
    bool FormClose() const;

    bool AbrirExame(const QString &numeroExame);
    void ReabrirConsultas();
    void SelecionarRelatorio(const QString &letra, const QString &nomeModelo);
    // Writes pasta + NomeArquivoSeguro(base) + ".pdf". No result: the caller looks for the file.
    void GerarPDF(const QString &numeroExame, const QString &letra, const QString &pasta, const QString &base,
                  const QString &nomeModelo, bool abrir);
    void ImprimirRelatorio(const QString &numeroExame, const QString &letra, const QString &nomeModelo);
    // The signed PDF of the archive when there is one; otherwise the exam opened and its laudo
    // selected in the viewer, unless the laudo is not released and the user may not see it
    // before release (told in a box).
    LaudoToView laudoToView(const QString &numeroExame);
    // One of the form's reports by name (those no letter selects too) with one exam open, into
    // a PDF file, as it stands: no template, no printer options.
    void printReportToPdf(const QString &reportName, const QString &numeroExame, const QString &file);

    // Option 173, read afresh.
    int EstiloNumeracaoPeca();
    bool ImprimirRegiaoNaEtiqueta(const QString &grupo, const QString &regiao);

    // The template catalogue's navigator (insert, delete, edit), its list's after-post and
    // after-delete, and the "Habilitar troca de modelo" box.
    enum class NavigatorAction { Insert, Delete, Edit };
    bool DBNavigator1BeforeAction(NavigatorAction action);
    void DBNavigator1Click(NavigatorAction action);
    void quTemplatesAfterPost();
    void CheckBox1Click(bool ticked);
    bool CheckBox1 = false;

    // The preview's status change: the stamps of the report being generated.
    void ppViewer1StatusChange();
    // The stamps (web password, access key, hash) of the open exam on a report of this form or
    // a copy of one.
    void fillStamps(engine::Report &report);

    // PastaConfigurada: CaminhoImagens for "I", CaminhoModelos for any other letter.
    QString PastaConfigurada(QChar letra) const;

    int TipoRelatorio = 0;
    engine::Report LaudoRep;
    engine::Report ProtRep;
    engine::Report RascRep;
    engine::Report DadosRep;
    engine::Report EtqRep;
    engine::Report RascRep2;
    engine::Report RascMicroRep;
    engine::Report LoteRep;
    engine::Report LoteResuRep;
    engine::Report ContRascRep;
    engine::Report Blank;
    // One of the form's reports by its name (LaudoRep, ProtRep, ... Blank), its built-in layout
    // read on first use: the export makes a form per laudo and needs only the laudo's. Null for
    // a name the form does not carry.
    engine::Report *report(const QString &name);
    // Writes one of the form's reports, by its name, to a PDF file through the same print as
    // GerarPDF: for the layouts no report letter selects (the batch reports, Blank).
    void printToPdf(const QString &reportName, const QString &file);
    ReportPreview ppViewer1;
    TemplateSelector lcTemplate;
    // The form's hidden rich-text editor: the plain text of a description, as the laudo's
    // visibility rules judge it.
    struct HiddenRichEdit {
        QString plainText(const QString &rtfOrPlain) const;
    } richaux;

    ReportDataSources &data() { return *m_data; }
    const engine::HandlerRegistry &handlers() const { return m_handlers; }
    // What the layout of this form's reports works with.
    engine::LayoutEnvironment layoutEnvironment();
    bool richTextAsBitmap() const { return m_richTextAsBitmap; }
    bool scaleImages() const { return m_scaleImages; }

private:
    void lcTemplateChange(const QString &nome);
    void insertTemplate();
    void deleteTemplate();
    void editTemplate();
    QString currentTemplateRow() const;
    void applyPdfSwitches(engine::Report &report) const;
    // The report's output set to a PDF file, with the form's PDF switches and no dialog.
    void toPdfFile(engine::Report &report, const QString &file, bool open) const;
    void print(engine::Report &report);
    void waitCursor(bool on) const;
    void loadOnFirstUse(engine::Report &report);
    // The open exam's laudo may be shown: released, or the user may see it before release.
    bool mayViewOpenLaudo();
    void tellLogoFailed();

    ReportFormContext m_context;
    std::unique_ptr<ReportDataSources> m_data;
    engine::HandlerRegistry m_handlers;
    LaudoHandlers m_laudoHandlers;
    DraftHandlers m_draftHandlers;
    BatchReportState m_batchState;
    ProtocolHandlers m_protocolHandlers;
    GeneralReportHandlers m_generalReportHandlers;
    BatchHandlers m_batchHandlers;
    bool m_richTextAsBitmap = false;
    bool m_scaleImages = true;
    std::vector<const engine::Report *> m_loaded;
};

} // namespace corvelle::reports
