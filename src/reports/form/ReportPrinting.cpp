// Printing the chosen report: to a PDF file for the export, to the printer for the operator.
#include "reports/form/ReportForm.h"

#include "db/Dataset.h"
#include "export/LaudoPdf.h"
#include "platform/MessageService.h"
#include "platform/NomeArquivoSeguro.h"
#include "reports/engine/ReportOutput.h"
#include "reports/stamps/ReportStamps.h"
#include "settings/Permissao.h"
#include "settings/Registro.h"

#include <QFileInfo>
#include <stdexcept>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {
constexpr int rcUsarPDF = 56;
constexpr int rcCertificadoDigital = 65;
constexpr int rcMostraCaixaLaud = 192;

struct CursorGuard {
    const std::function<void(bool)> &hook;
    explicit CursorGuard(const std::function<void(bool)> &h) : hook(h)
    {
        if (hook)
            hook(true);
    }
    ~CursorGuard()
    {
        if (hook)
            hook(false);
    }
};

// The archive of signed laudos is the one folder where a laudo may be written over.
bool inLaudoArchive(const QString &file)
{
    return file.contains(u"/Laudos PDF"_s) || file.contains(u"\\Laudos PDF"_s);
}
} // namespace

void TfmRelatorios::applyPdfSwitches(engine::Report &report) const
{
    report.settings().pdf.richTextAsBitmap = m_richTextAsBitmap;
    report.settings().pdf.scaleImages = m_scaleImages;
}

void TfmRelatorios::toPdfFile(engine::Report &report, const QString &file, bool open) const
{
    engine::ReportSettings &s = report.settings();
    s.device = engine::DeviceType::Pdf;
    s.showPrintDialog = false;
    s.outputFileName = file;
    applyPdfSwitches(report);
    s.pdf.openAfterWriting = open;
    s.pdf.compressionLevel = -1;
}

void TfmRelatorios::GerarPDF(const QString &numeroExame, const QString &letra, const QString &pasta,
                             const QString &base, const QString &nomeModelo, bool abrir)
{
    CursorGuard cursor(m_context.hooks.waitCursor);
    if (!AbrirExame(numeroExame))
        return;
    SelecionarRelatorio(letra, nomeModelo);
    engine::Report *report = ppViewer1.report();
    if (!report)
        return;
    struct BackToPrinter {
        engine::Report &report;
        settings::TRegistro &opcoes;
        ~BackToPrinter()
        {
            report.settings().device = engine::DeviceType::Printer;
            try {
                report.settings().showPrintDialog = opcoes.LerOpcao(rcMostraCaixaLaud).toBool();
            } catch (...) {
                // The print went or failed on its own; the dialog switch is not worth a second error.
            }
        }
    } backToPrinter{*report, m_context.registro};

    const QString file = pasta + platform::NomeArquivoSeguro(base) + u".pdf"_s;
    toPdfFile(*report, file, abrir);

    if (m_data->dataset(u"quExames").text(u"NUMEXAME") != numeroExame) {
        m_context.messages.information(u"Aviso"_s,
                                       u"Houve erro no número do exame e por isso não será gerado o PDF."_s);
        return;
    }
    if (QFileInfo::exists(file) && !inLaudoArchive(file)) {
        m_context.messages.information(u"Aviso"_s, u"O arquivo não será gerado pois detectamos que o arquivo "_s + file
                                                       + u" já existe e não pode ser substituído."_s);
        return;
    }
    print(*report);
}

void TfmRelatorios::printToPdf(const QString &reportName, const QString &file)
{
    engine::Report *r = report(reportName);
    if (!r)
        throw std::invalid_argument(("No report " + reportName).toStdString());
    CursorGuard cursor(m_context.hooks.waitCursor);
    // Afterwards the report is back on its own device and options.
    struct RestoreSettings {
        engine::Report &report;
        engine::ReportSettings saved;
        ~RestoreSettings() { report.settings() = saved; }
    } restore{*r, r->settings()};
    toPdfFile(*r, file, false);
    print(*r);
}

void TfmRelatorios::ImprimirRelatorio(const QString &numeroExame, const QString &letra, const QString &nomeModelo)
{
    CursorGuard cursor(m_context.hooks.waitCursor);
    settings::TRegistro &opcoes = m_context.registro;
    if ((opcoes.LerOpcao(rcCertificadoDigital).toBool() || opcoes.LerOpcao(rcUsarPDF).toBool()) && letra == u"L"_s) {
        const QString signedPdf =
            exporting::archivedPdfPath(exporting::configuredPastaBase(m_context.programFolder), numeroExame);
        if (QFileInfo::exists(signedPdf)) {
            if (m_context.hooks.openFile)
                m_context.hooks.openFile(signedPdf);
            return;
        }
    }
    if (!AbrirExame(numeroExame))
        return;
    if (letra == u"L"_s && !mayViewOpenLaudo())
        return;
    SelecionarRelatorio(letra, nomeModelo);
    if (engine::Report *report = ppViewer1.report()) {
        applyPdfSwitches(*report);
        print(*report);
    }
}

bool TfmRelatorios::mayViewOpenLaudo()
{
    const QString estado = m_data->dataset(u"quExames").text(u"ESTADO");
    if (estado != u"E"_s && estado != u"T"_s
        && !settings::TemPermissao(m_context.dm, m_context.messages, settings::acao::VisualizaLaudoAntesEntregaCmd)) {
        m_context.messages.information(u"Aviso"_s, u"Não tem permissão para visualizar antes da liberação."_s);
        return false;
    }
    return true;
}

LaudoToView TfmRelatorios::laudoToView(const QString &numeroExame)
{
    // What the export would send: the signed PDF of the archive when there is one.
    const QString signedPdf =
        exporting::archivedPdfPath(exporting::configuredPastaBase(m_context.programFolder), numeroExame);
    if (QFileInfo::exists(signedPdf))
        return {LaudoToView::Archived, signedPdf};
    if (!AbrirExame(numeroExame) || !mayViewOpenLaudo())
        return {LaudoToView::Refused, {}};
    SelecionarRelatorio(u"L"_s, QString());
    return {LaudoToView::Report, {}};
}

void TfmRelatorios::printReportToPdf(const QString &reportName, const QString &numeroExame, const QString &file)
{
    if (AbrirExame(numeroExame))
        printToPdf(reportName, file);
}

void TfmRelatorios::print(engine::Report &report)
{
    // The stamps go on every print, not only on a regeneration into the viewer: otherwise a
    // laudo printed with the built-in layout would carry the layout's placeholder hash.
    fillStamps(report);
    engine::OutputServices services;
    services.printDialog = m_context.hooks.printDialog;
    services.openFile = m_context.hooks.openFile;
    services.printToFile = m_context.hooks.printToFile;
    services.showOnScreen = [this, &report](const engine::Document &document) {
        if (m_context.hooks.showOnScreen)
            m_context.hooks.showOnScreen(report, document);
    };
    const engine::OutputResult result = engine::printReport(report, layoutEnvironment(), services);
    if (!result.ok && !result.cancelled)
        throw std::runtime_error(result.error.toStdString());
}

void TfmRelatorios::fillStamps(engine::Report &report)
{
    // The hash reads the current rows of these sources; before the first layout they are not
    // open yet, and the laudo would carry the hash of an empty description.
    if (report.component(u"lbHASH"_s)) {
        for (QStringView name : {u"quRequisicoes", u"quPacientes", u"quMacroscopias", u"quMicroscopias", u"quConclusoes"}) {
            db::Dataset &source = m_data->dataset(name);
            if (!source.isOpen())
                source.open();
        }
    }
    fillReportStamps(report, *m_data, m_context.dm);
}

void TfmRelatorios::ppViewer1StatusChange()
{
    if (engine::Report *report = ppViewer1.report())
        fillStamps(*report);
}

} // namespace corvelle::reports
