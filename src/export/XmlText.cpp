#include "export/XmlText.h"

namespace corvelle::exporting {

namespace {

bool needsNoChange(QStringView value)
{
    for (QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c == u'&' || c == u'<' || c == u'>' || (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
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
            if (i + 1 < value.size() && QChar::isLowSurrogate(value[i + 1].unicode())) {
                out += value[i];
                out += value[++i];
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
        out += QChar(c);
    }
    return out;
}

} // namespace corvelle::exporting
