// The template catalogue's maintenance from the report form's toolbar: a new template made
// from the current layout, a template deleted from the list (its file stays), the current
// layout saved over its template, and the switch that lets the operator change templates.
#include "reports/form/ReportForm.h"

#include "db/DataModule.h"
#include "db/Dataset.h"
#include "platform/MessageService.h"
#include "reports/engine/Template.h"
#include "reports/form/LaudoModel.h"
#include "reports/form/TemplateCatalogue.h"
#include "reports/form/TemplateFile.h"
#include "reports/laudo/BuiltInLayouts.h"
#include "settings/Permissao.h"

#include <algorithm>
#include <stdexcept>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {
const QString kDefaultName = u"<Padrão>"_s;
const QString kDefaultRow = u"-Padrão-"_s;
} // namespace

bool TfmRelatorios::DBNavigator1BeforeAction(NavigatorAction)
{
    return settings::TemPermissao(m_context.dm, m_context.messages, settings::acao::RelAltCmd);
}

void TfmRelatorios::DBNavigator1Click(NavigatorAction action)
{
    if (!DBNavigator1BeforeAction(action))
        return;
    switch (action) {
    case NavigatorAction::Insert: insertTemplate(); break;
    case NavigatorAction::Delete: deleteTemplate(); break;
    case NavigatorAction::Edit: editTemplate(); break;
    }
    db::Dataset &templates = m_data->dataset(u"quTemplates");
    templates.close();
    templates.setParam(u"TIPO"_s, qint64(TipoRelatorio));
    templates.open();
}

void TfmRelatorios::quTemplatesAfterPost()
{
    if (m_context.dm.trFBTalvora.inTransaction())
        m_context.dm.trFBTalvora.commitRetaining();
}

QString TfmRelatorios::currentTemplateRow() const
{
    db::Dataset &templates = m_data->dataset(u"quTemplates");
    return templates.isOpen() && !templates.eof() ? templates.text(u"NOME") : QString();
}

void TfmRelatorios::insertTemplate()
{
    engine::Report *report = ppViewer1.report();
    if (!report || !m_context.hooks.inputBox)
        return;
    const std::optional<QString> name =
        m_context.hooks.inputBox(u"Criar Novo Modelo"_s, u"Qual o nome do modelo que deseja criar? "_s);
    if (!name)
        return;
    const QString folder = PastaConfigurada(u'm');
    TemplateCatalogue catalogue(m_context.dm);
    try {
        if (catalogue.names(TipoRelatorio).isEmpty()) {
            catalogue.insert(kDefaultRow, TipoRelatorio);
            report->setTemplateName(kDefaultName);
            if (!saveTemplateFile(*report, folder + templateFileName(kDefaultName, TipoRelatorio), m_context.messages))
                throw std::runtime_error("default layout not saved");
        }
        catalogue.insert(*name, TipoRelatorio);
        report->setTemplateName(*name);
        if (!saveTemplateFile(*report, folder + templateFileName(*name, TipoRelatorio), m_context.messages)) {
            // The row is not left pointing at a file that was never written.
            catalogue.remove(*name, TipoRelatorio);
            throw std::runtime_error("layout not saved");
        }
    } catch (const std::exception &) {
        m_context.messages.information(u"Aviso"_s, u"Já existe um relatório com o nome que você escolheu."_s);
        return;
    }
    lcTemplate.setText(*name);
}

void TfmRelatorios::deleteTemplate()
{
    const QString current = currentTemplateRow();
    if (current.isEmpty() || !m_context.messages.question(u"Confirmação"_s, u"Excluir registro?"_s))
        return;
    db::Dataset &templates = m_data->dataset(u"quTemplates");
    qsizetype at = 0;
    for (templates.first(); !templates.eof() && templates.text(u"NOME") != current; templates.next())
        ++at;
    TemplateCatalogue(m_context.dm).remove(current, TipoRelatorio);
    quTemplatesAfterPost();
    templates.close();
    templates.setParam(u"TIPO"_s, qint64(TipoRelatorio));
    templates.open();
    // The row that takes the deleted one's place (or the last) becomes the template.
    const qsizetype place = std::min(at, templates.recordCount() - 1);
    templates.first();
    for (qsizetype i = 0; i < place; ++i)
        templates.next();
    lcTemplate.setText(currentTemplateRow());
}

void TfmRelatorios::editTemplate()
{
    engine::Report *report = ppViewer1.report();
    if (!report)
        return;
    if (!m_context.hooks.designLayout) {
        m_context.messages.information(u"Aviso"_s,
                                       u"O editor de modelos só existe na janela do programa: o modelo fica como está."_s);
        return;
    }
    // The designer works on the layout as stored (its template file, or the built-in one), not
    // as the last print left it: handlers hide sections, fill stamps and attach sub-reports while
    // a report is laid out, and none of that belongs in a saved template.
    engine::Report stored;
    QString error;
    const QString file = report->templateFileName();
    if (file.isEmpty() || !engine::loadTemplate(stored, file, &error))
        stored = builtInLayout(report->name());
    report->replaceLayout(std::move(stored));
    const QByteArray before = engine::templateToJson(*report);
    m_context.hooks.designLayout(*report);
    const QByteArray designed = engine::templateToJson(*report);
    ppViewer1.regenerate(layoutEnvironment());
    bool saved = false;
    if (report->templateName().isEmpty()) {
        if (designed != before)
            m_context.messages.information(
                u"Aviso"_s, u"Nenhum modelo está escolhido: as alterações feitas no editor não foram guardadas."_s);
    } else {
        const platform::MessageButton answer =
            m_context.messages.show({u"Modelo"_s, u"Deseja salvar o modelo?"_s, platform::MessageIcon::Question,
                                     int(platform::MessageButton::Yes) | int(platform::MessageButton::No)});
        if (answer == platform::MessageButton::Yes) {
            engine::Report layout;
            if (engine::templateFromJson(designed, report->name(), layout, &error))
                saved = saveTemplateFile(layout,
                                         PastaConfigurada(u'm') + templateFileName(lcTemplate.text(), TipoRelatorio),
                                         m_context.messages);
        } else {
            lcTemplate.setText(currentTemplateRow());
        }
    }
    // What is not saved is not printed either: the next laudo comes out as the file says.
    if (!saved && designed != before) {
        engine::Report previous;
        if (engine::templateFromJson(before, report->name(), previous, &error))
            report->replaceLayout(std::move(previous));
        ppViewer1.regenerate(layoutEnvironment());
    }
}

void TfmRelatorios::CheckBox1Click(bool ticked)
{
    CheckBox1 = ticked;
    if (settings::TemPermissao(m_context.dm, m_context.messages, settings::acao::HabilitarTrocaModeloCmd)) {
        lcTemplate.setEnabled(ticked);
    } else if (ticked) {
        CheckBox1 = false;
        m_context.messages.information(u"Aviso"_s,
                                       u"Você não tem a permissão \"Relatório: habilitar troca de modelo\""_s);
    }
}

} // namespace corvelle::reports
