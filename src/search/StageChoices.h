#pragma once
// The eight stage choices of the "Etapa" combo, in the order the query knows them by, each
// with the condition it appends (EXAMES.ESTADO codes).
#include <QString>
#include <QStringList>

namespace corvelle::search {

inline constexpr int kStageCount = 8;
inline constexpr int kStartupStage = 6; // "Entrega"

QStringList stageCaptions();
// The condition text of the stage at position, empty for a position outside the list.
QString stageCondition(int position);
// The position of caption in the list, -1 when it is not one of the eight (typed text).
int stagePosition(const QString &caption);

} // namespace corvelle::search
