/*
 * Connects the export window's buttons to ExportRun and to the pre-run check, and serves the run's
 * reads and writes of the controls. A click starts the run on a worker thread, while the window's
 * thread keeps handling events. The panel is passed to the run twice as its view. Every accessor
 * goes through onMainThread, so controls are touched only on the window's thread. m_running blocks
 * a second start while a run is going, and m_stop is the flag the run's stop callback reads. When
 * the run ends, each chosen exam's result goes to the results table with its patient and card.
 */
#include "export/ExportPanel.h"

#include "export/ExamIdentities.h"
#include "export/ResultsTable.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/MainThread.h"
#include "platform/MessageService.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace corvelle::exporting {
namespace {

// The wait cursor for as long as the panel's work lasts, however it ends.
struct WaitCursor {
    // Restored in the destructor, so an exception or early return cannot leave the wait cursor on.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QStringList memoLines(const QPlainTextEdit *memo)
{
    // An empty memo gives no lines; splitting its empty text would give one empty line.
    if (memo->document()->isEmpty())
        return {};
    return memo->toPlainText().split(u'\n');
}

} // namespace

ExportPanel::ExportPanel(const ExportWidgets &widgets, ExportContext context, QObject *parent)
    : QObject(parent), m_w(widgets), m_context(std::move(context))
{
    connect(m_w.bbExportar, &QAbstractButton::clicked, this, [this] { bbExportarClick(); });
    if (m_w.bbParar) {
        // Stop stays disabled until a run starts.
        m_w.bbParar->setEnabled(false);
        connect(m_w.bbParar, &QAbstractButton::clicked, this, &ExportPanel::bbPararClick);
    }
    // With this format the bar reads like "3 de 10".
    m_w.gaExportar->setFormat(QStringLiteral("%v de %m"));
    if (m_w.bbVerificar)
        connect(m_w.bbVerificar, &QAbstractButton::clicked, this, [this] { bbVerificarClick(); });
}

ExportPanel::~ExportPanel()
{
    // A window closed by the system while a run goes: the run stops after its exam in flight,
    // and the boxes it still asks for are answered by this loop.
    m_stop = true;
    // Events keep being processed so the run can finish its exam and see the stop flag.
    while (m_running)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

ExportReport ExportPanel::bbExportarClick()
{
    // The event processing below can deliver a second click while a run is going; that click
    // returns an empty report.
    if (m_running)
        return {};
    // The stop callback reads m_stop on each call, so a later Stop click or quit reaches the run
    // already started. An injected runner or generator is used when set, otherwise the panel's
    // own.
    ExportRun run({m_context.dm, m_context.registro, m_context.messages, m_context.clock,
                   m_runner ? *m_runner : m_ownRunner, m_gerador ? *m_gerador : m_none, m_context.programFolder,
                   [this] { return m_stop.load(); }},
                  *this, *this);
    // The flag is cleared before the run starts, so a stop left from an earlier run does not end
    // this one.
    m_stop = false;
    m_running = true;
    m_w.bbExportar->setEnabled(false);
    if (m_w.bbParar)
        m_w.bbParar->setEnabled(true);
    emit runningChanged(true);

    ExportReport report;
    // Held in an optional so the cursor can be restored before results are shown or an error is
    // rethrown.
    std::optional<WaitCursor> cursor(std::in_place);
    std::exception_ptr failure;
    QEventLoop loop;
    // The worker captures locals by reference; this is sound only because this function waits for
    // the thread before they go out of scope. Any exception is stored and rethrown on the window's
    // thread.
    QThread *worker = QThread::create([&] {
        try {
            report = run.bbExportarClick();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // The loop is skipped when the thread has already finished.
    if (!worker->isFinished())
        loop.exec();
    // The loop also ends when the application is asked to quit (a termination signal): the run
    // then stops after its exam in flight, and the boxes it still asks for are answered here.
    if (!worker->isFinished())
        m_stop = true;
    // The wait runs in 20 ms slices, processing events between them, so work the run hands to the
    // window's thread keeps being served until the thread ends.
    while (!worker->wait(QDeadlineTimer(20)))
        QCoreApplication::processEvents();
    delete worker;

    // Results are added only after a run that did not throw and had exams requested.
    if (!failure && !report.requested.isEmpty())
        addResults(resultsOfEveryExam(report.requested, report.results));
    cursor.reset();
    if (m_w.bbParar)
        m_w.bbParar->setEnabled(false);
    m_w.bbExportar->setEnabled(true);
    m_running = false;
    emit runningChanged(false);
    // Rethrown only after the buttons, flag and signal are back to their idle state.
    if (failure)
        std::rethrow_exception(failure);
    return report;
}

void ExportPanel::addResults(const std::vector<ExamResult> &results)
{
    // Without a results table there is nothing to fill.
    if (!m_w.tbResultados)
        return;
    QStringList exams;
    for (const ExamResult &r : results)
        exams << r.exam;
    QHash<QString, ExamIdentity> identities;
    // Any failure reading identities leaves the table without names and cards.
    try {
        identities = examIdentities(m_context.dm, exams);
    } catch (const std::exception &) {
        // Without the database the table still says what became of each exam.
    }
    m_w.tbResultados->addRun(m_context.clock.now(), results, identities);
}

PreflightReport ExportPanel::bbVerificarClick()
{
    PreflightReport report;
    // Checking is refused while a run goes; the empty report is returned.
    if (m_running)
        return report;
    const QStringList chosen = exams();
    if (chosen.isEmpty()) {
        m_context.messages.information(QStringLiteral("Aviso"), QStringLiteral("Nenhum exame selecionado!"));
        return report;
    }
    try {
        // The cursor lasts only for the check, so it is gone before any box appears.
        const WaitCursor cursor;
        report = verificarExames(m_context.dm, m_context.programFolder, chosen, url());
        addResults(report.exams);
    } catch (const std::exception &e) {
        // A failed check shows its text in a box and returns the report as it was before the
        // check.
        m_context.messages.error(QStringLiteral("Erro"), platform::errorText(e));
        return report;
    }
    emit preflightShown();
    // The service message box appears only when the check produced one.
    if (!report.service.isEmpty())
        m_context.messages.information(QStringLiteral("Aviso"), QStringLiteral("Verificação: ") + report.service);
    return report;
}

void ExportPanel::bbPararClick()
{
    if (!m_running)
        return;
    // The run sees the flag only after the exam in flight, and Stop is disabled so the request is
    // made once.
    m_stop = true;
    if (m_w.bbParar)
        m_w.bbParar->setEnabled(false);
    // The note is appended to the current caption, so the operator sees a stop is pending.
    m_w.lbExportar->setText(m_w.lbExportar->text() + QStringLiteral(" - parando depois do exame em andamento"));
}

// The run calls these from its own thread; the controls are read and written on the window's.
QStringList ExportPanel::exams() const
{
    // The list is read on the window's thread, and its value is returned to the calling thread.
    return platform::onMainThread([this] {
        QStringList items;
        for (int i = 0; i < m_w.DstList->count(); ++i)
            items << m_w.DstList->item(i)->text();
        return items;
    });
}

QString ExportPanel::url() const { return platform::onMainThread([this] { return m_w.edURL->text(); }); }
QString ExportPanel::user() const { return platform::onMainThread([this] { return m_w.edUsuario->text(); }); }
QString ExportPanel::password() const { return platform::onMainThread([this] { return m_w.edSenha->text(); }); }
QString ExportPanel::forcedModel() const
{
    return platform::onMainThread([this] { return m_w.lcModeloForcadoEmail->currentText(); });
}
bool ExportPanel::archive() const { return platform::onMainThread([this] { return m_w.cbArquivoMorto->isChecked(); }); }

void ExportPanel::clearSummary() { platform::onMainThread([this] { m_w.mmResumo->clear(); }); }
// A line may carry the sender's output with its own line breaks; the memo shows them as lines.
void ExportPanel::addSummary(const QString &line)
{
    platform::onMainThread([&] {
        // CR LF becomes LF so the memo shows the sender's lines; a lone CR is left as it is.
        m_w.mmResumo->appendPlainText(QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
}
void ExportPanel::addError(const QString &line)
{
    platform::onMainThread([&] {
        m_w.mmErro->appendPlainText(QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
}
QStringList ExportPanel::summaryLines() const { return platform::onMainThread([this] { return memoLines(m_w.mmResumo); }); }
QStringList ExportPanel::errorLines() const { return platform::onMainThread([this] { return memoLines(m_w.mmErro); }); }

void ExportPanel::startProgress(int maximum, const QString &caption)
{
    platform::onMainThread([&] {
        // The value is zeroed both before and after the range changes, so the bar starts empty
        // whatever range it had.
        m_w.gaExportar->setValue(0);
        m_w.gaExportar->setMinimum(0);
        m_w.gaExportar->setMaximum(maximum);
        m_w.gaExportar->setValue(0);
        m_w.gaExportar->show();
        m_w.lbExportar->setText(caption);
        m_w.lbExportar->show();
    });
}

void ExportPanel::advanceProgress()
{
    // QProgressBar ignores values outside its range, so calls past the maximum leave the bar full.
    platform::onMainThread([this] { m_w.gaExportar->setValue(m_w.gaExportar->value() + 1); });
}

} // namespace corvelle::exporting
