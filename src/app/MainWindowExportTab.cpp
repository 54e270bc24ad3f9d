// The "Exportação" tab: the filter panel, the two exam lists and the export controls.
#include "app/LookupCombo.h"
#include "app/MainWindow.h"
#include "search/StageChoices.h"
#include "platform/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvelle::app {

using platform::named;

namespace {

QCheckBox *checkBox(const char *name, const QString &caption, bool ticked)
{
    auto *box = named(new QCheckBox(caption), name);
    box->setChecked(ticked);
    return box;
}

LookupCombo *lookupCombo(const char *name)
{
    auto *combo = named(new LookupCombo, name);
    combo->setEnabled(false);
    return combo;
}

QDateEdit *datePicker(const char *name, bool enabled)
{
    auto *picker = named(new QDateEdit, name);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setEnabled(enabled);
    return picker;
}

QPushButton *moveButton(const char *name, const QString &caption)
{
    auto *button = named(new QPushButton(caption), name);
    button->setEnabled(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">>")) + 20);
    return button;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return layout;
}

} // namespace

QWidget *TfmMain::criarAbaExportacao()
{
    auto *tab = named(new QWidget, "tsExpo");
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(criarPesquisa());
    layout->addWidget(criarSelecao(), 1);
    layout->addWidget(criarExportacao());
    return tab;
}

QGroupBox *TfmMain::criarPesquisa()
{
    gbPesquisa = named(new QGroupBox(QStringLiteral("Pesquisa")), "gbPesquisa");

    cbMedico = checkBox("cbMedico", QStringLiteral("Médico"), false);
    lcMedicoPesq = lookupCombo("lcMedicoPesq");
    lcMedicoPesq->setLookupTable(&quMedicos, {{QStringLiteral("NOME"), 30}, {QStringLiteral("EMAIL"), 50}, {QStringLiteral("CRM"), 6}},
                                 QStringLiteral("CRM"));
    cbProcedencia = checkBox("cbProcedencia", QStringLiteral("Procedência"), false);
    lcProcedenciaPesq = lookupCombo("lcProcedenciaPesq");
    lcProcedenciaPesq->setLookupTable(&quProcedencias, {{QStringLiteral("NOME"), 50}, {QStringLiteral("EMAIL"), 50}},
                                      QStringLiteral("NOME"));
    cbConvenio = checkBox("cbConvenio", QStringLiteral("Convênio"), false);
    lcConvenioPesq = lookupCombo("lcConvenioPesq");
    lcConvenioPesq->setLookupTable(&quConvenio, {{QStringLiteral("NOME"), 50}}, QStringLiteral("NOME"));
    cbEtapa = checkBox("cbEtapa", QStringLiteral("Etapa"), true);
    lcEtapaPesq = named(new QComboBox, "lcEtapaPesq");
    lcEtapaPesq->setEditable(true);
    lcEtapaPesq->setInsertPolicy(QComboBox::NoInsert);
    lcEtapaPesq->addItems(search::stageCaptions());
    lcEtapaPesq->setCurrentIndex(search::kStartupStage);
    lcEtapaPesq->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lcEtapaPesq->setMinimumContentsLength(12);
    cbTipoExame = checkBox("cbTipoExame", QStringLiteral("Tipo exame"), false);
    lcTipoExamePesq = lookupCombo("lcTipoExamePesq");
    lcTipoExamePesq->setLookupTable(&quTiposExame, {{QStringLiteral("NOME"), 50}, {QStringLiteral("SIGLA"), 2}},
                                    QStringLiteral("SIGLA"));
    cbRecepcao = checkBox("cbRecepcao", QStringLiteral("Recepção"), false);
    dtReceInic = datePicker("dtReceInic", false);
    dtReceFina = datePicker("dtReceFina", false);
    cbLiberacao = checkBox("cbLiberacao", QStringLiteral("Liberação"), true);
    dtLibeInic = datePicker("dtLibeInic", true);
    dtLibeFina = datePicker("dtLibeFina", true);
    cbExame = checkBox("cbExame", QStringLiteral("Exame"), false);
    edExameDeI = named(new QLineEdit, "edExameDeI");
    edExameDeI->setEnabled(false);
    edExameAI = named(new QLineEdit, "edExameAI");
    edExameAI->setEnabled(false);
    cbJaEnviados = checkBox("cbJaEnviados", QStringLiteral("Incluir exames já enviados"), false);
    bbPreencher = named(new QPushButton(QStringLiteral("Listar")), "bbPreencher");

    // Two halves side by side; the wide doctor list spans both.
    auto *grid = new QGridLayout(gbPesquisa);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(cbMedico, 0, 0);
    grid->addWidget(lcMedicoPesq, 0, 1, 1, 3);
    grid->addWidget(cbProcedencia, 1, 0);
    grid->addWidget(lcProcedenciaPesq, 1, 1);
    grid->addWidget(cbConvenio, 1, 2);
    grid->addWidget(lcConvenioPesq, 1, 3);
    grid->addWidget(cbEtapa, 2, 0);
    grid->addWidget(lcEtapaPesq, 2, 1);
    grid->addWidget(cbTipoExame, 2, 2);
    grid->addWidget(lcTipoExamePesq, 2, 3);
    grid->addWidget(cbRecepcao, 3, 0);
    grid->addLayout(row({dtReceInic, dtReceFina}), 3, 1);
    grid->addWidget(cbLiberacao, 3, 2);
    grid->addLayout(row({dtLibeInic, dtLibeFina}), 3, 3);
    grid->addWidget(cbExame, 4, 0);
    grid->addLayout(row({edExameDeI, edExameAI}), 4, 1);
    auto *listar = row({cbJaEnviados});
    listar->addStretch(1);
    listar->addWidget(bbPreencher);
    grid->addLayout(listar, 4, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return gbPesquisa;
}

QGroupBox *TfmMain::criarSelecao()
{
    gbSelecao = named(new QGroupBox(QStringLiteral("Seleção dos Exames")), "gbSelecao");

    edLocalizar = named(new QLineEdit, "edLocalizar");
    edLocalizar->setToolTip(QStringLiteral("Digite o expressão para localiza-la"));
    SrcList = named(new QListWidget, "SrcList");
    lbContDisp = named(new QLabel(QStringLiteral("0 registro(s).")), "lbContDisp");
    Gauge1 = named(new QProgressBar, "Gauge1");
    Gauge1->setVisible(false);
    Gauge1->setMaximumHeight(fontMetrics().height() + 4);
    BtnInclude = moveButton("BtnInclude", QStringLiteral(">"));
    BtnIncAll = moveButton("BtnIncAll", QStringLiteral(">>"));
    BtnExclude = moveButton("BtnExclude", QStringLiteral("<"));
    BtnExAll = moveButton("BtnExAll", QStringLiteral("<<"));
    DstList = named(new QListWidget, "DstList");
    lbContSel = named(new QLabel(QStringLiteral("0 registro(s).")), "lbContSel");
    // Beside the chosen exams' count, so the window keeps its designed width.
    bbVisualizarLaudo = named(new QPushButton(QStringLiteral("Visualizar laudo")), "bbVisualizarLaudo");
    bbVisualizarLaudo->setToolTip(QStringLiteral("O laudo do exame escolhido, como seria enviado (também Ctrl + duplo clique)"));
    // The lists give way first when the window is small; four exams stay in sight.
    for (QListWidget *list : {SrcList, DstList})
        list->setMinimumHeight(4 * (fontMetrics().height() + 2) + 2 * list->frameWidth());

    auto *origem = named(new QGroupBox(QStringLiteral("Arquivos Encontrados")), "gbSrcList");
    auto *origemLayout = new QVBoxLayout(origem);
    origemLayout->setContentsMargins(4, 2, 4, 4);
    origemLayout->setSpacing(3);
    origemLayout->addWidget(edLocalizar);
    origemLayout->addWidget(SrcList, 1);
    origemLayout->addWidget(Gauge1);
    origemLayout->addWidget(lbContDisp);

    auto *botoes = new QVBoxLayout;
    botoes->setSpacing(3);
    botoes->addStretch(1);
    for (QPushButton *b : {BtnInclude, BtnIncAll, BtnExclude, BtnExAll})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *destino = named(new QGroupBox(QStringLiteral("Arquivos Encontrados")), "gbDstList");
    auto *destinoLayout = new QVBoxLayout(destino);
    destinoLayout->setContentsMargins(4, 2, 4, 4);
    destinoLayout->setSpacing(3);
    destinoLayout->addWidget(DstList, 1);
    auto *rodape = new QHBoxLayout;
    rodape->setSpacing(3);
    rodape->addWidget(lbContSel, 1);
    rodape->addWidget(bbVisualizarLaudo);
    destinoLayout->addLayout(rodape);

    auto *layout = new QHBoxLayout(gbSelecao);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(origem, 1);
    layout->addLayout(botoes);
    layout->addWidget(destino, 1);
    return gbSelecao;
}

QWidget *TfmMain::criarExportacao()
{
    auto *area = new QWidget;
    lbModelo = named(new QLabel(QStringLiteral("Usar modelo:")), "lbModelo");
    lcModeloForcadoEmail = named(new LookupCombo, "lcModeloForcadoEmail");
    lbModelo->setBuddy(lcModeloForcadoEmail);
    cbArquivoMorto = checkBox("cbArquivoMorto", QStringLiteral("Enviar para arquivo morto"), false);
    bbExportar = named(new QPushButton(QStringLiteral("Executar Geração")), "bbExportar");
    bbParar = named(new QPushButton(QStringLiteral("Parar")), "bbParar");
    bbVerificar = named(new QPushButton(QStringLiteral("Verificar")), "bbVerificar");
    bbParar->setEnabled(false);
    // "Parar" takes the place of "Executar Geração" while a run goes (MainWindow), so the
    // window keeps its designed width; the model's list gives up the room "Verificar" needs.
    bbParar->setVisible(false);
    lcModeloForcadoEmail->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lcModeloForcadoEmail->setMinimumContentsLength(8);
    lbExportar = named(new QLabel, "lbExportar");
    lbExportar->setAlignment(Qt::AlignCenter);
    lbExportar->setVisible(false);
    gaExportar = named(new QProgressBar, "gaExportar");
    gaExportar->setVisible(false);
    gaExportar->setTextVisible(true); // "n de N"
    gaExportar->setMaximumHeight(fontMetrics().height() + 4);
    QPalette blue = gaExportar->palette();
    blue.setColor(QPalette::Highlight, QColor(0, 0, 255));
    gaExportar->setPalette(blue);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto *comandos = row({lbModelo, lcModeloForcadoEmail});
    comandos->setStretch(1, 1);
    comandos->addSpacing(6);
    comandos->addWidget(cbArquivoMorto);
    comandos->addWidget(bbVerificar);
    comandos->addWidget(bbExportar);
    comandos->addWidget(bbParar);
    layout->addLayout(comandos);
    layout->addWidget(lbExportar);
    layout->addWidget(gaExportar);
    return area;
}

} // namespace corvelle::app
