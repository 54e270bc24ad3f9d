// libFuzzer target for the RTF reader. Built and run by scripts/fuzz-rtf only (clang with
// sanitizers), never by the normal build.
//
// The input bytes are a memo column as the database holds it (Windows-1252). Each input is
// read as it is and, when it is not RTF, once more behind an RTF header, so that any byte
// string exercises the parser. Besides the sanitizers' findings, the model's promises are
// checked: runs are never empty and never hold CR or LF, text and list text have no unpaired
// surrogates, and the plain text is the paragraphs' text joined by CR LF.
#include "platform/Cp1252.h"
#include "text/PlainText.h"
#include "text/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corvelle::text;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool validUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

void exercise(const QString &value)
{
    const RichDocument doc = readRichText(value);
    qsizetype expected = 0;
    for (const Paragraph &p : doc.paragraphs) {
        for (const Run &run : p.runs) {
            check(!run.text.isEmpty());
            check(!run.text.contains(u'\r') && !run.text.contains(u'\n'));
            check(validUtf16(run.text));
            check(run.format.pointSize >= 0 && run.format.pointSize <= 1638);
        }
        check(validUtf16(p.listText));
        check(std::abs(p.format.leftIndent) <= 1584 && std::abs(p.format.firstLineIndent) <= 1584);
        check(p.format.tabStops.size() <= 64);
        expected += p.text().size();
    }
    const QString plain = toPlainText(doc);
    check(plain == TextoPlano(value));
    // Each paragraph adds at most its own text, a CR LF per line break and one separator.
    check(plain.size() <= 2 * expected + 2 * doc.paragraphs.size());
    // Reading the plain text back as a plain value gives the same plain text.
    if (!isRtf(plain))
        check(TextoPlano(plain) == plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString value = corvelle::platform::fromCp1252(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    exercise(value);
    if (!isRtf(value))
        exercise(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0 ") + value);
    return 0;
}
