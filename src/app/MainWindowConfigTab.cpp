// The window's frame: the page control with its two tabs over the "Resumo" memos, and the
// "Configuração" tab with the values of TALVORA.INI.
#include "app/LookupCombo.h"
#include "app/MainWindow.h"
#include "db/DataModule.h"
#include "export/ResultsTable.h"
#include "export/SendHistoryView.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/Named.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvelle::app {

using platform::named;

namespace {

// Builds a named, read-only memo that does not wrap lines, so each entry stays on one line and can
// be scrolled sideways.
QPlainTextEdit *memo(const char *name)
{
    auto *m = named(new QPlainTextEdit, name);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

} // namespace

void TfmMain::criarControles()
{
    // The tabs are added in the order Exportação, Configuração, Resultados; FormCreate opens on
    // the first of them.
    pcGeral = named(new QTabWidget, "pcGeral");
    tsExpo = criarAbaExportacao();
    tsConf = criarAbaConfiguracao();
    pcGeral->addTab(tsExpo, QStringLiteral("Exportação"));
    pcGeral->addTab(tsConf, QStringLiteral("Configuração"));
    tsResultados = named(new QWidget, "tsResultados");
    tbResultados = named(new exporting::ResultsTable, "tbResultados");
    // The history view is given the clock's date once, when the window is built.
    historico = named(new exporting::SendHistoryView(m_context.dm.dbFBTalvora, m_context.messages,
                                                     m_context.programFolder, m_context.clock.now().date()),
                      "historico");
    auto *gbUltimas = named(new QGroupBox(QStringLiteral("Exportações desta sessão")), "gbUltimas");
    (new QVBoxLayout(gbUltimas))->addWidget(tbResultados);
    auto *gbHistorico = named(new QGroupBox(QStringLiteral("Histórico de envios")), "gbHistorico");
    (new QVBoxLayout(gbHistorico))->addWidget(historico);
    auto *resultados = new QVBoxLayout(tsResultados);
    resultados->setContentsMargins(6, 6, 6, 6);
    // Equal stretch gives the session's runs and the send history the same share of the tab's
    // height.
    resultados->addWidget(gbUltimas, 1);
    resultados->addWidget(gbHistorico, 1);
    pcGeral->addTab(tsResultados, QStringLiteral("Resultados"));
    // Dereferences lcModeloForcadoEmail, so the tabs must already be built. NOME is both the
    // column shown and the key, so the combo yields the model's name.
    lcModeloForcadoEmail->setLookupTable(&m_context.dm.quModeloLaudo, {{QStringLiteral("NOME"), 40}},
                                         QStringLiteral("NOME"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The tabs take all the spare height; the Resumo box below them keeps its fixed height.
    layout->addWidget(pcGeral, 1);
    layout->addWidget(criarResumo());
}

QGroupBox *TfmMain::criarResumo()
{
    gbResumo = named(new QGroupBox(QStringLiteral("Resumo")), "gbResumo");
    gbResumo->setFixedHeight(141);
    mmResumo = memo("mmResumo");
    mmErro = memo("mmErro");
    auto *layout = new QHBoxLayout(gbResumo);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(6);
    // Both memos get the same share of the box's width.
    layout->addWidget(mmResumo, 1);
    layout->addWidget(mmErro, 1);
    return gbResumo;
}

QWidget *TfmMain::criarAbaConfiguracao()
{
    auto *tab = named(new QWidget, "tsConf");
    edCaminhoBanco = named(new QLineEdit, "edCaminhoBanco");
    bbCaminhoBanco = named(new QToolButton, "bbCaminhoBanco");
    bbCaminhoBanco->setText(QStringLiteral("..."));
    edURL = named(new QLineEdit, "edURL");
    edUsuario = named(new QLineEdit, "edUsuario");
    edSenha = named(new QLineEdit, "edSenha"); // shown in clear, as the operators expect
    bbSalvarIni = named(new QPushButton(QStringLiteral("Salvar Configuração")), "bbSalvarIni");
    // Outside a dialog this only marks the button as default; TfmMain::keyPressEvent is what
    // presses it on Enter.
    bbSalvarIni->setDefault(true);

    auto *caminho = new QHBoxLayout;
    caminho->setSpacing(4);
    caminho->addWidget(edCaminhoBanco, 1);
    caminho->addWidget(bbCaminhoBanco);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    // The field here can be a layout, so the label's buddy is given separately so that it points
    // to the edit inside that layout.
    auto addRow = [&](const QString &caption, QWidget *buddy, QLayout *field) {
        auto *label = new QLabel(caption);
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    addRow(QStringLiteral("Caminho Banco de Dados"), edCaminhoBanco, caminho);
    for (auto [caption, edit] : {std::pair{QStringLiteral("Url:"), edURL},
                                 std::pair{QStringLiteral("Usuario:"), edUsuario},
                                 std::pair{QStringLiteral("Senha:"), edSenha}}) {
        auto *label = new QLabel(caption);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }

    auto *salvar = new QHBoxLayout;
    // The stretch pushes the button to the right edge.
    salvar->addStretch(1);
    salvar->addWidget(bbSalvarIni);

    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(form);
    layout->addLayout(salvar);
    // The closing stretch keeps the form at the top of the tab when the window is taller than the
    // form.
    layout->addStretch(1);
    return tab;
}

} // namespace corvelle::app
