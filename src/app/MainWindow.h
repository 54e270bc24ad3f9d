#pragma once
// The main window fmMain: the "Exportação" tab with the filter panel, the two exam lists and
// the export button, the "Configuração" tab with the values of TALVORA.INI, and the "Resumo"
// memos the export writes to. The controls are public and carry their names as objectName,
// so the search, the export and the report form reach them as the window's components.
#include "app/Configuracao.h"
#include "db/Dataset.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::exporting { class ExportPanel; class ResultsTable; class SendHistoryView; }
namespace corvelle::search { class SearchPanel; class SelectionLists; }
namespace corvelle::platform { class Clock; class MessageService; }
namespace corvelle::settings { class TRegistro; }
namespace corvelle::reports { class TfmRelatorios; class LaudoGenerator; class PreviewWindow; }

namespace corvelle::app {

class DateTypingAid;
class LaudoViewAction;
class LookupCombo;

// What the window needs from outside; tests put temporary folders and recorders here.
struct MainWindowContext {
    db::TdmCorvelle &dm;
    platform::MessageService &messages;
    const platform::Clock &clock;
    QString programFolder; // holds TALVORA.INI and the export's working folders
    QString programFile;   // the running program, whose date the caption shows
    QString registryPath;  // the file standing for HKEY_CURRENT_USER
};

class TfmMain final : public QWidget {
    Q_OBJECT
public:
    // Builds the controls, binds the search, and runs FormCreate.
    explicit TfmMain(const MainWindowContext &context, QWidget *parent = nullptr);
    ~TfmMain() override;

    // Window creation: the settings store, the configuration, the lookup lists, option 180,
    // the first tab and the caption. An error is shown in the standard error box and ends
    // the sequence; the window opens all the same.
    void FormCreate();
    // First display: the report form's start-up step, then both date ranges.
    void FormShow();

    // TALVORA.INI's four values into memory, the data module's lists reopened, the fields
    // filled.
    void CarregarConfiguracao();
    void LerConfiguracao();
    void GravarConfiguracao();
    void bbSalvarIniClick();
    // Shared change handler of the four date pickers.
    void dtReceInicChange(QDateEdit *picker);

    db::TdmCorvelle &dm() const { return m_context.dm; }
    platform::MessageService &messages() const { return m_context.messages; }
    const platform::Clock &clock() const { return m_context.clock; }
    QString programFolder() const { return m_context.programFolder; }
    // TALVORA.INI in the program folder, whatever the letter case of its name.
    QString iniPath() const;
    // The values read from TALVORA.INI at start.
    const Configuracao &configuracao() const { return m_configuracao; }

    // The report form's start-up step, run by FormShow before it sets the dates.
    std::function<void(TfmMain &)> reportFormStartup;

    // The behaviour bound to the filter panel and the two lists (see WindowBindings).
    search::SelectionLists *lists = nullptr;
    search::SearchPanel *pesquisa = nullptr;
    // The export run bound to "Executar Geração", the chosen exams and the memos.
    exporting::ExportPanel *exportacao = nullptr;
    LaudoViewAction *visualizacao = nullptr;

    // The settings store; null only when its creation failed at start.
    std::unique_ptr<settings::TRegistro> Registro;
    // The hidden report form, and the laudo generation the export uses (a fresh form per
    // laudo); declared after the settings store they use, so they go before it.
    std::unique_ptr<reports::TfmRelatorios> fmRelatorios;
    std::unique_ptr<reports::LaudoGenerator> geradorLaudo;
    // The report form's window, made the first time a laudo is looked at.
    std::unique_ptr<reports::PreviewWindow> previewWindow;

    // The window's queries (on trFBTalvora).
    db::Dataset quMedicos;
    db::Dataset quProcedencias;
    db::Dataset quConvenio;
    db::Dataset quTiposExame;

    QTabWidget *pcGeral = nullptr;
    QWidget *tsExpo = nullptr;
    QWidget *tsConf = nullptr;
    // What became of each exam of every run since the program started (after the two tabs of
    // Talvora's design).
    QWidget *tsResultados = nullptr;
    exporting::ResultsTable *tbResultados = nullptr;
    exporting::SendHistoryView *historico = nullptr; // what Corvelle sent, by date and exam

    // "Pesquisa"
    QGroupBox *gbPesquisa = nullptr;
    QCheckBox *cbMedico = nullptr;
    LookupCombo *lcMedicoPesq = nullptr;
    QCheckBox *cbProcedencia = nullptr;
    LookupCombo *lcProcedenciaPesq = nullptr;
    QCheckBox *cbConvenio = nullptr;
    LookupCombo *lcConvenioPesq = nullptr;
    QCheckBox *cbEtapa = nullptr;
    QComboBox *lcEtapaPesq = nullptr;
    QCheckBox *cbTipoExame = nullptr;
    LookupCombo *lcTipoExamePesq = nullptr;
    QCheckBox *cbRecepcao = nullptr;
    QDateEdit *dtReceInic = nullptr;
    QDateEdit *dtReceFina = nullptr;
    QCheckBox *cbLiberacao = nullptr;
    QDateEdit *dtLibeInic = nullptr;
    QDateEdit *dtLibeFina = nullptr;
    QCheckBox *cbExame = nullptr;
    QLineEdit *edExameDeI = nullptr;
    QLineEdit *edExameAI = nullptr;
    QPushButton *bbPreencher = nullptr;
    QCheckBox *cbJaEnviados = nullptr;

    // "Seleção dos Exames"
    QGroupBox *gbSelecao = nullptr;
    QLineEdit *edLocalizar = nullptr;
    QListWidget *SrcList = nullptr;
    QLabel *lbContDisp = nullptr;
    QPushButton *BtnInclude = nullptr;
    QPushButton *BtnIncAll = nullptr;
    QPushButton *BtnExclude = nullptr;
    QPushButton *BtnExAll = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QListWidget *DstList = nullptr;
    QLabel *lbContSel = nullptr;

    // Export
    QLabel *lbModelo = nullptr;
    LookupCombo *lcModeloForcadoEmail = nullptr;
    QPushButton *bbExportar = nullptr;
    QPushButton *bbParar = nullptr; // stops an export after the exam in flight
    QPushButton *bbVerificar = nullptr; // what would keep each chosen exam from being sent
    QPushButton *bbVisualizarLaudo = nullptr; // the chosen exam's laudo, before it is sent
    QProgressBar *gaExportar = nullptr;
    QLabel *lbExportar = nullptr;
    QCheckBox *cbArquivoMorto = nullptr;

    // "Resumo"
    QGroupBox *gbResumo = nullptr;
    QPlainTextEdit *mmResumo = nullptr;
    QPlainTextEdit *mmErro = nullptr;

    // "Configuração"
    QLineEdit *edCaminhoBanco = nullptr;
    QToolButton *bbCaminhoBanco = nullptr;
    QLineEdit *edURL = nullptr;
    QLineEdit *edUsuario = nullptr;
    QLineEdit *edSenha = nullptr;
    QPushButton *bbSalvarIni = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // During an export: asks whether to stop after the exam in flight; the window closes once
    // the run has ended, never in the middle of an exam.
    void closeEvent(QCloseEvent *event) override;

private:
    void criarControles();
    QWidget *criarAbaExportacao();
    QGroupBox *criarPesquisa();
    QGroupBox *criarSelecao();
    QWidget *criarExportacao();
    QWidget *criarAbaConfiguracao();
    QGroupBox *criarResumo();
    void abrirListas();

    MainWindowContext m_context;
    Configuracao m_configuracao;
    DateTypingAid *m_typingAid = nullptr;
    bool m_shown = false;
    bool m_closeAfterRun = false;

public:
    // While an export runs, everything that reaches the database is out of the operator's
    // reach: the run has the connection on its own thread.
    void exportacaoEmAndamento(bool running);
};

} // namespace corvelle::app
