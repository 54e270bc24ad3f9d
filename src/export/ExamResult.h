#pragma once
// What became of one chosen exam in a run, for the operator's table of results and for the
// history: the memos say it line by line, this says it once per exam.
#include <QString>
#include <QStringList>
#include <vector>

namespace corvelle::exporting {

// Sent, Refused and NotSent say what a run did; Ready and Blocked what a check before the run
// found ("Verificar").
enum class ExamOutcome { Sent, Refused, NotSent, Ready, Blocked };

struct ExamResult {
    QString exam;
    ExamOutcome outcome = ExamOutcome::NotSent;
    QString reason;   // why it was refused or not sent, in the words of its line; empty when sent
    QString protocol; // the service's protocol number, when its answer gave one
};

// "enviado", "recusado", "não enviado", "pronto para envio", "bloqueado".
QString outcomeText(ExamOutcome outcome);

// The service's protocol number in its answer (<ns0:numero_protocolo>), empty without one.
QString protocolOf(const QString &answer);

// One result per chosen exam, in the order chosen: exams the run never reached (it stopped or
// ended on an error first) are "não enviado" with that reason.
std::vector<ExamResult> resultsOfEveryExam(const QStringList &chosen, const std::vector<ExamResult> &results);

} // namespace corvelle::exporting
