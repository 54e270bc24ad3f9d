/*
 * Implements the pre-send checks on the beneficiary card and the procedure code.
 */
#include "export/ExamChecks.h"

#include "db/DataModule.h"
#include "text/BlankText.h"

namespace corvelle::exporting {

std::optional<QString> cardProblem(const QString &card)
{
    if (text::isBlankText(card))
        return QStringLiteral("sem numero da carteira.");
    // The length counts the card as stored, so trailing blanks make a 17-character card invalid.
    if (card.size() != 17)
        return QStringLiteral("numero da carteira inválido - ") + card + u'.';
    return std::nullopt;
}

bool procedureIsText(const QString &code)
{
    return db::TdmCorvelle::SomenteNumeros(code).isEmpty();
}

} // namespace corvelle::exporting
