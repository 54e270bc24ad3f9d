// One exam's road through the run, and the settling of what an earlier run left half-done.
#include "export/ExportRun.h"

#include "db/DataModule.h"
#include "export/ClinicalText.h"
#include "export/ErroNaResposta.h"
#include "export/ExamChecks.h"
#include "export/ExamClaim.h"
#include "export/ExamesExportacao.h"
#include "export/GeradorLaudo.h"
#include "export/LaudoPdf.h"
#include "export/MessageFile.h"
#include "export/RegistroExportacao.h"
#include "export/ResultMessage.h"
#include "export/RunFolders.h"
#include "export/RunLog.h"
#include "export/RunStops.h"
#include "export/SendJournal.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "text/PlainText.h"

#include <QDir>

namespace corvelle::exporting {
namespace {

QString stampOf(const QDateTime &at)
{
    return at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Records an accepted exam as exported. A record refused ends the run at this exam, named in
// its line: the next exams would be accepted and lost the same way.
void recordOrStop(ExamClaim &claim, const platform::Clock &clock, RunLog &log, const QString &n,
                  const std::function<void()> &beforeStop = {})
{
    try {
        claim.recordAndRelease(clock, n);
    } catch (const std::exception &e) {
        const QString reason = platform::errorText(e);
        const QString line = QStringLiteral("ERRO GeraExameEntradaSaida: Exame:") + n + QStringLiteral(" - ") + reason;
        log.summaryLine(line);
        log.errorLine(line);
        if (beforeStop)
            beforeStop();
        throw UnrecordedExam{n, reason};
    }
}

} // namespace

ExportRun::Outcome ExportRun::exportExam(const ExamContext &exam, ExportReport &report)
{
    const ExportExam &row = exam.row;
    const QString &n = row.number;
    RunLog &log = exam.log;
    const QString notExported = QStringLiteral("Exame ") + n + QStringLiteral(" não exportado - ");
    const QString notSent = QStringLiteral("Exame:") + n + QStringLiteral(" não enviado. - ERRO: ");
    // The exam's line, and its reason kept for the table of results.
    auto skip = [&](const QString &why) {
        log.summary(notExported + why);
        m_reason = why;
        return Outcome::NotSent;
    };

    if (const std::optional<QString> problem = cardProblem(row.card))
        return skip(*problem);

    db::Dataset &quMultiUso1 = m_s.dm.quMultiUso1;
    quMultiUso1.close();
    quMultiUso1.setSql(ProcedureQuery);
    quMultiUso1.setParam(QStringLiteral("NUMEXAME"), n);
    quMultiUso1.open();
    const QString procedureCode = quMultiUso1.text(u"PROS_CD_AMB");
    const QString procedureName = quMultiUso1.text(u"NOME");
    if (procedureIsText(procedureCode))
        return skip(ProcedureIsTextReason);

    const QString clinical = replaceTypographicQuotes(text::TextoPlano(row.clinicalDiagnosis));
    // A section that could not be read has already said so; its exam is not sent with a hole
    // in its message.
    std::optional<QString> findings = MontaTextoClinico(m_s.dm, n, QStringLiteral("AI"), log);
    std::optional<QString> conclusion;
    if (findings)
        conclusion = MontaTextoClinico(m_s.dm, n, QStringLiteral("C"), log);
    if (!findings || !conclusion) {
        log.error(notSent + QStringLiteral("não foi possível montar o texto do laudo."));
        m_reason = QStringLiteral("não foi possível montar o texto do laudo.");
        return Outcome::NotSent;
    }

    // Held from here until its record is committed: another run asking for it now is told so,
    // before it touches this exam's laudo and message files.
    ExamClaim claim(m_s.dm.dbFBTalvora);
    if (!claim.take(n)) {
        return skip(QStringLiteral("em envio por outra estação."));
    }
    const int recordsBefore = claim.sentRecords(n);
    if (recordsBefore > exam.recordsAtStart) {
        return skip(QStringLiteral("enviado por outra estação durante esta exportação."));
    }

    const QString pdf = laudoPdfPath(m_s.programFolder, n);
    bool rendered = false;
    if (!ObtemLaudoPdf(m_s.programFolder, exam.pastaBase, n, m_in.forcedModel(), m_s.gerador, &rendered)) {
        log.error(notSent + QStringLiteral("laudo PDF ausente ou vazio: ") + QDir::toNativeSeparators(pdf));
        return skip(QStringLiteral("laudo PDF não encontrado."));
    }
    // Which layout made the laudo: a template file that could not be used leaves the built-in
    // one, and the operator must be able to see that per exam.
    if (rendered) {
        const QString layout = m_s.gerador.modeloUsado();
        log.summary(QStringLiteral("Exame ") + n + QStringLiteral(": laudo gerado com ")
                    + (layout.isEmpty() ? QStringLiteral("o modelo padrão do Corvelle.")
                                        : QStringLiteral("o modelo \"") + QDir::toNativeSeparators(layout)
                                              + QStringLiteral("\".")));
    }
    makeOwnerOnly(pdf);

    ResultMessageInput message;
    message.examNumber = n;
    message.card = row.card;
    message.companyName = exam.company.name;
    message.companyCnpj = exam.company.cnpj;
    message.companyCnes = exam.company.cnes;
    message.procedureName = procedureName;
    message.procedureCode = procedureCode;
    message.received = row.received;
    message.released = row.released;
    message.clinicalText = clinical;
    message.findingsText = replaceTypographicQuotes(*findings);
    message.conclusionText = replaceTypographicQuotes(*conclusion);
    message.pathologistName = row.pathologistName;
    message.pathologistCouncil = row.pathologistCouncil;
    message.pathologistNumber = row.pathologistCrm;
    message.pathologistState = row.pathologistState;
    message.pdfPath = pdf;
    const QString messageFile = messageFilePath(m_s.programFolder, n);
    GravaMensagem(messageFile, MontaMensagemResultado(message));
    makeOwnerOnly(messageFile);

    // On the disk before the sender starts: a run killed during the send leaves the exam
    // named as in flight. Without it nothing is sent (the error ends the run).
    exam.journal.write(SendJournal::Step::Sending, n, m_s.clock.now(), recordsBefore);

    log.summary(QStringLiteral("Enviando Exame:") + n);
    m_currentSent = true;
    const SendResult reply = EnvioLaudos(m_s.runner, m_s.programFolder, n, messageFile, trimBlanks(m_in.user()),
                                         trimBlanks(m_in.password()), trimBlanks(m_in.url()), m_s.senderTimeLimitMs);

    ReplyJudgement judged = ErroNaResposta(reply.text);
    if (!judged.refused && !reply.delivered)
        judged = {true, reply.failure};

    Outcome outcome = Outcome::Accepted;
    if (!judged.refused)
        m_protocol = protocolOf(reply.text);
    if (judged.refused) {
        claim.release();
        try {
            exam.journal.write(SendJournal::Step::NotAccepted, n, m_s.clock.now(), recordsBefore);
        } catch (const std::exception &e) {
            log.summaryAndError(platform::errorText(e));
        }
        m_s.messages.information(QStringLiteral("Aviso"), QStringLiteral("Erro no envio de laudos: ") + n);
        log.error(notSent + judged.error);
        m_reason = judged.error;
        outcome = Outcome::Refused;
    } else {
        // Without this line the journal still says the exam was in flight, which the next run
        // reports instead of sending it again.
        try {
            exam.journal.write(SendJournal::Step::Accepted, n, m_s.clock.now(), recordsBefore);
        } catch (const std::exception &e) {
            log.summaryAndError(platform::errorText(e));
        }
        log.summary(QStringLiteral("Marcando exame como exportado."));
        recordOrStop(claim, m_s.clock, log, n, [&report, &n] {
            report.accepted << n;
            report.recordFailures << n;
        });
        try {
            exam.journal.write(SendJournal::Step::Recorded, n, m_s.clock.now(), recordsBefore);
        } catch (const std::exception &e) {
            log.summaryAndError(platform::errorText(e));
        }
        if (m_in.archive()) {
            bool archived = false;
            try {
                archived = EnviaArquivoMorto(m_s.dm, log, n);
            } catch (...) {
            }
            if (!archived)
                report.recordFailures << n;
        }
    }

    // The service's answer has been judged and an accepted exam recorded before the run ends
    // over a reply file it could not keep: the exam was sent either way.
    if (!reply.replyFileError.isEmpty()) {
        if (outcome == Outcome::Accepted)
            report.accepted << n;
        else
            report.refused << n;
        throw SenderStepFailed{reply.replyFileError, reply.text};
    }
    return outcome;
}

void ExportRun::settleJournal(SendJournal &journal, RunLog &log, ExportReport &report)
{
    for (const SendJournal::Pending &pending : journal.pending()) {
        const QString &n = pending.exam;
        ExamClaim claim(m_s.dm.dbFBTalvora);
        // In flight in another run that shares this folder: that run settles it.
        if (!claim.take(n))
            continue;
        // Recorded after all, just before the program stopped.
        if (claim.sentRecords(n) > pending.recordsBefore) {
            claim.release();
            journal.write(SendJournal::Step::Recorded, n, m_s.clock.now(), pending.recordsBefore);
            continue;
        }
        if (pending.step == SendJournal::Step::Sending) {
            claim.release();
            report.inDoubt << n;
            log.summaryAndError(QStringLiteral("Exame ") + n + QStringLiteral(": o envio de ") + stampOf(pending.at)
                                + QStringLiteral(" foi interrompido sem resposta do serviço; confira no serviço se "
                                                 "foi recebido antes de enviá-lo de novo."));
            continue;
        }
        recordOrStop(claim, m_s.clock, log, n);
        journal.write(SendJournal::Step::Recorded, n, m_s.clock.now(), pending.recordsBefore);
        report.reconciled << n;
        log.summary(QStringLiteral("Exame ") + n + QStringLiteral(" aceito pelo serviço em ") + stampOf(pending.at)
                    + QStringLiteral(" e registrado agora como exportado."));
    }
    journal.compact();
}

} // namespace corvelle::exporting
