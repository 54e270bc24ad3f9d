/*
 * Checks, without sending or writing anything, what would keep each chosen exam from being
 * exported, then whether the service's host accepts a connection. verificarExames runs every
 * distinct exam through blockersOf inside one read-only transaction. blockersOf joins the exam to
 * its requisition, patient, doctor and pathologist user, checks the card and the procedure, and
 * looks for an earlier export record. An exam with no blockers is Ready, with laudoNote saying
 * whether a signed PDF is already archived. The connection test runs only after the transaction is
 * committed.
 */
#include "export/Preflight.h"

#include "db/DataModule.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "export/ExamChecks.h"
#include "export/ExamClaim.h"
#include "export/ExamesExportacao.h"
#include "export/LaudoPdf.h"

#include <QFileInfo>
#include <QTcpSocket>
#include <QUrl>

namespace corvelle::exporting {
namespace {

// Everything the export query joins, each part on its own, so that a missing one is named.
const QString kParts = QStringLiteral(
    "select e.NUMEXAME, r.NUMEXAME as REQUISICAO, r.CONVENIOUSUARIOCOD, p.PACI_NR_PACIENTE, "
    "r.MEDICOREQUISITANTE, m.CRM, e.CONCRESP, u.USUARIOID "
    "from EXAMES e left join REQUISICOES r on (e.NUMEXAME = r.NUMEXAME) "
    "left join PACIENTES p on (r.PACIENTEID = p.PACI_NR_PACIENTE) "
    "left join MEDICOS m on (r.MEDICOREQUISITANTE = m.CRM) "
    "left join SEGUSUARIOS u on (u.USUARIOID = e.CONCRESP) "
    "where e.NUMEXAME = CAST(:NUMEXAME AS VARCHAR(1000))");

// Also given as the reason for numbers longer than LongestExamNumber, which are never queried.
const QString kExamNotFound = QStringLiteral("exame não encontrado.");

const QString kLastSend = QStringLiteral(
    "select max(DATA) as DATA from EXAMES_IMPO_EXPO where NUMEXAME = CAST(:NUMEXAME AS VARCHAR(1000)) "
    "and TIPO = :TIPO and FERRAMENTA = :FERRAMENTA");

// Returns an empty list when nothing blocks the exam. A missing exam or requisition returns that
// single reason at once; every other check adds to the list, so one report names all the problems.
QStringList blockersOf(db::Transaction &tx, const QString &n)
{
    const db::ResultSet parts = db::query(tx, kParts, {{QStringLiteral("NUMEXAME"), n}});
    if (parts.empty())
        return {kExamNotFound};
    // Reads the first row of the join; every later check looks at this same row.
    auto value = [&parts](const char16_t *column) { return parts.at(0, column); };
    QStringList blockers;
    // The patient and doctor joins go through the requisition, so without one their checks would
    // only repeat this reason.
    if (value(u"REQUISICAO").isNull())
        return {QStringLiteral("sem requisição.")};
    if (const std::optional<QString> problem = cardProblem(value(u"CONVENIOUSUARIOCOD").toString()))
        blockers << *problem;
    const db::ResultSet procedure = db::query(tx, ProcedureQuery, {{QStringLiteral("NUMEXAME"), n}});
    // An exam with no procedure row is checked as an empty code.
    if (procedureIsText(procedure.empty() ? QString() : procedure.at(0, u"PROS_CD_AMB").toString()))
        blockers << ProcedureIsTextReason;
    if (value(u"PACI_NR_PACIENTE").isNull())
        blockers << QStringLiteral("paciente não cadastrado.");
    if (value(u"CRM").isNull())
        blockers << QStringLiteral("médico requisitante \"") + value(u"MEDICOREQUISITANTE").toString()
                        + QStringLiteral("\" não cadastrado.");
    if (value(u"USUARIOID").isNull())
        blockers << QStringLiteral("patologista responsável sem usuário no Talvora.");
    // max() over no rows still gives one row with a NULL DATA, so row 0 always exists and NULL
    // means never exported.
    const db::ResultSet last = db::query(tx, kLastSend,
                                         {{QStringLiteral("NUMEXAME"), n},
                                          {QStringLiteral("TIPO"), QString::fromUtf16(ExportRecordType)},
                                          {QStringLiteral("FERRAMENTA"), QString::fromUtf16(ExportRecordTool)}});
    // An earlier send counts as a blocker, so the exam shows as Blocked here even though the run
    // only asks before sending it again.
    if (!last.at(0, u"DATA").isNull())
        blockers << QStringLiteral("já enviado em ")
                        + last.at(0, u"DATA").toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                        + QStringLiteral(" (será perguntado se deve ser enviado de novo).");
    return blockers;
}

// What the laudo will be: the archived PDF, or one rendered during the export.
QString laudoNote(const QString &pastaBase, const QString &n)
{
    return QFileInfo(archivedPdfPath(pastaBase, n)).isFile()
        ? QStringLiteral("laudo assinado no arquivo.")
        : QStringLiteral("sem laudo assinado no arquivo: será gerado na exportação.");
}

} // namespace

QString serviceAnswers(const QString &url)
{
    const QUrl address(url.trimmed());
    // Rejects text that has no host or uses a scheme other than http or https before any network
    // access.
    if (!address.isValid() || address.host().isEmpty()
        || (address.scheme() != u"http" && address.scheme() != u"https"))
        return QStringLiteral("endereço do serviço inválido: \"") + url.trimmed() + u'"';
    QTcpSocket socket;
    socket.connectToHost(address.host(), quint16(address.port(address.scheme() == u"https" ? 443 : 80)));
    // Waits at most 5000 ms; the socket's error text becomes part of the reason.
    if (!socket.waitForConnected(5000))
        return QStringLiteral("o serviço em ") + address.host() + QStringLiteral(" não respondeu: ")
            + socket.errorString();
    // abort drops the connection at once without waiting for a clean close.
    socket.abort();
    return {};
}

PreflightReport verificarExames(db::TdmCorvelle &dm, const QString &programFolder, const QStringList &exams,
                                const QString &url)
{
    PreflightReport report;
    const QString pastaBase = configuredPastaBase(programFolder);
    // One read-only transaction is shared by the queries of every exam.
    db::Transaction tx(dm.dbFBTalvora, db::TransactionOptions().setReadOnly(true));
    for (const QString &n : distinctExams(exams)) {
        // Over-long numbers skip the database and are reported as not found.
        if (n.size() > LongestExamNumber) {
            report.exams.push_back({n, ExamOutcome::Blocked, kExamNotFound, {}});
            continue;
        }
        const QStringList blockers = blockersOf(tx, n);
        // For a Ready exam the reason column carries the laudo note. For a Blocked one it carries
        // the blockers joined by spaces, and each blocker ends with its own period.
        if (blockers.isEmpty())
            report.exams.push_back({n, ExamOutcome::Ready, laudoNote(pastaBase, n), {}});
        else
            report.exams.push_back({n, ExamOutcome::Blocked, blockers.join(u' '), {}});
    }
    // The transaction is ended before the network check, so a slow host does not keep it open.
    tx.commit();
    report.service = serviceAnswers(url);
    return report;
}

} // namespace corvelle::exporting
