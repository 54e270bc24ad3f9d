#include "reports/engine/RichText.h"

#include "platform/Cp1252.h"

#include <QTextDocument>

namespace corvelle::reports::engine {

namespace {
// Destinations whose content is not text to show.
bool skippedDestination(const QString &word)
{
    static const QStringList skipped = {QStringLiteral("fonttbl"), QStringLiteral("colortbl"),
                                        QStringLiteral("stylesheet"), QStringLiteral("info"),
                                        QStringLiteral("pict"), QStringLiteral("object"),
                                        QStringLiteral("header"), QStringLiteral("footer")};
    return skipped.contains(word);
}
} // namespace

QString rtfToPlainText(const QString &text)
{
    if (!text.startsWith(QLatin1String("{\\rtf")))
        return text;
    QString out;
    int depth = 0;
    int skipDepth = -1; // the depth of a group being skipped, -1 when none
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{')) {
            ++depth;
            if (i + 2 < text.size() && text[i + 1] == QLatin1Char('\\') && text[i + 2] == QLatin1Char('*') && skipDepth < 0)
                skipDepth = depth;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (skipDepth == depth)
                skipDepth = -1;
            --depth;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (c != QLatin1Char('\\')) {
            if (skipDepth < 0)
                out += c;
            continue;
        }
        // A control word, symbol or escaped character.
        if (i + 1 >= text.size())
            break;
        const QChar n = text[i + 1];
        if (n == QLatin1Char('\\') || n == QLatin1Char('{') || n == QLatin1Char('}')) {
            if (skipDepth < 0)
                out += n;
            ++i;
            continue;
        }
        if (n == QLatin1Char('\'') && i + 3 < text.size()) {
            bool ok = false;
            const int byte = text.mid(i + 2, 2).toInt(&ok, 16);
            if (ok && skipDepth < 0)
                out += platform::fromCp1252(QByteArray(1, char(byte)));
            i += 3;
            continue;
        }
        if (!n.isLetter()) { // a control symbol such as \~ or \-
            if (skipDepth < 0 && n == QLatin1Char('~'))
                out += QChar(0xA0);
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < text.size() && text[j].isLetter())
            ++j;
        const QString word = text.mid(i + 1, j - i - 1);
        while (j < text.size() && (text[j].isDigit() || text[j] == QLatin1Char('-')))
            ++j;
        if (j < text.size() && text[j] == QLatin1Char(' '))
            ++j;
        i = j - 1;
        if (skipDepth < 0 && skippedDestination(word))
            skipDepth = depth;
        if (skipDepth >= 0)
            continue;
        if (word == QLatin1String("par") || word == QLatin1String("line"))
            out += QLatin1Char('\n');
        else if (word == QLatin1String("tab"))
            out += QLatin1Char('\t');
    }
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

std::shared_ptr<QTextDocument> plainTextDocument(const QString &text, const QFont &defaultFont)
{
    auto doc = std::make_shared<QTextDocument>();
    doc->setDefaultFont(defaultFont);
    doc->setPlainText(rtfToPlainText(text));
    return doc;
}

} // namespace corvelle::reports::engine
