// Choosing a report by its letter: the report kind, the report, its printer options and the
// template it is printed with.
#include "reports/form/ReportForm.h"

#include "db/Dataset.h"
#include "platform/MessageService.h"
#include "reports/engine/Template.h"
#include "reports/form/LaudoModel.h"
#include "reports/form/LetterOptions.h"
#include "reports/form/TemplateFile.h"
#include "settings/Registro.h"

#include <QFileInfo>
#include <stdexcept>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {

constexpr int rcZoom = 57;
constexpr int rcTipoZoom = 58;

} // namespace

void TfmRelatorios::SelecionarRelatorio(const QString &letra, const QString &nomeModelo)
{
    settings::TRegistro &opcoes = m_context.registro;
    LetterOptions o{};
    // A letter found in the table sets the report kind directly; the kind then picks the report,
    // the template list and the option keys below.
    if (letterOptions(letra, &o)) {
        TipoRelatorio = o.kind;
    } else {
        // A letter outside the table keeps the kind, and the options of that kind's letter.
        const char16_t kindLetter[] = {0, u'P', u'R', u'L', u'D', u'E'};
        // Index 0 is unused so kinds 1 to 5 map to P, R, L, D, E; for example an unknown letter
        // while the kind is 3 reads the options of L, and a kind outside 1..5 leaves without
        // touching anything.
        if (TipoRelatorio < 1 || TipoRelatorio > 5)
            return;
        letterOptions(QString(QChar(kindLetter[TipoRelatorio])), &o);
    }

    // The template list is reopened with the new TIPO so it follows the kind just chosen.
    db::Dataset &templates = m_data->dataset(u"quTemplates");
    templates.close();
    templates.setParam(u"TIPO"_s, qint64(TipoRelatorio));
    templates.open();

    engine::Report *report = nullptr;
    switch (TipoRelatorio) {
    case 1: report = &ProtRep; break;
    case 2: report = &RascRep; break;
    case 3: report = &LaudoRep; break;
    case 4: report = &DadosRep; break;
    case 5: report = &EtqRep; break;
    default: return;
    }
    loadOnFirstUse(*report);

    if (TipoRelatorio == 3) {
        // A stored copy count of 0 or less still prints one copy.
        LaudoRep.settings().copies = qMax(1, opcoes.LerOpcao(o.copies).toInt());
        LaudoRep.settings().showPrintDialog = opcoes.LerOpcao(o.printDialog).toBool();
        // Zoom type 0 uses the stored percentage, 1 a fixed 100, 2 the whole page and 3 the page
        // width; any other value keeps the viewer's previous zoom.
        switch (opcoes.LerOpcao(rcTipoZoom).toInt()) {
        case 0: ppViewer1.setZoom(ZoomMode::Percentage, opcoes.LerOpcao(rcZoom).toInt()); break;
        case 1: ppViewer1.setZoom(ZoomMode::Percentage, 100); break;
        case 2: ppViewer1.setZoom(ZoomMode::WholePage); break;
        case 3: ppViewer1.setZoom(ZoomMode::PageWidth); break;
        default: break;
        }
        ppViewer1.setReport(&LaudoRep);
        // A model name passed in wins; otherwise the exam's printed model and its sigla decide
        // through ModeloDoExame.
        if (!nomeModelo.isEmpty()) {
            lcTemplate.setText(nomeModelo);
        } else {
            db::Dataset &exames = m_data->dataset(u"quExames");
            lcTemplate.setText(ModeloDoExame(m_context.dm, opcoes, m_context.messages, exames.text(u"MODELOIMPRESSO"),
                                             exames.text(u"SIGLA")));
        }
    } else {
        ppViewer1.setReport(report);
        if (o.templateName)
            lcTemplate.setText(opcoes.LerOpcao(o.templateName).toString());
    }
    // This runs for every kind, the laudo included, so a letter with copy options has its copies
    // and dialog read again here, plus collate.
    report->settings().printerName = opcoes.LerOpcao(o.printer).toString();
    if (o.copies) {
        report->settings().copies = qMax(1, opcoes.LerOpcao(o.copies).toInt());
        report->settings().showPrintDialog = opcoes.LerOpcao(o.printDialog).toBool();
        report->settings().collate = opcoes.LerOpcao(o.collate).toBool();
    }
}

void TfmRelatorios::lcTemplateChange(const QString &nome)
{
    engine::Report *report = ppViewer1.report();
    // A blank name or no report in the viewer changes nothing, not even the preview.
    if (nome.trimmed().isEmpty() || !report)
        return;
    report->setTemplateName(nome);
    // The file is the models folder plus the name made from the template and the kind.
    const QString file = PastaConfigurada(u'm') + templateFileName(nome, TipoRelatorio);
    report->setTemplateFileName(file);
    if (!QFileInfo::exists(file)) {
        m_context.messages.error(u"Erro"_s, u"O arquivo \""_s + file
                                                + u"\" não existe mais!. Será o usado o último modelo válido."_s);
        // With the file gone, the report keeps its current layout and only forgets the file name.
        report->setTemplateFileName(QString());
    } else {
        loadTemplateFile(*report, file, m_context.messages, m_context.hooks.shouldTell);
    }
    // The preview is rebuilt even when the file was missing; a damaged layout thrown by
    // loadTemplateFile skips this.
    ppViewer1.regenerate(layoutEnvironment());
}

} // namespace corvelle::reports
