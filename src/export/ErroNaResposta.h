#pragma once
// How the service's answer is judged: it refused the exam when the answer carries its error
// element, literally "<ns0:mensagem_erro>" (prefix and letter case included).
#include <QString>
#include <QStringView>

namespace corvelle::exporting {

struct ReplyJudgement {
    bool refused = false;
    QString error; // the text inside the element; empty when accepted or the element is unclosed
    bool operator==(const ReplyJudgement &) const = default;
};

// Refused when the opening element occurs; the error text runs from right after the first
// opening element to right before the first closing one, and is empty when there is no
// closing element after it.
ReplyJudgement ErroNaResposta(QStringView output);

} // namespace corvelle::exporting
