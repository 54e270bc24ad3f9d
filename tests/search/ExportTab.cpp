/*
 * Builds the export tab's widgets in code, giving each one an object name, and hands them to
 * SelectionLists and SearchPanel, which carry the tab's behaviour. The search group puts each tick
 * box on one grid row, with its combo, pair of date pickers or pair of exam-number edits. The
 * selection group holds the available list, the four move buttons with a progress bar, and the
 * chosen list with their counters. SelectionLists must be built before SearchPanel, which takes it
 * by reference. The helper methods fill lookups, read list texts and replace the available list.
 */
#include "ExportTab.h"

#include "platform/Named.h"

#include <QGridLayout>
#include <QGroupBox>

using namespace corvelle;
using platform::named;

namespace {
QCheckBox *box(const QString &caption, const char *name, bool ticked)
{
    // Stage and release start ticked; every other box starts clear.
    auto *b = named(new QCheckBox(caption), name);
    b->setChecked(ticked);
    return b;
}

QDateEdit *picker(const char *name)
{
    auto *d = named(new QDateEdit, name);
    // The pickers show dates day first, while the search statement writes them month first.
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}
} // namespace

ExportTab::ExportTab(db::TdmCorvelle &dm, platform::MessageService &messages)
{
    window.setObjectName(QStringLiteral("tsExpo"));
    auto *pesquisa = new QGroupBox(QStringLiteral("Pesquisa"));
    auto *grid = new QGridLayout(pesquisa);
    int row = 0;
    // Puts two or three widgets on the current grid row and then moves to the next row; with two
    // widgets, column 2 stays empty.
    auto line = [&](QWidget *a, QWidget *b, QWidget *c = nullptr) {
        grid->addWidget(a, row, 0);
        grid->addWidget(b, row, 1);
        if (c)
            grid->addWidget(c, row, 2);
        ++row;
    };
    cbMedico = box(QStringLiteral("Médico"), "cbMedico", false);
    lcMedicoPesq = named(new QComboBox, "lcMedicoPesq");
    line(cbMedico, lcMedicoPesq);
    cbProcedencia = box(QStringLiteral("Procedência"), "cbProcedencia", false);
    lcProcedenciaPesq = named(new QComboBox, "lcProcedenciaPesq");
    line(cbProcedencia, lcProcedenciaPesq);
    cbConvenio = box(QStringLiteral("Convênio"), "cbConvenio", false);
    lcConvenioPesq = named(new QComboBox, "lcConvenioPesq");
    line(cbConvenio, lcConvenioPesq);
    cbEtapa = box(QStringLiteral("Etapa"), "cbEtapa", true);
    lcEtapaPesq = named(new QComboBox, "lcEtapaPesq");
    lcEtapaPesq->setEditable(true);
    line(cbEtapa, lcEtapaPesq);
    cbTipoExame = box(QStringLiteral("Tipo exame"), "cbTipoExame", false);
    lcTipoExamePesq = named(new QComboBox, "lcTipoExamePesq");
    line(cbTipoExame, lcTipoExamePesq);
    cbRecepcao = box(QStringLiteral("Recepção"), "cbRecepcao", false);
    dtReceInic = picker("dtReceInic");
    dtReceFina = picker("dtReceFina");
    line(cbRecepcao, dtReceInic, dtReceFina);
    cbLiberacao = box(QStringLiteral("Liberação"), "cbLiberacao", true);
    dtLibeInic = picker("dtLibeInic");
    dtLibeFina = picker("dtLibeFina");
    line(cbLiberacao, dtLibeInic, dtLibeFina);
    cbExame = box(QStringLiteral("Exame"), "cbExame", false);
    edExameDeI = named(new QLineEdit, "edExameDeI");
    edExameAI = named(new QLineEdit, "edExameAI");
    line(cbExame, edExameDeI, edExameAI);
    bbPreencher = named(new QPushButton(QStringLiteral("Listar")), "bbPreencher");
    cbJaEnviados = box(QStringLiteral("Incluir exames já enviados"), "cbJaEnviados", false);
    line(bbPreencher, cbJaEnviados);

    auto *selecao = new QGroupBox(QStringLiteral("Seleção dos Exames"));
    auto *sel = new QGridLayout(selecao);
    edLocalizar = named(new QLineEdit, "edLocalizar");
    edLocalizar->setToolTip(QStringLiteral("Digite o expressão para localiza-la"));
    SrcList = named(new QListWidget, "SrcList");
    DstList = named(new QListWidget, "DstList");
    lbContDisp = named(new QLabel(QStringLiteral("0 registro(s).")), "lbContDisp");
    lbContSel = named(new QLabel(QStringLiteral("0 registro(s).")), "lbContSel");
    // The move buttons start disabled; they are refreshed through AtualizarBotoes, which setSource
    // calls after filling the list.
    auto button = [](const QString &caption, const char *name) {
        auto *b = named(new QToolButton, name);
        b->setText(caption);
        b->setEnabled(false);
        return b;
    };
    BtnInclude = button(QStringLiteral(">"), "BtnInclude");
    BtnIncAll = button(QStringLiteral(">>"), "BtnIncAll");
    BtnExclude = button(QStringLiteral("<"), "BtnExclude");
    BtnExAll = button(QStringLiteral("<<"), "BtnExAll");
    Gauge1 = named(new QProgressBar, "Gauge1");
    // The progress bar starts hidden and is handed to SearchPanel with the search widgets.
    Gauge1->hide();
    auto *buttons = new QVBoxLayout;
    for (QToolButton *b : {BtnInclude, BtnIncAll, BtnExclude, BtnExAll})
        buttons->addWidget(b);
    buttons->addWidget(Gauge1);
    sel->addWidget(edLocalizar, 0, 0);
    sel->addWidget(SrcList, 1, 0);
    sel->addLayout(buttons, 1, 1);
    sel->addWidget(DstList, 1, 2);
    sel->addWidget(lbContDisp, 2, 0);
    sel->addWidget(lbContSel, 2, 2);

    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(pesquisa);
    layout->addWidget(selecao);

    // Both objects are parented to the window, so Qt deletes them when the window goes.
    lists = new search::SelectionLists({SrcList, DstList, BtnInclude, BtnIncAll, BtnExclude, BtnExAll, edLocalizar,
                                        lbContDisp, lbContSel},
                                       &window);
    panel = new search::SearchPanel({cbMedico, lcMedicoPesq, cbProcedencia, lcProcedenciaPesq, cbConvenio,
                                     lcConvenioPesq, cbEtapa, lcEtapaPesq, cbTipoExame, lcTipoExamePesq, cbRecepcao,
                                     dtReceInic, dtReceFina, cbLiberacao, dtLibeInic, dtLibeFina, cbExame,
                                     edExameDeI, edExameAI, cbJaEnviados, bbPreencher, Gauge1},
                                    *lists, dm, messages, &window);
    window.show();
}

void ExportTab::fillLookup(QComboBox *combo, const QList<std::pair<QString, QString>> &rows)
{
    combo->clear();
    for (const auto &[shown, key] : rows)
        combo->addItem(shown, key); // addItem's data goes to Qt::UserRole, the key role
    // Index -1 leaves nothing picked, so a freshly filled lookup shows blank until the user
    // chooses.
    combo->setCurrentIndex(-1);
}

QStringList ExportTab::items(const QListWidget *list)
{
    QStringList texts;
    // The texts come back in the list's display order.
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void ExportTab::setSource(const QStringList &exams)
{
    // Clearing first replaces the contents instead of appending. The buttons and counters are then
    // refreshed so they match the new list.
    SrcList->clear();
    SrcList->addItems(exams);
    lists->AtualizarBotoes();
    lists->writeCounters();
}
