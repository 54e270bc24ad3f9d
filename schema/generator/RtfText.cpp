/*
 * rtfEscaped turns a text run into 7-bit RTF, working on its Windows-1252 bytes. talvoraRtf wraps
 * the paragraphs in a fixed header with an Arial font table, and passes each run through
 * rtfEscaped.
 */
#include "schema/generator/RtfText.h"

#include "platform/Cp1252.h"

namespace corvelle::schema {

QString rtfEscaped(QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size() + 16);
    const QByteArray bytes = platform::toCp1252(text);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Tested on the converted byte, so an ASCII brace or backslash gets a backslash prefix;
        // for example '{' becomes '\{'.
        if (b == '\\' || b == '{' || b == '}') {
            out += QLatin1Char('\\');
            out += QLatin1Char(char(b));
        } else if (b >= 0x80) {
            out += QLatin1String("\\'");
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        } else {
            out += QLatin1Char(char(b));
        }
    }
    return out;
}

QString talvoraRtf(const QStringList &paragraphs)
{
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        // Splitting on '**' makes every odd run bold. 'a **b** c' gives the runs 'a ', 'b' and '
        // c', which are emitted as 'a \b b\b0  c'.
        const QStringList runs = paragraphs[p].split(QStringLiteral("**"));
        for (qsizetype r = 0; r < runs.size(); ++r) {
            if (r > 0)
                rtf += (r % 2) ? QStringLiteral("\\b ") : QStringLiteral("\\b0 ");
            rtf += rtfEscaped(runs[r]);
        }
        if (runs.size() % 2 == 0) // an unmatched "**" leaves bold on: close it with the paragraph
            rtf += QStringLiteral("\\b0 ");
        rtf += QStringLiteral("\\par\r\n");
    }
    rtf += QStringLiteral("}\r\n");
    return rtf;
}

} // namespace corvelle::schema
