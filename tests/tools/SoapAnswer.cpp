/*
 * Reads the sender's output as Windows-1252 and returns the text of the first element with the
 * given tag, unescaping the four entities it handles. A missing opening or closing tag gives
 * nullopt, while an empty element gives an empty string. serviceError and serviceSuccess differ
 * only in the tag they look for.
 */
#include "SoapAnswer.h"

#include "platform/Cp1252.h"

namespace corvelle::tools::testing {
namespace {

std::optional<QString> inside(const QByteArray &output, const QString &element)
{
    const QString text = platform::fromCp1252(output);
    const QString open = QLatin1Char('<') + element + QLatin1Char('>');
    const QString close = QLatin1String("</") + element + QLatin1Char('>');
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return std::nullopt;
    // The closing tag is searched only after the opening one, so an earlier stray closing tag is
    // ignored.
    const qsizetype end = text.indexOf(close, start + open.size());
    if (end < 0)
        return std::nullopt;
    QString value = text.mid(start + open.size(), end - start - open.size());
    // &amp; is replaced last, so '&amp;lt;' becomes the literal '&lt;' instead of being decoded
    // twice into '<'.
    value.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

} // namespace

std::optional<QString> serviceError(const QByteArray &senderOutput)
{
    // The ns0 prefix is matched literally, so the same element under any other prefix is not
    // found.
    return inside(senderOutput, QStringLiteral("ns0:mensagem_erro"));
}

std::optional<QString> serviceSuccess(const QByteArray &senderOutput)
{
    return inside(senderOutput, QStringLiteral("ns0:mensagem_sucesso"));
}

} // namespace corvelle::tools::testing
