/*
 * Reads the chosen exams with their requisition and pathologist columns, in batches of bound
 * parameters. examKey and distinctExams define when two numbers are the same exam. readExportExams
 * uses them to de-duplicate, drop numbers that are too long, and query each batch of at most 500.
 * When several batches ran, it re-sorts the rows into the order a single statement would have
 * returned.
 */
#include "export/ExamesExportacao.h"

#include "db/DataModule.h"
#include "db/Statement.h"
#include "platform/Cp1252.h"
#include "platform/DistinctInOrder.h"

#include <QSet>
#include <algorithm>

namespace corvelle::exporting {
namespace {

// Kept well under the engine's 1,500-value limit for an IN list.
constexpr int kBatch = 500;

ExportExam fromRow(const db::ResultSet &rows, qsizetype i)
{
    ExportExam e;
    e.number = rows.at(i, u"NUMEXAME").toString();
    e.card = rows.at(i, u"CONVENIOUSUARIOCOD").toString();
    e.clinicalDiagnosis = rows.at(i, u"DIAGNOSTICOCLINICO").toString();
    e.received = rows.at(i, u"RECEPCAODATA").toDateTime();
    e.released = rows.at(i, u"DATALIBERACAO").toDateTime();
    e.pathologistName = rows.at(i, u"MED_RESP_NOME").toString();
    e.pathologistCrm = rows.at(i, u"MED_RESP_CRM").toString();
    e.pathologistCouncil = rows.at(i, u"MED_RESP_SIGLA").toString();
    e.pathologistState = rows.at(i, u"MED_RESP_UF").toString();
    return e;
}

} // namespace

QString examQuerySql(int count)
{
    QString list;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += u',';
        // For count 2 this gives "CAST(:E0 AS VARCHAR(1000)),CAST(:E1 AS VARCHAR(1000))";
        // readExportExams never asks for zero.
        list += QStringLiteral("CAST(:E%1 AS VARCHAR(%2))").arg(i).arg(LongestExamNumber);
    }
    return QStringLiteral(
               "select e.NUMEXAME, r.CONVENIOUSUARIOCOD, r.DIAGNOSTICOCLINICO, r.RECEPCAODATA, e.DATALIBERACAO, "
               "u.NOME MED_RESP_NOME, u.CRM MED_RESP_CRM, u.USUA_TX_CRMSIGLA MED_RESP_SIGLA, "
               "u.USUA_TX_CRMUF MED_RESP_UF "
               "   from exames e  inner join requisicoes r on (e.numexame=r.numexame)  "
               "inner join pacientes p on (r.PACIENTEID=p.PACI_NR_PACIENTE)  "
               "inner join medicos m on (r.medicorequisitante=m.CRM)  "
               "inner join segusuarios u on (u.usuarioid = e.concresp)  where r.numexame IN (")
        + list + QStringLiteral(")  order by e.NUMEXAME ");
}

QString examKey(const QString &n)
{
    qsizetype end = n.size();
    // Only trailing spaces are dropped: "12  " becomes "12", while " 12" and "12\t" stay as they
    // are.
    while (end > 0 && n.at(end - 1) == u' ')
        --end;
    return n.left(end);
}

QStringList distinctExams(const QStringList &numbers)
{
    return platform::distinctInOrder(numbers, examKey);
}

std::vector<ExportExam> readExportExams(db::TdmCorvelle &dm, const QStringList &numbers)
{
    QStringList distinct;
    // Numbers are de-duplicated before the length filter, so a long number never replaces a
    // shorter spelling of the same key.
    for (const QString &n : distinctExams(numbers))
        if (n.size() <= LongestExamNumber)
            distinct << n;

    std::vector<ExportExam> exams;
    if (distinct.isEmpty())
        return exams;
    // The transaction is started if needed but not committed here; the caller owns it.
    db::Transaction &tx = dm.trFBTalvora.ensureStarted();
    int batches = 0;
    // With 1200 numbers this asks for 500, then 500, then 200, leaving batches at 3.
    for (qsizetype from = 0; from < distinct.size(); from += kBatch, ++batches) {
        const qsizetype count = std::min<qsizetype>(kBatch, distinct.size() - from);
        db::Statement statement(tx, examQuerySql(int(count)));
        for (qsizetype i = 0; i < count; ++i)
            statement.set(QStringLiteral("E%1").arg(i), distinct.at(from + i));
        const db::ResultSet rows = statement.execute(tx);
        for (qsizetype i = 0; i < rows.size(); ++i)
            exams.push_back(fromRow(rows, i));
    }
    // One batch comes ordered by the database; several are put in the order one statement
    // would have given, the byte order of the stored keys.
    if (batches > 1)
        std::stable_sort(exams.begin(), exams.end(), [](const ExportExam &a, const ExportExam &b) {
            // Comparing the Windows-1252 bytes reproduces the database's order of the keys; the
            // stable sort keeps equal numbers in the order they were read.
            return platform::toCp1252(a.number) < platform::toCp1252(b.number);
        });
    return exams;
}

} // namespace corvelle::exporting
