/*
 * Decides whether a memo value is RTF by skipping leading spaces, tabs and line breaks and looking
 * for "{\rtf". RTF goes to rtf::Parser, starting at that brace. Any other value is split at CR LF,
 * CR or LF, and each line becomes a paragraph with one unformatted run, after
 * rtf::repairSurrogates.
 */
#include "text/RtfReader.h"

#include "text/RtfParser.h"

namespace corvelle::text {
namespace {

RichDocument readPlainText(QStringView value)
{
    RichDocument doc;
    if (value.isEmpty())
        return doc;
    qsizetype start = 0;
    const qsizetype n = value.size();
    auto add = [&](qsizetype end) {
        Paragraph p;
        QString line = value.mid(start, end - start).toString();
        rtf::repairSurrogates(line);
        if (!line.isEmpty())
            p.runs.append(Run{line, CharFormat{}});
        doc.paragraphs.append(std::move(p));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value[i];
        if (c == u'\r' || c == u'\n') {
            add(i);
            // CR LF counts as one break, so "a\r\nb" gives two paragraphs and not an empty third
            // one between them.
            if (c == u'\r' && i + 1 < n && value[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // The text after the last break always makes a paragraph, so "a\n" gives "a" and an empty
    // paragraph with no runs.
    add(n);
    return doc;
}

QStringView withoutLeadingBlanks(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() && (value[i] == u' ' || value[i] == u'\t' || value[i] == u'\r' || value[i] == u'\n'))
        ++i;
    return value.sliced(i);
}

} // namespace

bool isRtf(QStringView value)
{
    return withoutLeadingBlanks(value).startsWith(u"{\\rtf");
}

RichDocument readRichText(QStringView value)
{
    // Plain text keeps its leading blanks; only RTF is read from the brace on.
    if (!isRtf(value))
        return readPlainText(value);
    return rtf::Parser(withoutLeadingBlanks(value)).run();
}

} // namespace corvelle::text
