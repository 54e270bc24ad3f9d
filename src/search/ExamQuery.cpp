#include "search/ExamQuery.h"

#include "db/Dataset.h"
#include "search/StageChoices.h"

#include <QDateTime>

namespace corvelle::search {

namespace {
// Whole days: the range runs from the first second of the first day to the last second of the
// last one, as the literal "mm/dd/yy 00:00:00" … "mm/dd/yy 23:59:59" bounds did.
db::Value dayStart(QDate d)
{
    return d.isValid() ? db::Value(QDateTime(d, QTime(0, 0, 0))) : db::Value();
}

db::Value dayEnd(QDate d)
{
    return d.isValid() ? db::Value(QDateTime(d, QTime(23, 59, 59))) : db::Value();
}

// column >= first second of the first day And column <= last second of the last day.
void appendDayRange(ExamQuery &q, const SearchFilter::DateRange &range, const QString &column, const QString &param)
{
    if (!range.ticked)
        return;
    q.sql += QStringLiteral(" and %1 >= :%2DE And %1 <= :%2ATE").arg(column, param);
    q.params.emplace_back(param + QStringLiteral("DE"), dayStart(range.from));
    q.params.emplace_back(param + QStringLiteral("ATE"), dayEnd(range.to));
}

// No key comes near this length, so cutting a bound there cannot change what it selects.
constexpr int kExamBoundLength = 1000;

QString examBound(const QString &typed)
{
    return typed.trimmed().left(kExamBoundLength);
}
} // namespace

ExamQuery buildExamQuery(const SearchFilter &f)
{
    ExamQuery q;
    auto bind = [&q](const char *name, db::Value value) {
        q.params.emplace_back(QString::fromLatin1(name), std::move(value));
    };

    q.sql = QStringLiteral(
        "SELECT EXAMES.NUMEXAME from EXAMES INNER JOIN REQUISICOES ON (REQUISICOES.NUMEXAME=EXAMES.NUMEXAME) "
        "LEFT OUTER JOIN EXAMES_IMPO_EXPO IE ON (EXAMES.NUMEXAME=IE.NUMEXAME AND IE.TIPO='S' AND "
        "IE.FERRAMENTA='CORVELLE UNIMED') where EXAMES.NUMEXAME<>'' ");

    if (f.examType.ticked) {
        q.sql += QStringLiteral(" and (EXAMES.SIGLA = :SIGLA)");
        bind("SIGLA", f.examType.value);
    }
    if (f.insurer.ticked) {
        q.sql += QStringLiteral(" and (REQUISICOES.CONVENIO = :CONVENIO)");
        bind("CONVENIO", f.insurer.value);
    }
    if (f.origin.ticked) {
        q.sql += QStringLiteral(" and (REQUISICOES.Procedencia = :PROCEDENCIA)");
        bind("PROCEDENCIA", f.origin.value);
    }
    if (f.doctorCrm.ticked) {
        q.sql += QStringLiteral(" and (REQUISICOES.medicorequisitante = :CRM)");
        bind("CRM", f.doctorCrm.value);
    }

    q.sql += f.alreadySent ? QStringLiteral(" and (IE.NUMEXAME is not null)")
                           : QStringLiteral(" and (IE.NUMEXAME is null)");

    if (f.stageTicked)
        q.sql += stageCondition(f.stage);

    appendDayRange(q, f.reception, QStringLiteral("RecepcaoData"), QStringLiteral("RECEPCAO"));
    appendDayRange(q, f.release, QStringLiteral("DataLiberacao"), QStringLiteral("LIBERACAO"));

    // Exam numbers are text keys: "10" sorts before "9", exactly as Talvora orders them. The
    // bound is widened beyond the key's 14 characters, so a longer typed number is compared
    // rather than refused as too long for the column.
    if (f.examNumbers.ticked) {
        const QString from = examBound(f.examNumbers.from);
        const QString to = examBound(f.examNumbers.to);
        if (!from.isEmpty()) {
            q.sql += QStringLiteral(" and (EXAMES.NUMEXAME >= CAST(:EXAMEDE AS VARCHAR(%1)))").arg(kExamBoundLength);
            bind("EXAMEDE", from);
        }
        if (!to.isEmpty()) {
            q.sql += QStringLiteral(" and (EXAMES.NUMEXAME <= CAST(:EXAMEATE AS VARCHAR(%1)))").arg(kExamBoundLength);
            bind("EXAMEATE", to);
        }
    }

    q.sql += QStringLiteral(" GROUP by Exames.NumExame");
    q.sql += QStringLiteral(" Order by Exames.NumExame");
    return q;
}

void assignExamQuery(db::Dataset &dataset, const ExamQuery &query)
{
    dataset.close();
    dataset.setSql(query.sql);
    dataset.clearParams();
    for (const auto &[name, value] : query.params)
        dataset.setParam(name, value);
}

} // namespace corvelle::search
