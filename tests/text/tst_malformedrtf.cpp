// Damaged memos: whatever the database holds, reading it ends, quickly, with the text that
// could be read.
#include "text/PlainText.h"
#include "text/RtfReader.h"

#include <QRandomGenerator>
#include <QTest>

using corvelle::text::TextoPlano;

class TstMalformedRtf : public QObject {
    Q_OBJECT
private slots:
    void damaged_data();
    void damaged();
    void damagedListText_data();
    void damagedListText();
    void deepNesting();
    void deepNestingKeepsFormattingOfOuterText();
    void hugeInputWithManyGroups();
    void randomBytes();
    void mutatedMemos();
};

// Each row pairs damaged RTF with the plain text that must still come out of it.
void TstMalformedRtf::damaged_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("plain");

    QTest::newRow("truncated in text") << QStringLiteral("{\\rtf1\\ansi Fragmento de te") << QStringLiteral("Fragmento de te");
    QTest::newRow("truncated in a group") << QStringLiteral("{\\rtf1 {\\b abc\\par def") << QStringLiteral("abc\r\ndef");
    QTest::newRow("truncated control word") << QStringLiteral("{\\rtf1 abc\\pa") << QStringLiteral("abc");
    QTest::newRow("truncated parameter") << QStringLiteral("{\\rtf1 abc\\fs-2") << QStringLiteral("abc");
    QTest::newRow("truncated hex escape") << QStringLiteral("{\\rtf1 abc\\'e") << QStringLiteral("abc");
    QTest::newRow("quote at the end") << QStringLiteral("{\\rtf1 abc\\'") << QStringLiteral("abc");
    QTest::newRow("backslash at the end") << QStringLiteral("{\\rtf1 abc\\") << QStringLiteral("abc");
    // The font table is not text, so cutting the file inside it leaves nothing to show.
    QTest::newRow("truncated font table") << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Ari") << QString();
    QTest::newRow("truncated picture") << QStringLiteral("{\\rtf1 a{\\pict 0102") << QStringLiteral("a");
    QTest::newRow("only the header") << QStringLiteral("{\\rtf") << QString();
    QTest::newRow("empty document") << QStringLiteral("{\\rtf1}") << QString();
    // The document ends at the brace that closes the opening one, so "abc" is kept and " def"
    // after it is not.
    QTest::newRow("text after the document ignored") << QStringLiteral("{\\rtf1 abc}}} def") << QStringLiteral("abc");
    // Here the second brace already closes the document, so " b" falls outside it and only "a" is
    // read.
    QTest::newRow("stray close ends the document") << QStringLiteral("{\\rtf1 {\\b a}} b}") << QStringLiteral("a");
    // A \' followed by non-hex letters yields no character, and the letters that follow are read
    // as plain text.
    QTest::newRow("invalid hex escape") << QStringLiteral("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb");
    // Out-of-range parameters must not disturb the text. "abc " is kept, the space after each
    // parameter only ends it, and the final \par adds no break, which gives "abc de".
    QTest::newRow("huge parameters clamped")
        << QStringLiteral("{\\rtf1\\fs99999999999999999999 abc \\li-99999999999999999999999 d\\sl99999999999999\\fi-2147483649 e\\par}")
        << QStringLiteral("abc de");
    QTest::newRow("huge unicode dropped with its fallback")
        << QStringLiteral("{\\rtf1 a\\u99999999999 xb\\u-99999 yc}") << QStringLiteral("abc");
    QTest::newRow("unicode zero dropped") << QStringLiteral("{\\rtf1 a\\u0 xb}") << QStringLiteral("ab");
    // The fallback count is clamped to 16 here: after é, the letters a through p are skipped and
    // q–z remain.
    QTest::newRow("huge uc clamped")
        << QStringLiteral("{\\rtf1\\uc999999999 \\u233 abcdefghijklmnopqrstuvwxyz}")
        << QStringLiteral("\u00E9qrstuvwxyz");
    QTest::newRow("fallback cut by a group") << QStringLiteral("{\\rtf1\\uc4 \\u233 a{}bcd}") << QStringLiteral("\u00E9bcd");
    QTest::newRow("lone surrogate replaced") << QStringLiteral("{\\rtf1 \\u-10179?x\\u-8704?}") << QStringLiteral("\uFFFDx\uFFFD");
    // A byte count past the end swallows the rest of the input as binary, so the reader stops with
    // "abc".
    QTest::newRow("binary count past the end") << QStringLiteral("{\\rtf1 abc{\\bin999999999 xyz}}") << QStringLiteral("abc");
    // A negative count reads no binary bytes; the space only ends the parameter, and 'b' stays
    // text.
    QTest::newRow("negative binary count") << QStringLiteral("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    // \bin4 takes the four characters "}}{}" as data, so they never close a group. 'b' is still
    // inside the picture and skipped, and "c" comes after its real closing brace.
    QTest::newRow("binary data may hold braces") << QStringLiteral("{\\rtf1 a{\\pict\\bin4 }}{}b}c}") << QStringLiteral("ac");
    // An overlong control word is dropped together with its numeric parameter and delimiter, so
    // only "ab" remains.
    QTest::newRow("overlong control word")
        << QStringLiteral("{\\rtf1 a\\") + QString(200, u'q') + QStringLiteral("123 b}") << QStringLiteral("ab");
    QTest::newRow("overlong parameter")
        << QStringLiteral("{\\rtf1 a\\b") + QString(200, u'9') + QStringLiteral(" b}") << QStringLiteral("ab");
    // NULs and other control characters, whether raw or written as \' escapes, never reach the
    // text.
    QTest::newRow("control characters dropped")
        << QStringLiteral("{\\rtf1 a\\'00b\\'07c") + QChar(0) + QChar(1) + QStringLiteral("d}") << QStringLiteral("abcd");
    QTest::newRow("control characters by unicode escape dropped")
        << QStringLiteral("{\\rtf1 a\\u13?b\\u10?c\\u9?d}") << QStringLiteral("abc\td");
    // \* that is not followed by a control word is ignored. A control symbol takes no delimiter,
    // so the space before 'b' is text.
    QTest::newRow("star without destination") << QStringLiteral("{\\rtf1 a\\* b}") << QStringLiteral("a b");
    QTest::newRow("unknown starred destination skipped") << QStringLiteral("{\\rtf1 a{\\*\\xyz hidden}b}") << QStringLiteral("ab");
    // \row ends a paragraph even with no cells. Cells are separated by tabs with none after the
    // last, so "b\cell\cell\row" gives "b" and one tab.
    QTest::newRow("row without cells") << QStringLiteral("{\\rtf1 a\\row b\\cell\\cell\\row}") << QStringLiteral("a\r\nb\t");
    // Colour and font numbers past their tables, or negative, are ignored without losing text.
    QTest::newRow("colour and font beyond the tables")
        << QStringLiteral("{\\rtf1{\\colortbl;}\\cf99\\cb-3\\highlight7\\f42 a\\f-1 b}") << QStringLiteral("ab");
    // List-number text with no paragraph after it produces no output.
    QTest::newRow("list text without paragraph") << QStringLiteral("{\\rtf1{\\pntext 1.\\tab}") << QString();
    // Characters beyond Latin-1 written directly in the file are kept as they are.
    QTest::newRow("non-Latin-1 raw characters kept") << QStringLiteral("{\\rtf1 \u20AC\u2014}") << QStringLiteral("\u20AC\u2014");
}

void TstMalformedRtf::damaged()
{
    QFETCH(QString, rtf);
    QFETCH(QString, plain);
    QCOMPARE(TextoPlano(rtf), plain);
}

void TstMalformedRtf::damagedListText_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("listText");
    QTest::newRow("lone surrogate in the list text")
        << QStringLiteral("{\\rtf1{\\pntext \\u-10179?\\tab}a\\par}") << QStringLiteral("\uFFFD");
    QTest::newRow("lone surrogate in the bullet of the list formatting")
        << QStringLiteral("{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb \\u-8704?}}a\\par}") << QStringLiteral("\uFFFD");
}

// The bullet is text the report draws: like the runs, it never holds half a UTF-16 pair.
void TstMalformedRtf::damagedListText()
{
    QFETCH(QString, rtf);
    QFETCH(QString, listText);
    // readRichText exposes paragraphs and their list text, which TextoPlano does not show.
    const auto doc = corvelle::text::readRichText(rtf);
    QCOMPARE(doc.paragraphs.size(), 1);
    QCOMPARE(doc.paragraphs[0].listText, listText);
    QCOMPARE(doc.paragraphs[0].text(), QStringLiteral("a"));
}

// 200000 nested groups must neither exhaust the reader nor lose the text on either side.
void TstMalformedRtf::deepNesting()
{
    const int depth = 200000;
    const QString rtf = QStringLiteral("{\\rtf1 ") + QString(depth, u'{') + QStringLiteral("x")
        + QString(depth, u'}') + QStringLiteral("y}");
    QCOMPARE(TextoPlano(rtf), QStringLiteral("xy"));
}

void TstMalformedRtf::deepNestingKeepsFormattingOfOuterText()
{
    // Beyond the depth limit groups share the state of the deepest one kept; once they close,
    // the outer text has its own formatting back.
    const QString rtf = QStringLiteral("{\\rtf1 a") + QString(1000, u'{') + QStringLiteral("\\b x")
        + QString(1000, u'}') + QStringLiteral("b}");
    const auto doc = corvelle::text::readRichText(rtf);
    QCOMPARE(doc.paragraphs.size(), 1);
    const auto &runs = doc.paragraphs[0].runs;
    // Expected runs: "a" plain, "x" bold inside the deep groups, and "b" plain again.
    QCOMPARE(runs.size(), 3);
    QVERIFY(!runs[0].format.bold);
    QVERIFY(runs[1].format.bold);
    QCOMPARE(runs[2].text, QStringLiteral("b"));
    QVERIFY(!runs[2].format.bold);
}

void TstMalformedRtf::hugeInputWithManyGroups()
{
    // Many small formatted runs and paragraphs: linear work, nothing quadratic.
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}");
    for (int i = 0; i < 100000; ++i)
        rtf += QStringLiteral("{\\b x}\\i y\\i0 \\par ");
    rtf += u'}';
    const auto doc = corvelle::text::readRichText(rtf);
    // Each \par closes one paragraph, and the empty tail after the last \par adds none.
    QCOMPARE(doc.paragraphs.size(), 100000);
    // The last paragraph has a bold "x" run and an italic "y" run; the space after \i0 is only a
    // delimiter.
    QCOMPARE(doc.paragraphs.last().runs.size(), 2);
}

void TstMalformedRtf::randomBytes()
{
    // A fixed seed makes every run of the test read the same inputs.
    QRandomGenerator rng(20190612);
    for (int round = 0; round < 200; ++round) {
        QString rtf = QStringLiteral("{\\rtf1 ");
        const int length = int(rng.bounded(4000));
        for (int i = 0; i < length; ++i)
            rtf += QChar(char16_t(rng.bounded(256)));
        const QString plain = TextoPlano(rtf);
        // The check is loose: reading must end, and the result must stay within twice the input's
        // length.
        QVERIFY(plain.size() <= rtf.size() * 2);
    }
}

void TstMalformedRtf::mutatedMemos()
{
    // Real memos with random cuts and flips, biased to RTF syntax.
    const QString base = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\b\\f0\\fs20 Macroscopia:\\b0  Fragmento\\par"
        "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}\\fi-720\\li720 Item \\u231?\\par"
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row{\\pict\\bin3 {{{}\\cf1 fim\\par}");
    // The characters used for edits are mostly RTF syntax, so most mutations hit braces, escapes
    // and parameters.
    const QString alphabet = QStringLiteral("{}\\'*0123456789abcdefu- ;");
    QRandomGenerator rng(42);
    for (int round = 0; round < 2000; ++round) {
        QString rtf = base;
        const int edits = 1 + int(rng.bounded(8));
        // The loop stops early if deletions have emptied the text, since bounded(0) would be
        // invalid.
        for (int e = 0; e < edits && !rtf.isEmpty(); ++e) {
            const int at = int(rng.bounded(rtf.size()));
            switch (rng.bounded(3)) {
            // Removes up to 19 characters; QString::remove cuts the count at the end of the
            // string.
            case 0: rtf.remove(at, int(rng.bounded(20))); break;
            case 1: rtf.insert(at, alphabet[int(rng.bounded(alphabet.size()))]); break;
            default: rtf[at] = alphabet[int(rng.bounded(alphabet.size()))]; break;
            }
        }
        // Whatever survives, a run is never empty and never holds CR or LF, because line breaks
        // only separate paragraphs.
        const auto doc = corvelle::text::readRichText(rtf);
        for (const auto &p : doc.paragraphs)
            for (const auto &run : p.runs) {
                QVERIFY(!run.text.isEmpty());
                QVERIFY(!run.text.contains(u'\r') && !run.text.contains(u'\n'));
            }
    }
}

QTEST_GUILESS_MAIN(TstMalformedRtf)
#include "tst_malformedrtf.moc"
