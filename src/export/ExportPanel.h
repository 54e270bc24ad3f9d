#pragma once
// The export run bound to the main window's controls.
//
// Binding: once the window's controls exist (in bindWindow), create one panel parented to the
// window; it connects bbExportar's clicked to bbExportarClick itself:
//
//     auto *panel = new exporting::ExportPanel(
//         {w.DstList, w.edURL, w.edUsuario, w.edSenha, w.lcModeloForcadoEmail, w.cbArquivoMorto,
//          w.bbExportar, w.gaExportar, w.lbExportar, w.mmResumo, w.mmErro},
//         {w.dm(), [&w] { return w.Registro.get(); }, w.messages(), w.clock(), w.programFolder()}, &w);
//
// and then panel->setGeradorLaudo(&the report form's GeradorLaudo) (the window does it in its
// report-form start-up); a panel without one renders no laudo and sends only the PDFs archived
// under PastaBase + "Laudos PDF/". The memos
// get one appended line per event (mmResumo cleared before each run, mmErro never); gaExportar
// is shown at 0 with the number of chosen exams as maximum and advances per exam, whatever
// became of it; lbExportar shows "Total de exames: N". Values are read from the controls when
// the run needs them, never kept.
//
// The run works on a thread of its own, so the window keeps painting and answering during a
// long export: everything it reads from or writes to the controls, and every box it raises,
// is done on the window's thread while the run waits. The wait cursor stays for the whole run;
// bbParar asks the run to stop after the exam in flight (which is sent, judged and recorded
// first). While a run goes, running() is true and runningChanged tells the window, which keeps
// the operator away from the database meanwhile.
#include "export/ExportPorts.h"
#include "export/ExportRun.h"
#include "export/GeradorLaudo.h"
#include "export/Preflight.h"
#include "platform/ProcessRunner.h"

#include <QObject>
#include <atomic>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;

namespace corvelle::exporting {

class ResultsTable;

struct ExportWidgets {
    QListWidget *DstList = nullptr;
    QLineEdit *edURL = nullptr;
    QLineEdit *edUsuario = nullptr;
    QLineEdit *edSenha = nullptr;
    QComboBox *lcModeloForcadoEmail = nullptr;
    QCheckBox *cbArquivoMorto = nullptr;
    QAbstractButton *bbExportar = nullptr;
    QAbstractButton *bbParar = nullptr; // "Parar"; optional
    QAbstractButton *bbVerificar = nullptr; // "Verificar"; optional
    QProgressBar *gaExportar = nullptr;
    QLabel *lbExportar = nullptr;
    QPlainTextEdit *mmResumo = nullptr;
    QPlainTextEdit *mmErro = nullptr;
    ResultsTable *tbResultados = nullptr; // "Resultados"; optional
};

// What the window gives the run besides its controls.
struct ExportContext {
    db::TdmCorvelle &dm;
    std::function<settings::TRegistro *()> registro; // the window's settings store, null when it failed
    platform::MessageService &messages;
    const platform::Clock &clock;
    QString programFolder;
};

class ExportPanel final : public QObject, private ExportInputs, private ExportOutputs {
    Q_OBJECT
public:
    ExportPanel(const ExportWidgets &widgets, ExportContext context, QObject *parent = nullptr);

    const ExportWidgets &widgets() const { return m_w; }

    // The report form's laudo generation; null for none. Not owned; it must outlive its use.
    void setGeradorLaudo(GeradorLaudo *gerador) { m_gerador = gerador; }
    // The runner the sender is started with (tests); null for the panel's own.
    void setProcessRunner(const platform::ProcessRunner *runner) { m_runner = runner; }

    // The handler of "Executar Geração"; returns how the run went, once it has ended (the
    // window's events are handled meanwhile). A click while a run goes does nothing.
    ExportReport bbExportarClick();
    // The handler of "Parar": the run stops before its next exam.
    void bbPararClick();
    // The handler of "Verificar": what would keep each chosen exam from being sent, into the
    // table of results, nothing sent; a service that does not answer is told in a box.
    PreflightReport bbVerificarClick();
    bool running() const { return m_running; }

    ~ExportPanel() override;

signals:
    void runningChanged(bool running);
    void preflightShown();

private:
    QStringList exams() const override;
    QString url() const override;
    QString user() const override;
    QString password() const override;
    QString forcedModel() const override;
    bool archive() const override;

    void clearSummary() override;
    void addSummary(const QString &line) override;
    void addError(const QString &line) override;
    QStringList summaryLines() const override;
    QStringList errorLines() const override;
    void startProgress(int maximum, const QString &caption) override;
    void advanceProgress() override;
    // Rows into "Resultados", with each exam's patient and card.
    void addResults(const std::vector<ExamResult> &results);

    ExportWidgets m_w;
    ExportContext m_context;
    platform::ProcessRunner m_ownRunner;
    SemGeradorLaudo m_none;
    GeradorLaudo *m_gerador = nullptr;
    const platform::ProcessRunner *m_runner = nullptr;
    bool m_running = false;
    std::atomic_bool m_stop = false;
};

} // namespace corvelle::exporting
