/*
 * Runs the export behind the button. bbExportarClick turns the run down, each case with its own
 * ExportEnd, when no exam is chosen, the URL is blank or the forced laudo model is not in the
 * catalogue; it then asks for confirmation and, when some exams were already sent, whether to
 * resend them, and hands over to ExportarExames. ExportarExames settles the send journal, forces
 * the laudo print options when a laudo must be rendered, skips exams not found or already sent,
 * and passes each remaining exam to exportExam, tallying the outcome in the ExportReport. Every
 * ending, normal or thrown, becomes an ExportEnd; the journal is then compacted, the print options
 * restored and the log files written by finish.
 */
#include "export/ExportRun.h"

#include "db/DataModule.h"
#include "db/LaudoModelCatalogue.h"
#include "export/Error.h"
#include "export/ExamChecks.h"
#include "export/ExamClaim.h"
#include "export/ExamesExportacao.h"
#include "export/GeradorLaudo.h"
#include "export/GravaLogs.h"
#include "export/LaudoPdf.h"
#include "export/LaudoPrintOptions.h"
#include "export/RunFolders.h"
#include "export/RunLog.h"
#include "export/RunStops.h"
#include "export/SendJournal.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <optional>

namespace corvelle::exporting {
namespace {

const QString kAviso = QStringLiteral("Aviso");

// QDir resolves a relative folder against the current directory, and the trailing slash lets
// callers append names directly: "prog" becomes "<cwd>/prog/".
QString absoluteFolder(const QString &folder)
{
    return QDir(folder).absolutePath() + u'/';
}

// Every laudo the run needs is in the archive: no report is rendered, so the print options
// are left as they are.
bool everyLaudoArchived(const QString &pastaBase, const QStringList &exams)
{
    // An empty list counts as all archived, so no print options are forced.
    for (const QString &n : exams)
        if (!QFileInfo(archivedPdfPath(pastaBase, n)).isFile())
            return false;
    return true;
}

// Corvelle's send records of each exam, by examKey, as the run begins.
QHash<QString, int> sentRecordCounts(db::TdmCorvelle &dm, const QStringList &exams)
{
    QHash<QString, int> counts;
    // One read-only transaction for every count, committed once all are read.
    db::Transaction tx(dm.dbFBTalvora, db::TransactionOptions().setReadOnly(true));
    // Numbers longer than LongestExamNumber are not queried, so value() later reads 0 for them and
    // they are never taken as already sent.
    for (const QString &n : exams)
        if (n.size() <= LongestExamNumber)
            counts.insert(examKey(n), sentRecordCount(tx, n));
    tx.commit();
    return counts;
}

QStringList inDoubtExams(const SendJournal &journal)
{
    QStringList exams;
    // Only entries still at Sending count: the send began but no answer was recorded.
    for (const SendJournal::Pending &p : journal.pending())
        if (p.step == SendJournal::Step::Sending)
            exams << examKey(p.exam);
    return exams;
}

} // namespace

// Everything up to U+0020 is stripped from both ends; other blanks such as U+00A0 stay. "\t 42 \n"
// gives "42"; an all-blank text gives an empty one.
QString ExportRun::trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= u' ')
        ++from;
    while (to > from && text.at(to - 1).unicode() <= u' ')
        --to;
    return text.mid(from, to - from);
}

bool ExportReport::clean() const
{
    // requested holds each exam once, so equal sizes mean every chosen exam was accepted.
    return end == ExportEnd::Finished && logError.isEmpty() && recordFailures.isEmpty() && optionsErrors.isEmpty()
        && accepted.size() == requested.size();
}

ExportRun::ExportRun(ExportServices services, ExportInputs &inputs, ExportOutputs &outputs)
    : m_s(std::move(services)), m_in(inputs), m_out(outputs)
{
    // Made absolute once here, so the Logs folder, the journal and the run folders all resolve
    // from the same place.
    m_s.programFolder = absoluteFolder(m_s.programFolder);
}

ExportReport ExportRun::bbExportarClick()
{
    ExportReport report;
    const QStringList exams = m_in.exams();
    if (exams.isEmpty()) {
        m_s.messages.information(kAviso, QStringLiteral("Nenhum exame selecionado!"));
        report.end = ExportEnd::NoExams;
        return report;
    }
    // A URL of only blanks counts as empty.
    if (trimBlanks(m_in.url()).isEmpty()) {
        m_s.messages.information(kAviso, QStringLiteral("URL não preenchido!"));
        report.end = ExportEnd::NoUrl;
        return report;
    }
    // A forced model is put on every laudo the run renders: a name the catalogue lacks (a typo,
    // a model removed since) would give every exam a wrong or missing layout.
    if (const QString model = m_in.forcedModel(); !model.isEmpty()) {
        bool known = false;
        // A catalogue lookup that throws ends the run as Error before the confirmation, nothing
        // sent.
        try {
            known = db::laudoModelInCatalogue(m_s.dm, model);
        } catch (const std::exception &e) {
            m_s.messages.error(QStringLiteral("Erro"), platform::errorText(e));
            report.end = ExportEnd::Error;
            return report;
        }
        if (!known) {
            m_s.messages.error(QStringLiteral("Erro"),
                               QStringLiteral("O modelo de laudo \"%1\" não está no cadastro de modelos. Escolha um "
                                              "modelo do cadastro em \"Usar modelo:\" ou deixe-o vazio. Nenhum exame "
                                              "foi enviado.")
                                   .arg(model));
            report.end = ExportEnd::UnknownModel;
            return report;
        }
    }
    if (!m_s.messages.question(QStringLiteral("Pergunta"), QStringLiteral("Deseja continuar com a exportação?"))) {
        report.end = ExportEnd::NotConfirmed;
        return report;
    }
    // Exams left in the list after a run would otherwise go again on the next click. When
    // the database cannot say, nothing already sent is sent again: the run meets the same
    // error and says it.
    m_resend = false;
    // An exam counts as sent when it has send records or its last send is in doubt. With three
    // distinct exams, one recorded and one in doubt, the question says 2.
    try {
        const QStringList distinct = distinctExams(exams);
        const QHash<QString, int> counts = sentRecordCounts(m_s.dm, distinct);
        const QStringList inDoubt = inDoubtExams(SendJournal(m_s.programFolder));
        qsizetype sent = 0;
        for (const QString &n : distinct)
            if (counts.value(examKey(n)) > 0 || inDoubt.contains(examKey(n)))
                ++sent;
        // With none already sent the question is not asked and m_resend stays false.
        if (sent > 0)
            m_resend = m_s.messages.question(
                QStringLiteral("Pergunta"),
                QStringLiteral("%1 dos exames escolhidos já foram enviados. Enviar novamente?").arg(sent));
    } catch (const std::exception &) {
    }
    QDir().mkpath(m_s.programFolder + QStringLiteral("Logs"));
    // Only the summary is cleared; mmErro keeps the lines of earlier runs.
    m_out.clearSummary();
    return ExportarExames();
}

ExportReport ExportRun::ExportarExames()
{
    ExportReport report;
    // The RunLog hands each line it writes to the summary or error outputs.
    RunLog log(m_s.clock, [this](const QString &line) { m_out.addSummary(line); },
               [this](const QString &line) { m_out.addError(line); });
    // Engaged only when the options are forced, so they are restored only after a run that forced
    // them.
    std::optional<LaudoPrintOptions> printOptions;
    std::optional<QString> current; // the exam in hand, for the "Erro Nr.Exame" line
    m_s.gerador.exportacaoIniciada();
    SendJournal journal(m_s.programFolder);

    try {
        const QString pastaBase = configuredPastaBase(m_s.programFolder);
        // Read again rather than passed in, since the inputs are read when needed.
        const QStringList exams = m_in.exams();
        report.requested = distinctExams(exams);
        // The gauge's maximum is the distinct count, so an exam given twice moves it once.
        m_out.startProgress(int(report.requested.size()),
                            QStringLiteral("Total de exames: ") + QString::number(report.requested.size()));
        prepareRunFolders(m_s.programFolder);

        // What an earlier run left half-done comes first: its accepted exams are recorded
        // before anything new is sent.
        settleJournal(journal, log, report);

        // The laudo print options are forced only when a laudo will be rendered; values a run
        // that is gone left forced are put back either way.
        settings::TRegistro *registro = m_s.registro ? m_s.registro() : nullptr;
        // With no settings store, the thrown Error ends the run through the final catch with the
        // "Erro" lines.
        if (!everyLaudoArchived(pastaBase, report.requested)) {
            if (!registro)
                throw Error(QStringLiteral("As configurações do usuário não estão disponíveis."));
            printOptions.emplace(*registro);
            printOptions->saveAndForce();
        } else if (registro) {
            // Nothing is forced, but values left forced by an ended run are still put back; each
            // failure is a line in both memos.
            for (const QString &failure : LaudoPrintOptions::restoreLeftovers(*registro))
                log.summaryAndError(QStringLiteral("Opções de impressão do laudo não restauradas: ") + failure);
        }

        const std::vector<ExportExam> rows = readExportExams(m_s.dm, report.requested);
        // Counted here, after settleJournal, and used both for the skip test and as the exam's
        // recordsAtStart.
        const QHash<QString, int> recordsAtStart = sentRecordCounts(m_s.dm, report.requested);
        const QStringList inDoubt = inDoubtExams(journal);
        QSet<QString> found;
        for (const ExportExam &row : rows)
            found.insert(examKey(row.number));
        // Compared by examKey, so any number without a row is a NotSent result with NotFoundReason
        // and still moves the gauge.
        for (const QString &n : report.requested)
            if (!found.contains(examKey(n))) {
                log.summary(QStringLiteral("Exame ") + n + QStringLiteral(" não exportado - ") + NotFoundReason);
                report.notSent << n;
                report.results.push_back({n, ExamOutcome::NotSent, NotFoundReason, {}});
                m_out.advanceProgress();
            }

        db::Dataset &quEmpresa = m_s.dm.quEmpresa;
        // Reopened so the company's name, CNPJ and CNES come from the table's current first row.
        quEmpresa.close();
        quEmpresa.open();
        quEmpresa.first();
        const Company company{quEmpresa.text(u"EMPR_TX_NOME_FANTASIA"), quEmpresa.text(u"EMPR_NR_CNPJ"),
                              quEmpresa.text(u"EMPR_NR_CNES")};
        // Started before the loop and committed only when the loop ends; an exception skips that
        // commit.
        m_s.dm.trMultiUso1.ensureStarted();

        for (const ExportExam &row : rows) {
            // Checked only between exams, so the exam in flight is finished first; the throw names
            // the next exam.
            if (m_s.stopRequested && m_s.stopRequested())
                throw StopRequested{row.number};
            const QString key = examKey(row.number);
            // Without resend, both a send record and an in-doubt journal entry skip the exam with
            // "já enviado.".
            if (!m_resend && (recordsAtStart.value(key) > 0 || inDoubt.contains(key))) {
                log.summary(QStringLiteral("Exame ") + row.number + QStringLiteral(" não exportado - já enviado."));
                report.notSent << row.number;
                report.results.push_back({row.number, ExamOutcome::NotSent, QStringLiteral("já enviado."), {}});
                m_out.advanceProgress();
                continue;
            }
            current = row.number;
            // Cleared per exam, so the result row and an "Erro Nr.Exame" line reflect only this
            // exam.
            m_currentSent = false;
            m_reason.clear();
            m_protocol.clear();
            const Outcome outcome = exportExam({row, company, pastaBase, log, journal, recordsAtStart.value(key)}, report);
            switch (outcome) {
            case Outcome::Accepted: report.accepted << row.number; break;
            case Outcome::Refused: report.refused << row.number; break;
            case Outcome::NotSent: report.notSent << row.number; break;
            }
            report.results.push_back({row.number,
                                      outcome == Outcome::Accepted  ? ExamOutcome::Sent
                                      : outcome == Outcome::Refused ? ExamOutcome::Refused
                                                                    : ExamOutcome::NotSent,
                                      m_reason, m_protocol});
            // Every exam moves the gauge, whatever became of it: a run of skipped exams ends
            // full, not at nought.
            m_out.advanceProgress();
            current.reset();
        }

        if (m_s.dm.trMultiUso1.inTransaction())
            m_s.dm.trMultiUso1.commit();
        log.summary(QStringLiteral("Exportação finalizada."));
        m_s.messages.information(kAviso, QStringLiteral("Exportação finalizada!"));
        report.end = ExportEnd::Finished;
    } catch (const SenderStepFailed &failure) {
        m_s.messages.information(kAviso, QStringLiteral("Erro no envio de laudos: ") + failure.error);
        log.summary(QStringLiteral("EnvioLaudos: ") + failure.output);
        report.end = ExportEnd::SenderError;
    } catch (const UnrecordedExam &failure) {
        const QString text = QStringLiteral("Exame ") + failure.exam
            + QStringLiteral(" aceito pelo serviço, mas não registrado como exportado: ") + failure.reason
            + QStringLiteral(" A exportação foi interrompida; o exame será registrado na próxima execução, sem "
                             "ser enviado de novo.");
        // The exam goes in both memos and a box; the journal lets the next run record it without
        // resending.
        log.summaryAndError(text);
        m_s.messages.error(QStringLiteral("Erro"), text);
        report.unrecorded = failure.exam;
        report.end = ExportEnd::Unrecorded;
    } catch (const StopRequested &stop) {
        log.summaryAndError(QStringLiteral("Exportação interrompida a pedido, antes do exame ") + stop.nextExam
                            + QStringLiteral("."));
        report.end = ExportEnd::Stopped;
    } catch (...) {
        // current is set only while exportExam runs, so the exam line appears only for a failure
        // inside it; "(não enviado)" marks one that never reached the sender.
        if (current)
            log.summaryAndError(QStringLiteral("Erro Nr.Exame: ") + *current
                                + (m_currentSent ? QString() : QStringLiteral(" (não enviado)")));
        log.summaryAndError(QStringLiteral("Erro: ") + platform::errorText(std::current_exception()));
        report.end = ExportEnd::Error;
    }
    // Compacted whatever the ending; a failure here is only logged, so the options are still
    // restored and the logs written.
    try {
        journal.compact();
    } catch (const std::exception &e) {
        log.summaryAndError(platform::errorText(e));
    }
    if (printOptions) {
        // The restore failures are logged before finish, so they reach the log files too.
        report.optionsErrors = printOptions->restore();
        for (const QString &failure : report.optionsErrors)
            log.summaryAndError(QStringLiteral("Opções de impressão do laudo não restauradas: ") + failure);
    }
    // Runs before the boxes below, so report.logError is known when they are shown.
    finish(report);

    QStringList failures;
    if (!report.logError.isEmpty())
        failures << report.logError;
    failures << report.optionsErrors;
    // Each log-file or options failure gets its own standard error box after the files are
    // written.
    for (const QString &failure : failures)
        db::showStandardError(m_s.messages, failure);
    return report;
}

void ExportRun::finish(ExportReport &report)
{
    // A failed sender step ends the run without log files, as it always has; the memos still
    // hold every line.
    if (report.end == ExportEnd::SenderError)
        return;
    try {
        // Writes the memos' lines as they stand, including every line this run added.
        GravaLogs(m_s.programFolder, m_s.clock, m_out.summaryLines(), m_out.errorLines());
    } catch (const std::exception &e) {
        report.logError = platform::errorText(e);
    }
}

} // namespace corvelle::exporting
