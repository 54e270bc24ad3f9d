/*
 * Builds the main window: the four lookup queries, the controls, the date pickers' typing aid and
 * the window's bindings, then FormCreate loads the settings store, TALVORA.INI and the lookup
 * lists. The first show runs FormShow, which sets both date ranges from today's date. While an
 * export runs, exportacaoEmAndamento disables whatever reaches the database. A close during a run
 * is held back until the run stops, and a queued close then finishes it. Errors in start-up and in
 * saving are caught and shown in the standard error box instead of escaping.
 */
#include "app/MainWindow.h"

#include "app/DateTypingAid.h"
#include "reports/engine/FontSubstitutions.h"
#include "app/LookupCombo.h"
#include "app/ProgramCaption.h"
#include "app/WindowBindings.h"
#include "reports/form/LaudoGenerator.h"
#include "reports/form/ReportForm.h"
#include "reports/preview/PreviewWindow.h"
#include "search/SearchFilter.h"
#include "settings/Registro.h"
#include "db/DataModule.h"
#include "export/ExportPanel.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "platform/TalvoraIni.h"

#include <QDateEdit>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <exception>

namespace corvelle::app {

TfmMain::TfmMain(const MainWindowContext &context, QWidget *parent)
    : QWidget(parent),
      quMedicos(QStringLiteral("quMedicos"), context.dm.trFBTalvora,
                QStringLiteral("select CRM, NOME, EMAIL from MEDICOS\norder by NOME")),
      quProcedencias(QStringLiteral("quProcedencias"), context.dm.trFBTalvora,
                     QStringLiteral("select NOME, EMAIL from PROCEDENCIAS\norder by nome")),
      quConvenio(QStringLiteral("quConvenio"), context.dm.trFBTalvora,
                 QStringLiteral("select NOME, SIGLA from CONVENIOS\norder by NOME")),
      quTiposExame(QStringLiteral("quTiposExame"), context.dm.trFBTalvora,
                   QStringLiteral("select SIGLA, NOME from tiposexame\norder by NOME")),
      m_context(context)
{
    // Runs before any control is built, ahead of the window font below.
    reports::engine::installFontSubstitutions();
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Integração Unimed"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    criarControles();
    // The layouts first measured the controls in the default font, before they joined the
    // window and took its font; measured again they fit the designed size, which the stale
    // figures would have widened.
    ensurePolished();
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
    resize(571, 543);

    // Each picker is watched by the typing aid, and its date changes go to dtReceInicChange along
    // with which picker changed.
    m_typingAid = new DateTypingAid(this);
    for (QDateEdit *picker : {dtReceInic, dtReceFina, dtLibeInic, dtLibeFina}) {
        m_typingAid->watch(picker);
        connect(picker, &QDateEdit::dateChanged, this, [this, picker] { dtReceInicChange(picker); });
    }
    connect(bbSalvarIni, &QPushButton::clicked, this, &TfmMain::bbSalvarIniClick);
    bindWindow(*this);

    // Runs last, because it fills the lookup combos and fields built above.
    FormCreate();
}

TfmMain::~TfmMain() = default;

QString TfmMain::iniPath() const
{
    return platform::talvoraIniPath(m_context.programFolder);
}

void TfmMain::FormCreate()
{
    try {
        // If any step throws, the steps after it are skipped; when this one throws, Registro stays
        // null.
        Registro = std::make_unique<settings::TRegistro>(m_context.dm, m_context.messages, m_context.registryPath,
                                               m_context.clock);
        CarregarConfiguracao();
        abrirListas();
        // The query is opened before refresh, which lists nothing from a closed table. The combo's
        // key column is NOME, so setting the default model's name as text also selects its row.
        m_context.dm.quModeloLaudo.open();
        lcModeloForcadoEmail->refresh();
        lcModeloForcadoEmail->setText(settings::defaultLaudoModelText(*Registro));
        pcGeral->setCurrentWidget(tsExpo);
        setWindowTitle(tituloPrograma(m_context.programFile));
    } catch (...) {
        // Every exception is caught here, so the window is still built and shown after a failed
        // start-up.
        db::showStandardError(m_context.messages, platform::errorText(std::current_exception()));
    }
}

void TfmMain::CarregarConfiguracao()
{
    LerConfiguracao();
    // The fields show the file's values even when the lists below cannot be reopened: an
    // operator who corrects only the database path and saves must not wipe the service's
    // address and login from the file.
    edCaminhoBanco->setText(m_configuracao.caminhoBanco);
    edURL->setText(m_configuracao.url);
    edUsuario->setText(m_configuracao.usuario);
    edSenha->setText(m_configuracao.senha);
    // Closing before opening makes each list read the database again, not keep its earlier rows.
    for (db::Dataset *lista : {&m_context.dm.quSiglas, &m_context.dm.quConvenios, &m_context.dm.quProcedencias}) {
        lista->close();
        lista->open();
    }
}

void TfmMain::abrirListas()
{
    // Each query is opened just before its combo's refresh, for the same reason as quModeloLaudo
    // above.
    quMedicos.open();
    lcMedicoPesq->refresh();
    quProcedencias.open();
    lcProcedenciaPesq->refresh();
    quConvenio.open();
    lcConvenioPesq->refresh();
    quTiposExame.open();
    lcTipoExamePesq->refresh();
}

void TfmMain::LerConfiguracao()
{
    m_configuracao = app::LerConfiguracao(iniPath());
}

void TfmMain::GravarConfiguracao()
{
    // Saves what the four fields show now, not the values read at start.
    app::GravarConfiguracao(iniPath(), {edCaminhoBanco->text(), edURL->text(), edUsuario->text(), edSenha->text()});
}

void TfmMain::bbSalvarIniClick()
{
    try {
        GravarConfiguracao();
    } catch (...) {
        db::showStandardError(m_context.messages, platform::errorText(std::current_exception()));
    }
}

void TfmMain::FormShow()
{
    if (reportFormStartup)
        reportFormStartup(*this);
    // Setting the dates fires dateChanged, so each picker also passes through dtReceInicChange.
    const search::SearchFilter start = search::startupFilter(m_context.clock.today());
    dtReceInic->setDate(start.reception.from);
    dtReceFina->setDate(start.reception.to);
    dtLibeInic->setDate(start.release.from);
    dtLibeFina->setDate(start.release.to);
}

void TfmMain::dtReceInicChange(QDateEdit *picker)
{
    m_typingAid->changed(picker);
}

void TfmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs only on the first show, not each time the window is shown again.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    if (!exportacao || !exportacao->running()) {
        QWidget::closeEvent(event);
        return;
    }
    // The close is refused for now. Once the operator has agreed to stop, further close requests
    // are ignored without asking again.
    event->ignore();
    if (m_closeAfterRun)
        return;
    if (messages().question(QStringLiteral("Pergunta"),
                            QStringLiteral("Há uma exportação em andamento. Parar depois do exame atual e fechar?"))) {
        m_closeAfterRun = true;
        // The close is left to the end of the run: exportacaoEmAndamento(false) sees
        // m_closeAfterRun and queues it.
        exportacao->bbPararClick();
    }
}

void TfmMain::exportacaoEmAndamento(bool running)
{
    // Each widget is null-checked before it is changed.
    for (QWidget *w : std::initializer_list<QWidget *>{gbPesquisa, gbSelecao, tsConf, lcModeloForcadoEmail,
                                                       cbArquivoMorto, bbVerificar, bbVisualizarLaudo})
        if (w)
            w->setEnabled(!running);
    // The run has the database on its own thread; the report form's window stays still meanwhile.
    if (previewWindow)
        previewWindow->setEnabled(!running);
    pcGeral->tabBar()->setEnabled(!running);
    bbExportar->setVisible(!running);
    bbParar->setVisible(running);
    if (!running && m_closeAfterRun)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TfmMain::keyPressEvent(QKeyEvent *event)
{
    // "Salvar Configuração" is the window's default button: Enter in a field that does not
    // use the key presses it, as long as the button can be seen (its tab is the current one).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked off so the keypad's Enter counts too; any other modifier leaves
    // the key to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && bbSalvarIni->isVisible() && bbSalvarIni->isEnabled()) {
        bbSalvarIni->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvelle::app
