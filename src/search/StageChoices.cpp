#include "search/StageChoices.h"

#include <array>

namespace corvelle::search {

namespace {
struct Stage {
    const char *caption;
    const char *condition;
};

// The stage column is written without its table and concatenated with an empty text, as
// Talvora writes it: that keeps the engine off the stage index, which for a handful of codes
// over many exams is slower than the release-date index.
const std::array<Stage, kStageCount> kStages{{
    {"Diagnosticados (E,T)", " and (estado || '' = 'E' or estado || '' = 'T')"},
    {"Não Diagnosticados (R,A,I,C)",
     " and (estado || '' = 'R' or estado || '' = 'A' or estado || '' = 'I' or estado || '' = 'C')"},
    {"Recepção", " and (estado || '' = 'R')"},
    {"Macroscopia", " and (estado || '' = 'A')"},
    {"Microscopia", " and (estado || '' = 'I')"},
    {"Conclusão", " and (estado || '' = 'C')"},
    {"Entrega", " and (estado || '' = 'E')"},
    {"Arquivo Morto", " and (estado || '' = 'T')"},
}};
} // namespace

QStringList stageCaptions()
{
    QStringList captions;
    for (const Stage &s : kStages)
        captions << QString::fromUtf8(s.caption);
    return captions;
}

QString stageCondition(int position)
{
    if (position < 0 || position >= kStageCount)
        return {};
    return QString::fromUtf8(kStages[size_t(position)].condition);
}

int stagePosition(const QString &caption)
{
    return int(stageCaptions().indexOf(caption));
}

} // namespace corvelle::search
