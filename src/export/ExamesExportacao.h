#pragma once
// The run's exam query (quPesqExames): the chosen exams with their requisition, patient,
// requesting doctor and the pathologist responsible for the conclusion. The joins are inner
// joins, so an exam that lacks any of them is not returned and not processed at all.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvelle::db { class TdmCorvelle; }

namespace corvelle::exporting {

// The columns the run reads, as stored.
struct ExportExam {
    QString number;             // NUMEXAME
    QString card;               // CONVENIOUSUARIOCOD, untrimmed
    QString clinicalDiagnosis;  // DIAGNOSTICOCLINICO, rich text
    QDateTime received;         // RECEPCAODATA; invalid for NULL
    QDateTime released;         // DATALIBERACAO; invalid for NULL
    QString pathologistName;    // MED_RESP_NOME: SEGUSUARIOS.NOME of CONCRESP
    QString pathologistCrm;     // MED_RESP_CRM: CRM
    QString pathologistCouncil; // MED_RESP_SIGLA: USUA_TX_CRMSIGLA
    QString pathologistState;   // MED_RESP_UF: USUA_TX_CRMUF
};

// The statement for one batch of count exam numbers, bound as :E0, :E1, …
QString examQuerySql(int count);

// The longest number the query is asked about: far longer than any key, so a mistyped long
// number is simply not found, and never so long that the statement itself would fail.
inline constexpr int LongestExamNumber = 1000;

// The number as the database compares it: trailing blanks do not count.
QString examKey(const QString &n);

// The numbers each once, by examKey, in the order first given and as first spelled.
QStringList distinctExams(const QStringList &numbers);

// The exams among numbers that the query returns, in ascending NUMEXAME, each once. The
// numbers are bound (a quote in one cannot break the statement) and asked in batches, since
// the engine takes at most 1,500 values in one IN list and the operator may choose more; one
// longer than LongestExamNumber is not asked about. Runs on trFBTalvora. Throws db::Error.
std::vector<ExportExam> readExportExams(db::TdmCorvelle &dm, const QStringList &numbers);

} // namespace corvelle::exporting
