#include "export/ExportRun.h"

#include "db/DataModule.h"
#include "export/ClinicalText.h"
#include "export/EnvioLaudos.h"
#include "export/ErroNaResposta.h"
#include "export/Error.h"
#include "export/ExamesExportacao.h"
#include "export/GeradorLaudo.h"
#include "export/GravaLogs.h"
#include "export/LaudoPdf.h"
#include "export/MessageFile.h"
#include "export/OpcoesLaudo.h"
#include "export/RegistroExportacao.h"
#include "export/ResultMessage.h"
#include "export/RunLog.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/TalvoraIni.h"
#include "text/PlainText.h"

#include <QDir>
#include <QSet>
#include <optional>

namespace corvelle::exporting {
namespace {

const QString kAviso = QStringLiteral("Aviso");

const QString kProcedimento = QStringLiteral(
    "select first 1 * from procedimento p inner join procedimentos pc on (p.sigla = pc.sigla) "
    "where numexame=:NUMEXAME");

// Delphi's Trim: blanks and control characters off both ends.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= u' ')
        ++from;
    while (to > from && text.at(to - 1).unicode() <= u' ')
        --to;
    return text.mid(from, to - from);
}

QStringList distinctInOrder(const QStringList &items)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &item : items)
        if (!seen.contains(item)) {
            seen.insert(item);
            out << item;
        }
    return out;
}

QString absoluteFolder(const QString &folder)
{
    return QDir(folder).absolutePath() + u'/';
}

// The reply file could not be written after the sender ran: the run ends at once.
struct SenderStepFailed {
    QString error;
    QString output;
};

} // namespace

struct ExportRun::Company {
    QString name;
    QString cnpj;
    QString cnes;
};

struct ExportRun::ExamContext {
    const ExameExportacao &row;
    const Company &company;
    const QString &pastaBase;
    RunLog &log;
};

bool ExportReport::clean() const
{
    return end == ExportEnd::Finished && logError.isEmpty() && recordFailures.isEmpty()
        && accepted.size() == requested.size();
}

ExportRun::ExportRun(ExportServices services, ExportInputs &inputs, ExportOutputs &outputs)
    : m_s(std::move(services)), m_in(inputs), m_out(outputs)
{
    m_s.programFolder = absoluteFolder(m_s.programFolder);
}

ExportReport ExportRun::bbExportarClick()
{
    ExportReport report;
    if (m_in.exams().isEmpty()) {
        m_s.messages.information(kAviso, QStringLiteral("Nenhum exame selecionado!"));
        report.end = ExportEnd::NoExams;
        return report;
    }
    if (trimBlanks(m_in.url()).isEmpty()) {
        m_s.messages.information(kAviso, QStringLiteral("URL não preenchido!"));
        report.end = ExportEnd::NoUrl;
        return report;
    }
    if (!m_s.messages.question(QStringLiteral("Pergunta"), QStringLiteral("Deseja continuar com a exportação?"))) {
        report.end = ExportEnd::NotConfirmed;
        return report;
    }
    QDir().mkpath(m_s.programFolder + QStringLiteral("Logs"));
    m_out.clearSummary();
    return ExportarExames();
}

ExportReport ExportRun::ExportarExames()
{
    ExportReport report;
    RunLog log(m_s.clock, [this](const QString &line) { m_out.addSummary(line); },
               [this](const QString &line) { m_out.addError(line); });
    std::optional<OpcoesLaudo> opcoes;
    std::optional<QString> lastTaken;
    m_s.gerador.exportacaoIniciada();

    try {
        const QString pastaBase = platform::IniFile(platform::talvoraIniPath(m_s.programFolder))
                                      .readString(QStringLiteral("Geral"), QStringLiteral("PastaBase"));
        settings::TRegistro *registro = m_s.registro ? m_s.registro() : nullptr;
        if (!registro)
            throw Error(QStringLiteral("As configurações do usuário não estão disponíveis."));
        opcoes.emplace(*registro);
        opcoes->guardarEForcar();

        const QStringList exams = m_in.exams();
        report.requested = distinctInOrder(exams);
        m_out.startProgress(int(exams.size()), QStringLiteral("Total de exames: ") + QString::number(exams.size()));
        QDir().mkpath(m_s.programFolder + QStringLiteral("TEMP"));
        QDir().mkpath(m_s.programFolder + QStringLiteral("XML"));

        const std::vector<ExameExportacao> rows = lerExamesExportacao(m_s.dm, exams);
        db::Dataset &quEmpresa = m_s.dm.quEmpresa;
        quEmpresa.close();
        quEmpresa.open();
        quEmpresa.first();
        const Company company{quEmpresa.text(u"EMPR_TX_NOME_FANTASIA"), quEmpresa.text(u"EMPR_NR_CNPJ"),
                              quEmpresa.text(u"EMPR_NR_CNES")};
        m_s.dm.trMultiUso1.ensureStarted();

        for (const ExameExportacao &row : rows) {
            lastTaken = row.numero;
            switch (exportaExame({row, company, pastaBase, log}, report)) {
            case Outcome::Accepted: report.accepted << row.numero; break;
            case Outcome::Refused: report.refused << row.numero; break;
            case Outcome::NotSent: report.notSent << row.numero; break;
            }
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
    } catch (const std::exception &e) {
        if (lastTaken)
            log.summaryAndError(QStringLiteral("Erro Nr.Exame: ") + *lastTaken);
        log.summaryAndError(QStringLiteral("Erro: ") + platform::errorText(e));
        report.end = ExportEnd::Error;
    } catch (...) {
        if (lastTaken)
            log.summaryAndError(QStringLiteral("Erro Nr.Exame: ") + *lastTaken);
        log.summaryAndError(QStringLiteral("Erro: erro desconhecido."));
        report.end = ExportEnd::Error;
    }
    finish(report);

    QStringList failures;
    if (!report.logError.isEmpty())
        failures << report.logError;
    if (opcoes)
        failures << opcoes->restaurar();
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
        GravaLogs(m_s.programFolder, m_s.clock, m_out.summaryLines(), m_out.errorLines());
    } catch (const std::exception &e) {
        report.logError = platform::errorText(e);
    }
}

ExportRun::Outcome ExportRun::exportaExame(const ExamContext &exam, ExportReport &report)
{
    const ExameExportacao &row = exam.row;
    const QString &n = row.numero;
    RunLog &log = exam.log;
    const QString notExported = QStringLiteral("Exame ") + n + QStringLiteral(" não exportado - ");
    const QString notSent = QStringLiteral("Exame:") + n + QStringLiteral(" não enviado. - ERRO: ");

    if (isBlankText(row.carteira)) {
        log.summary(notExported + QStringLiteral("sem numero da carteira."));
        return Outcome::NotSent;
    }
    if (row.carteira.size() != 17) {
        log.summary(notExported + QStringLiteral("numero da carteira inválido - ") + row.carteira + u'.');
        return Outcome::NotSent;
    }

    db::Dataset &quMultiUso1 = m_s.dm.quMultiUso1;
    quMultiUso1.close();
    quMultiUso1.setSql(kProcedimento);
    quMultiUso1.setParam(QStringLiteral("NUMEXAME"), n);
    quMultiUso1.open();
    const QString procedureCode = quMultiUso1.text(u"PROS_CD_AMB");
    const QString procedureName = quMultiUso1.text(u"NOME");
    if (db::TdmCorvelle::SomenteNumeros(procedureCode).isEmpty()) {
        log.summary(notExported + QStringLiteral("numero do procedimento é texto."));
        return Outcome::NotSent;
    }

    const QString clinical = replaceTypographicQuotes(text::TextoPlano(row.diagnosticoClinico));
    // A section that could not be read has already said so; its exam is not sent with a hole
    // in its message.
    std::optional<QString> findings = MontaTextoClinico(m_s.dm, n, QStringLiteral("AI"), log);
    std::optional<QString> conclusion;
    if (findings)
        conclusion = MontaTextoClinico(m_s.dm, n, QStringLiteral("C"), log);
    if (!findings || !conclusion) {
        log.error(notSent + QStringLiteral("não foi possível montar o texto do laudo."));
        return Outcome::NotSent;
    }

    const QString pdf = laudoPdfPath(m_s.programFolder, n);
    if (!ObtemLaudoPdf(m_s.programFolder, exam.pastaBase, n, m_in.forcedModel(), m_s.gerador)) {
        log.summary(notExported + QStringLiteral("laudo PDF não encontrado."));
        log.error(notSent + QStringLiteral("laudo PDF ausente ou vazio: ") + QDir::toNativeSeparators(pdf));
        return Outcome::NotSent;
    }

    ResultMessageInput message;
    message.examNumber = n;
    message.card = row.carteira;
    message.companyName = exam.company.name;
    message.companyCnpj = exam.company.cnpj;
    message.companyCnes = exam.company.cnes;
    message.procedureName = procedureName;
    message.procedureCode = procedureCode;
    message.received = row.recepcao;
    message.released = row.liberacao;
    message.clinicalText = clinical;
    message.findingsText = replaceTypographicQuotes(*findings);
    message.conclusionText = replaceTypographicQuotes(*conclusion);
    message.pathologistName = row.medRespNome;
    message.pathologistCouncil = row.medRespSigla;
    message.pathologistNumber = row.medRespCrm;
    message.pathologistState = row.medRespUf;
    message.pdfPath = pdf;
    const QString messageFile = messageFilePath(m_s.programFolder, n);
    GravaMensagem(messageFile, MontaMensagemResultado(message));

    log.summary(QStringLiteral("Enviando Exame:") + n);
    const RetornoEnvio reply = EnvioLaudos(m_s.runner, m_s.programFolder, n, messageFile, trimBlanks(m_in.user()),
                                           trimBlanks(m_in.password()), trimBlanks(m_in.url()));

    JulgamentoResposta judged = ErroNaResposta(reply.text);
    if (!judged.recusado && !reply.delivered)
        judged = {true, reply.failure};

    Outcome outcome = Outcome::Accepted;
    if (judged.recusado) {
        m_s.messages.information(kAviso, QStringLiteral("Erro no envio de laudos: ") + n);
        log.error(notSent + judged.erro);
        outcome = Outcome::Refused;
    } else {
        log.summary(QStringLiteral("Marcando exame como exportado."));
        bool recorded = false;
        try {
            recorded = GeraExameEntradaSaida(m_s.dm, m_s.clock, log, n, QStringLiteral("S"),
                                             QStringLiteral("CORVELLE UNIMED"), QStringLiteral("EXPORTADO UNIMED"),
                                             QString());
        } catch (...) {
        }
        if (m_in.archive()) {
            try {
                recorded = EnviaArquivoMorto(m_s.dm, log, n) && recorded;
            } catch (...) {
                recorded = false;
            }
        }
        if (!recorded)
            report.recordFailures << n;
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
    m_out.advanceProgress();
    return outcome;
}

} // namespace corvelle::exporting
