#include "export/XmlText.h"

#include "platform/Cp1252.h"

namespace corvelle::exporting {

namespace {

bool outsideCp1252(QChar c)
{
    return c.unicode() > 0x7F && !platform::isCp1252(QStringView(&c, 1));
}

QString characterReference(char32_t codePoint)
{
    return QStringLiteral("&#%1;").arg(quint32(codePoint));
}

bool needsNoChange(QStringView value)
{
    for (QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c == u'&' || c == u'<' || c == u'>' || (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF || outsideCp1252(ch))
            return false;
    }
    return true;
}

} // namespace

QString xmlText(QStringView value)
{
    // The laudo's Base64 text, the bulk of every message, never holds anything to change.
    if (needsNoChange(value))
        return value.toString();
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            // A character beyond the basic plane has no Windows-1252 byte either.
            if (i + 1 < value.size() && QChar::isLowSurrogate(value[i + 1].unicode())) {
                out += characterReference(QChar::surrogateToUcs4(c, value[i + 1].unicode()));
                ++i;
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        switch (c) {
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        case u'\t': case u'\n': case u'\r': out += QChar(c); continue;
        default: break;
        }
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            continue;
        // The message file is Windows-1252: β, ≥ or α would become "?" there and change a
        // diagnosis without a word. A character reference keeps the file single-byte and
        // reaches the service as the character itself.
        if (outsideCp1252(value[i]))
            out += characterReference(c);
        else
            out += QChar(c);
    }
    return out;
}

} // namespace corvelle::exporting
