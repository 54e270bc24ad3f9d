#include "text/PlainText.h"

#include "text/RtfReader.h"

namespace corvelle::text {

// Talvora took the plain text of a memo from a hidden rich-edit control: the value was loaded
// into it and its window text read back. That text is what the laboratory has been sending,
// so this reduction keeps its shape:
// - A rich-edit document always ends in a paragraph mark that is not part of its text, and
//   loading RTF merges the memo's final \par into it. So "a\par b\par" gives "a" CR LF "b",
//   with no line break at the end; only a memo whose last paragraph is empty ("a\par\par")
//   ends in CR LF. Plain-text values keep their line breaks as they are (as CR LF).
// - Paragraphs are separated by CR LF (the control's window text converts its CR marks).
// - Bullets and list numbers are paragraph formatting in the control, not text: left out.
// - Table cells: the control of that generation keeps a row as one paragraph with the cells
//   separated by tabs.
// Where the control's text would carry characters that have no place in a message, the
// reduction says what the reader sees instead:
// - A line break inside a paragraph (\line) becomes CR LF; the control's vertical tab is
//   not a character an XML message may hold.
// - The optional hyphen (\-) is invisible unless a line breaks there: left out. The
//   non-breaking hyphen (\_) is a hyphen, the en, em and quarter-em spaces are spaces, as
//   the result message is Windows-1252, which has none of them.
QString toPlainText(const RichDocument &document)
{
    QString out;
    bool first = true;
    for (const Paragraph &paragraph : document.paragraphs) {
        if (!first)
            out += QStringLiteral("\r\n");
        first = false;
        for (const Run &run : paragraph.runs) {
            for (const QChar c : run.text) {
                switch (c.unicode()) {
                case 0x2028: out += QStringLiteral("\r\n"); break;
                case 0x00AD: break;
                case 0x2011: out += u'-'; break;
                case 0x2002: case 0x2003: case 0x2005: out += u' '; break;
                default: out += c; break;
                }
            }
        }
    }
    return out;
}

QString TextoPlano(const QString &rtfOrPlain)
{
    return toPlainText(readRichText(rtfOrPlain));
}

} // namespace corvelle::text
