/*
 * Implements the report form's setup and shared services. The constructor names the reports and
 * builds each handler group with callbacks back into the form: the image folder, the logo warning,
 * plain text of rich text and the viewer's report. Every group registers into one registry, which
 * layoutEnvironment passes to the layout together with the data pipelines and the clock. Reports
 * other than LaudoRep get their built-in layout only when report() first returns them. FormCreate
 * then opens the data sources and reads the PDF flags.
 */
#include "reports/form/ReportForm.h"

#include "db/DataModule.h"
#include "db/Dataset.h"
#include "platform/MessageService.h"
#include "reports/data/ConfiguredFolder.h"
#include "reports/data/PieceLabels.h"
#include "reports/laudo/BuiltInLayouts.h"
#include "settings/Registro.h"

#include <algorithm>
#include "text/PlainText.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {
constexpr int rcRelPdf_RtfAsTexto = 66;
constexpr int rcRelPdf_CompactarImagem = 67;
constexpr int rcEtiqNaoImprimirRegiao = 223;
constexpr int rcFragmentoGrupo = 226;
constexpr int rcFragmentoRegiao = 227;
} // namespace

// The handler groups are built from *m_data and m_batchState. The member declaration order
// constructs those first, and the lambdas capture this, so the form must outlive every handler.
TfmRelatorios::TfmRelatorios(ReportFormContext context)
    : LaudoRep(builtInLaudoRep()),
      m_context(std::move(context)),
      m_data(std::make_unique<ReportDataSources>(
          ReportServices{m_context.dm, m_context.registro, m_context.messages, m_context.clock})),
      m_laudoHandlers({*m_data, m_context.registro, [this] { return PastaConfigurada(u'I'); },
                       [this] { tellLogoFailed(); },
                       [this](const QString &rtf) { return richaux.plainText(rtf); },
                       [this] { return ppViewer1.report(); }}),
      m_draftHandlers({{*m_data, m_context.registro,
                        [this](const QString &grupo, const QString &regiao) {
                            return ImprimirRegiaoNaEtiqueta(grupo, regiao);
                        },
                        m_context.programFolder},
                       [this](const QString &rtf) { return richaux.plainText(rtf); }}),
      m_protocolHandlers({*m_data, [this] { return PastaConfigurada(u'I'); }, [this] { tellLogoFailed(); }}),
      m_generalReportHandlers(*m_data),
      m_batchHandlers(m_batchState)
{
    // report() and loadOnFirstUse find reports by these names. LaudoRep is not named here.
    for (auto [report, name] : std::initializer_list<std::pair<engine::Report *, QString>>{
             {&ProtRep, u"ProtRep"_s}, {&RascRep, u"RascRep"_s}, {&DadosRep, u"DadosRep"_s}, {&EtqRep, u"EtqRep"_s},
             {&RascRep2, u"RascRep2"_s}, {&RascMicroRep, u"RascMicroRep"_s}, {&LoteRep, u"LoteRep"_s},
             {&LoteResuRep, u"LoteResuRep"_s}, {&ContRascRep, u"ContRascRep"_s}, {&Blank, u"Blank"_s}})
        report->setName(name);
    // LaudoRep already holds the built-in laudo, so it is marked loaded and loadOnFirstUse never
    // replaces its layout.
    m_loaded.push_back(&LaudoRep);
    m_laudoHandlers.registerAll(m_handlers);
    m_draftHandlers.registerAll(m_handlers);
    m_protocolHandlers.registerAll(m_handlers);
    m_generalReportHandlers.registerAll(m_handlers);
    m_batchHandlers.registerAll(m_handlers);
    lcTemplate.onChange = [this](const QString &name) { lcTemplateChange(name); };
    ppViewer1.onStatusChange = [this] { ppViewer1StatusChange(); };
}

TfmRelatorios::~TfmRelatorios() = default;

QString TfmRelatorios::HiddenRichEdit::plainText(const QString &rtfOrPlain) const
{
    return text::TextoPlano(rtfOrPlain);
}

void TfmRelatorios::FormCreate()
{
    m_data->openOnCreate();
    ppViewer1.firstPage();
    // Option 66 asks for rich text as text, so the bitmap flag is its inverse.
    m_richTextAsBitmap = !m_context.registro.LerOpcao(rcRelPdf_RtfAsTexto).toBool();
    m_scaleImages = m_context.registro.LerOpcao(rcRelPdf_CompactarImagem).toBool();
}

bool TfmRelatorios::FormClose() const
{
    return !ppViewer1.busy();
}

bool TfmRelatorios::AbrirExame(const QString &numeroExame)
{
    bool aberto = false;
    if (!numeroExame.isEmpty()) {
        db::Dataset &exames = m_data->dataset(u"quExames");
        m_data->selectExam(numeroExame);
        // The exam counts as open when the exam dataset shows its number, or whenever the data
        // module is connected. An empty number never opens. The queries are reopened either way.
        aberto = (exames.isOpen() && exames.text(u"NUMEXAME") == numeroExame) || m_context.dm.connected();
    }
    if (!aberto)
        m_context.messages.information(u"Aviso"_s, u"Não foi possível filtrar o exame "_s + numeroExame);
    ReabrirConsultas();
    return aberto;
}

void TfmRelatorios::ReabrirConsultas()
{
    m_data->ReabrirConsultas();
}

int TfmRelatorios::EstiloNumeracaoPeca()
{
    return reports::EstiloNumeracaoPeca(m_context.registro);
}

bool TfmRelatorios::ImprimirRegiaoNaEtiqueta(const QString &grupo, const QString &regiao)
{
    settings::TRegistro &r = m_context.registro;
    // Any region other than the configured group and region prints. That one prints unless option
    // 223 is set.
    if (r.LerOpcao(rcFragmentoGrupo).toString() != grupo || r.LerOpcao(rcFragmentoRegiao).toString() != regiao)
        return true;
    return !r.LerOpcao(rcEtiqNaoImprimirRegiao).toBool();
}

QString TfmRelatorios::PastaConfigurada(QChar letra) const
{
    return reports::PastaConfigurada(letra, m_context.programFolder);
}

engine::LayoutEnvironment TfmRelatorios::layoutEnvironment()
{
    engine::LayoutEnvironment env;
    env.pipelines = &m_data->pipelines();
    env.handlers = &m_handlers;
    env.clock = &m_context.clock;
    return env;
}

engine::Report *TfmRelatorios::report(const QString &name)
{
    for (engine::Report *r : {&LaudoRep, &ProtRep, &RascRep, &DadosRep, &EtqRep, &RascRep2, &RascMicroRep, &LoteRep,
                              &LoteResuRep, &ContRascRep, &Blank}) {
        // Names match ignoring case.
        if (r->name().compare(name, Qt::CaseInsensitive) == 0) {
            loadOnFirstUse(*r);
            return r;
        }
    }
    return nullptr;
}

void TfmRelatorios::loadOnFirstUse(engine::Report &report)
{
    // Each report is loaded at most once.
    if (std::find(m_loaded.begin(), m_loaded.end(), &report) != m_loaded.end())
        return;
    const QString name = report.name();
    // The name is kept across replaceLayout and set again after it, so later lookups by name still
    // find the report.
    report.replaceLayout(builtInLayout(name));
    report.setName(name);
    m_loaded.push_back(&report);
}

// The laudo's and the protocol's logo are one file: an export tells its trouble once per run.
void TfmRelatorios::tellLogoFailed()
{
    // Without a hook, the box shows every time. With one, the shared "Logo.bmp" key lets it show
    // once until the hook's owner resets it.
    if (!m_context.hooks.shouldTell || m_context.hooks.shouldTell(u"Logo.bmp"_s))
        m_context.messages.error(u"Erro"_s, u"Formato do logotipo não suportado!"_s);
}

void TfmRelatorios::waitCursor(bool on) const
{
    // Does nothing when the context gives no cursor hook.
    if (m_context.hooks.waitCursor)
        m_context.hooks.waitCursor(on);
}

} // namespace corvelle::reports
