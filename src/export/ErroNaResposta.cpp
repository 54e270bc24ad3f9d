#include "export/ErroNaResposta.h"

namespace corvelle::exporting {

ReplyJudgement ErroNaResposta(QStringView output)
{
    static constexpr QStringView kOpen = u"<ns0:mensagem_erro>";
    static constexpr QStringView kClose = u"</ns0:mensagem_erro>";

    const qsizetype open = output.indexOf(kOpen);
    if (open < 0)
        return {};
    const qsizetype start = open + kOpen.size();
    // The first closing element anywhere, as the answer has always been read: one that stands
    // before the opening element leaves the text empty.
    const qsizetype close = output.indexOf(kClose);
    if (close < start)
        return {true, QString()};
    return {true, output.mid(start, close - start).toString()};
}

} // namespace corvelle::exporting
