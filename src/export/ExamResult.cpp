/*
 * Turns run outcomes into the operator's wording, finds the protocol number in an answer, and
 * lines up one result per chosen exam.
 */
#include "export/ExamResult.h"

#include "export/ExamesExportacao.h"

#include <QHash>
#include <QRegularExpression>

namespace corvelle::exporting {

QString outcomeText(ExamOutcome outcome)
{
    switch (outcome) {
    case ExamOutcome::Sent: return QStringLiteral("enviado");
    case ExamOutcome::Refused: return QStringLiteral("recusado");
    case ExamOutcome::Ready: return QStringLiteral("pronto para envio");
    case ExamOutcome::Blocked: return QStringLiteral("bloqueado");
    // NotSent falls through to the final return, which also covers any value outside the listed
    // ones.
    case ExamOutcome::NotSent: break;
    }
    return QStringLiteral("não enviado");
}

QString protocolOf(const QString &answer)
{
    // Any namespace prefix or none is accepted, and blanks around the number are dropped:
    // "<ns0:numero_protocolo> 123 </ns0:numero_protocolo>" gives "123". Only the first match
    // counts.
    static const QRegularExpression element(QStringLiteral("<(?:\\w+:)?numero_protocolo>\\s*([^<]*?)\\s*</"));
    const QRegularExpressionMatch m = element.match(answer);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::vector<ExamResult> resultsOfEveryExam(const QStringList &chosen, const std::vector<ExamResult> &results)
{
    QHash<QString, const ExamResult *> byKey;
    for (const ExamResult &r : results)
        byKey.insert(examKey(r.exam), &r);
    std::vector<ExamResult> all;
    // Each chosen exam appears once, by examKey, spelled as first chosen.
    for (const QString &n : distinctExams(chosen)) {
        if (const ExamResult *r = byKey.value(examKey(n)))
            all.push_back(*r);
        else
            all.push_back({n, ExamOutcome::NotSent, QStringLiteral("não processado: a exportação terminou antes."), {}});
    }
    return all;
}

} // namespace corvelle::exporting
