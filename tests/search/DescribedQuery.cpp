/*
 * Rebuilds the search statement as plain text from a SearchFilter. It starts from a fixed select
 * that joins exams to requisitions and left-joins the export log. It then adds one condition per
 * ticked field, the sent or not-sent test on the log, the stage condition and the date ranges, and
 * finishes by grouping and ordering on the exam number. Values are pasted between quotes as they
 * stand, and dates become month-first literals.
 */
#include "DescribedQuery.h"

#include "search/StageChoices.h"

using corvelle::search::SearchFilter;

namespace {
QString fromDate(QDate d)
{
    // The range covers whole days at both ends: 5 March 2024 to 7 March 2024 gives '03/05/24
    // 00:00:00' through '03/07/24 23:59:59', so an exam received on the last day up to 23:59:59 is
    // still inside.
    return d.toString(QStringLiteral("MM/dd/yy")) + QStringLiteral(" 00:00:00");
}

QString toDate(QDate d)
{
    return d.toString(QStringLiteral("MM/dd/yy")) + QStringLiteral(" 23:59:59");
}
} // namespace

QString describedQueryText(const SearchFilter &f)
{
    // The outer join matches only log rows of type S from that one export tool, so a NULL
    // IE.NUMEXAME means the exam has no such row yet.
    QString sql = QStringLiteral(
        "SELECT EXAMES.NUMEXAME from EXAMES INNER JOIN REQUISICOES ON (REQUISICOES.NUMEXAME=EXAMES.NUMEXAME) "
        "LEFT OUTER JOIN EXAMES_IMPO_EXPO IE ON (EXAMES.NUMEXAME=IE.NUMEXAME AND IE.TIPO='S' AND "
        "IE.FERRAMENTA='CORVELLE UNIMED') where EXAMES.NUMEXAME<>'' ");
    if (f.examType.ticked)
        sql += " and (EXAMES.SIGLA = '" + f.examType.value + "')";
    if (f.insurer.ticked)
        sql += " and (REQUISICOES.CONVENIO = '" + f.insurer.value + "')";
    if (f.origin.ticked)
        sql += " and (REQUISICOES.Procedencia = '" + f.origin.value + "')";
    if (f.doctorCrm.ticked)
        sql += " and (REQUISICOES.medicorequisitante = '" + f.doctorCrm.value + "')";
    // This condition is added whatever else is ticked, so every listing is either only unsent or
    // only already-sent exams, never both.
    sql += f.alreadySent ? " and (IE.NUMEXAME is not null)" : " and (IE.NUMEXAME is null)";
    if (f.stageTicked)
        sql += corvelle::search::stageCondition(f.stage);
    if (f.reception.ticked)
        sql += " and RecepcaoData >= '" + fromDate(f.reception.from) + "' And RecepcaoData <= '"
            + toDate(f.reception.to) + "'";
    if (f.release.ticked)
        sql += " and DataLiberacao >= '" + fromDate(f.release.from) + "' And DataLiberacao <= '"
            + toDate(f.release.to) + "'";
    // The grouping folds any repeats that several matching log rows would produce into one line
    // per exam.
    sql += " GROUP by Exames.NumExame";
    sql += " Order by Exames.NumExame";
    return sql;
}
