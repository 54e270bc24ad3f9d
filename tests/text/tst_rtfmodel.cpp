// The document model: what the report's rich-text component will lay out.
#include "text/RtfReader.h"

#include <QTest>

using namespace corvelle::text;

namespace {

// The prolog each read() body is appended to: \deff0 makes Arial the default font, f2 is a Symbol
// font with \fcharset2, and the color table's leading ';' leaves index 0 as the automatic color,
// so \cf1 is red, \cf2 blue and \highlight3 yellow. It sets no \deftab.
const QString kHeader = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
    "\\viewkind4\\uc1");

// Wraps body in the header and closes the outer group with the final '}', so a body must keep its
// own groups balanced and must not close the \rtf1 group itself.
RichDocument read(const QString &body)
{
    return readRichText(kHeader + body + u'}');
}

} // namespace

class TstRtfModel : public QObject {
    Q_OBJECT
private slots:
    void runsKeepCharacterFormatting();
    void groupsScopeFormattingAndPlainResets();
    void sizeAndFontUnsetWhenTheMemoSetsNone();
    void paragraphFormatting();
    void alignment_data();
    void alignment();
    void lineSpacing_data();
    void lineSpacing();
    void paragraphPropertiesAtTheParagraphMark();
    void listParagraphs();
    void tableRows();
    void skippedContentChangesNothing();
    void lineBreakAndTabInRuns();
    void symbolFontTextUsesTheDefaultFamily();
    void defaultTab();
    void plainValue();
};

// Runs split only where the character format changes, and the space ending a control word is
// consumed: '\b negrito\b0  ' gives 'negrito' then ' ', and ' x' after \highlight0 is one run
// because nothing changes between the space and the x. That yields the 19 runs listed below.
void TstRtfModel::runsKeepCharacterFormatting()
{
    const RichDocument doc = read(QStringLiteral(
        "\\pard\\f1\\fs20 Normal \\b negrito\\b0  \\i it\\'e1lico\\i0  \\ul sub\\ulnone  \\strike riscado\\strike0  "
        "\\cf1 vermelho\\cf0  \\cf2\\fs24 azul\\cf0\\fs20  \\highlight3 marcado\\highlight0  x\\super 2\\nosupersub  H\\sub 2\\nosupersub O\\par"));
    QCOMPARE(doc.paragraphs.size(), 1);
    const QList<Run> &runs = doc.paragraphs[0].runs;
    QStringList texts;
    for (const Run &r : runs)
        texts << r.text;
    QCOMPARE(texts, (QStringList{"Normal ", "negrito", " ", QStringLiteral("itálico"), " ", "sub", " ", "riscado", " ",
                                 "vermelho", " ", "azul", " ", "marcado", " x", "2", " H", "2", "O"}));
    for (const Run &r : runs) {
        QCOMPARE(r.format.fontFamily, QStringLiteral("Times New Roman"));
        // \fs counts half-points: \fs20 is 10 pt and \fs24 is 12 pt. The \fs20 written after
        // 'azul' restores 10 for every later run.
        QCOMPARE(r.format.pointSize, r.text == u"azul" ? 12.0 : 10.0);
    }
    QVERIFY(runs[1].format.bold && !runs[0].format.bold && !runs[2].format.bold);
    QVERIFY(runs[3].format.italic && !runs[3].format.bold);
    QVERIFY(runs[5].format.underline && !runs[6].format.underline);
    QVERIFY(runs[7].format.strike);
    // Index 9 is 'vermelho' under \cf1. \cf0 selects the automatic color, which the model keeps as
    // no color (nullopt) rather than a concrete one.
    QCOMPARE(runs[9].format.color, std::optional<QColor>(QColor(255, 0, 0)));
    QCOMPARE(runs[10].format.color, std::nullopt);
    QCOMPARE(runs[11].format.color, std::optional<QColor>(QColor(0, 0, 255)));
    QCOMPARE(runs[13].format.background, std::optional<QColor>(QColor(255, 255, 0)));
    // Index 15 is the '2' after \super and index 17 the '2' after \sub; \nosupersub returns 'O' to
    // normal.
    QCOMPARE(runs[15].format.verticalAlignment, VerticalAlignment::Superscript);
    QCOMPARE(runs[17].format.verticalAlignment, VerticalAlignment::Subscript);
    QCOMPARE(runs[18].format.verticalAlignment, VerticalAlignment::Normal);
}

void TstRtfModel::groupsScopeFormattingAndPlainResets()
{
    const RichDocument doc = read(QStringLiteral(
        "\\pard\\f1\\fs28\\i a{\\b\\f0 b}c\\plain d\\par"));
    const QList<Run> &runs = doc.paragraphs[0].runs;
    QCOMPARE(runs.size(), 4);
    QVERIFY(runs[1].format.bold && runs[1].format.italic);
    QCOMPARE(runs[1].format.fontFamily, QStringLiteral("Arial"));
    // 'a' and 'c' share one format because the group's \b and \f0 end at its '}'. \fs28 gives 14
    // pt.
    QCOMPARE(runs[0].format, runs[2].format);
    QCOMPARE(runs[2].format.pointSize, 14.0);
    // \plain: the default font of the table, no size of its own, nothing on.
    QCOMPARE(runs[3].format.fontFamily, QStringLiteral("Arial"));
    QCOMPARE(runs[3].format.pointSize, 0.0);
    QVERIFY(!runs[3].format.italic);
}

void TstRtfModel::sizeAndFontUnsetWhenTheMemoSetsNone()
{
    // No header at all: with no font table, \deff or \fs, the run's format must equal a
    // default-constructed CharFormat, leaving family and size unset.
    const RichDocument doc = readRichText(QStringLiteral("{\\rtf1\\ansi Texto\\par}"));
    QCOMPARE(doc.paragraphs.size(), 1);
    QCOMPARE(doc.paragraphs[0].runs.size(), 1);
    QCOMPARE(doc.paragraphs[0].runs[0].format, CharFormat{});
}

void TstRtfModel::paragraphFormatting()
{
    // Lengths are in twips and come out in points, divided by 20: \li360 is 18, \ri720 36, \fi-180
    // -9, \sb120 6, \sa240 12.
    const RichDocument doc = read(QStringLiteral(
        "\\pard\\qj\\li360\\ri720\\fi-180\\sb120\\sa240\\tx1440\\tx720 Corpo\\par"));
    const ParagraphFormat &f = doc.paragraphs[0].format;
    QCOMPARE(f.alignment, Alignment::Justify);
    QCOMPARE(f.leftIndent, 18.0);
    QCOMPARE(f.rightIndent, 36.0);
    QCOMPARE(f.firstLineIndent, -9.0);
    QCOMPARE(f.spaceBefore, 6.0);
    QCOMPARE(f.spaceAfter, 12.0);
    // The stops come out sorted ascending, even though \tx1440 (72 pt) was written before \tx720
    // (36 pt).
    QCOMPARE(f.tabStops, (QList<double>{36.0, 72.0}));
}

void TstRtfModel::alignment_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<Alignment>("alignment");
    // An empty word leaves the paragraph at the default, Left.
    QTest::newRow("default") << QString() << Alignment::Left;
    QTest::newRow("ql") << QStringLiteral("\\ql") << Alignment::Left;
    QTest::newRow("qc") << QStringLiteral("\\qc") << Alignment::Center;
    QTest::newRow("qr") << QStringLiteral("\\qr") << Alignment::Right;
    QTest::newRow("qj") << QStringLiteral("\\qj") << Alignment::Justify;
}

void TstRtfModel::alignment()
{
    QFETCH(QString, word);
    QFETCH(Alignment, alignment);
    // The second \pard resets paragraph properties, so the following paragraph is Left whatever
    // alignment the first one used.
    const RichDocument doc = read(QStringLiteral("\\pard") + word + QStringLiteral(" T\\'edtulo\\par\\pard Corpo\\par"));
    QCOMPARE(doc.paragraphs.size(), 2);
    QCOMPARE(doc.paragraphs[0].format.alignment, alignment);
    QCOMPARE(doc.paragraphs[1].format.alignment, Alignment::Left);
}

void TstRtfModel::lineSpacing_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<LineSpacingRule>("rule");
    QTest::addColumn<double>("value");
    QTest::newRow("single") << QString() << LineSpacingRule::Single << 0.0;
    // With \slmult1, \sl is a multiple of single spacing in 240ths: 360/240 gives 1.5. With
    // \slmult0 it is a length in twips, 300 giving 15 pt; a positive value means at least, a
    // negative one exactly.
    QTest::newRow("one and a half") << QStringLiteral("\\sl360\\slmult1") << LineSpacingRule::Multiple << 1.5;
    QTest::newRow("at least") << QStringLiteral("\\sl300\\slmult0") << LineSpacingRule::AtLeast << 15.0;
    QTest::newRow("exactly") << QStringLiteral("\\sl-300\\slmult0") << LineSpacingRule::Exactly << 15.0;
}

void TstRtfModel::lineSpacing()
{
    QFETCH(QString, words);
    QFETCH(LineSpacingRule, rule);
    QFETCH(double, value);
    const RichDocument doc = read(QStringLiteral("\\pard") + words + QStringLiteral(" a\\par"));
    QCOMPARE(doc.paragraphs[0].format.lineSpacingRule, rule);
    QCOMPARE(doc.paragraphs[0].format.lineSpacing, value);
}

void TstRtfModel::paragraphPropertiesAtTheParagraphMark()
{
    // A paragraph has the properties in force at its mark; group-scoped ones end with the group.
    const RichDocument doc = read(QStringLiteral("{\\pard\\qc T\\'edtulo\\par}Corpo\\par{\\qr x}\\par"));
    QCOMPARE(doc.paragraphs.size(), 3);
    QCOMPARE(doc.paragraphs[0].format.alignment, Alignment::Center);
    QCOMPARE(doc.paragraphs[1].format.alignment, Alignment::Left);
    // '{\qr x}' closes its group before \par, so the third paragraph's mark sees Left again.
    QCOMPARE(doc.paragraphs[2].format.alignment, Alignment::Left);
}

void TstRtfModel::listParagraphs()
{
    // Each \pntext group holds the marker text for its own paragraph, while the \*\pn group
    // describes the list. \li720 and \fi-720 give 36 and -36 pt.
    const RichDocument doc = read(QStringLiteral(
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720\\f0\\fs20 Um\\par"
        "{\\pntext\\f2\\'B7\\tab}Dois\\par "
        "Tr\\'eas\\par"
        "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}\\fi-360\\li360 Quatro\\par"
        "\\pard Cinco\\par"));
    QCOMPARE(doc.paragraphs.size(), 5);
    // The Symbol-font marker is expected as U+2022 alone. The \tab after it belongs neither to
    // listText nor to the runs, since text() is just 'Um'.
    QCOMPARE(doc.paragraphs[0].listText, QStringLiteral("\u2022"));
    QCOMPARE(doc.paragraphs[0].text(), QStringLiteral("Um"));
    QCOMPARE(doc.paragraphs[0].format.leftIndent, 36.0);
    QCOMPARE(doc.paragraphs[0].format.firstLineIndent, -36.0);
    QCOMPARE(doc.paragraphs[1].listText, QStringLiteral("\u2022"));
    // No \pntext of its own, but still in the bulleted list until \pard.
    QCOMPARE(doc.paragraphs[2].listText, QStringLiteral("\u2022"));
    // The numbered list's marker is taken as written in its own \pntext, '1.'.
    QCOMPARE(doc.paragraphs[3].listText, QStringLiteral("1."));
    // \pard ends list membership, so 'Cinco' has no marker.
    QCOMPARE(doc.paragraphs[4].listText, QString());
    // The list text's own font does not leak into the paragraph.
    QCOMPARE(doc.paragraphs[1].runs[0].format.fontFamily, QStringLiteral("Arial"));
}

void TstRtfModel::tableRows()
{
    // A table row: each \cellx gives a cell's right edge in twips and \trleft gives the row's left
    // edge. The three cells of one \row become one paragraph, joined by tabs.
    const RichDocument doc = read(QStringLiteral(
        "\\trowd\\trgaph108\\trleft-108\\cellx1692\\cellx4692\\cellx6000"
        "\\pard\\intbl\\b Pe\\'e7a\\cell Diagn\\'f3stico\\cell Margem\\cell\\b0\\row"
        "\\pard Depois\\par"));
    QCOMPARE(doc.paragraphs.size(), 2);
    const Paragraph &row = doc.paragraphs[0];
    QVERIFY(row.tableRow);
    QCOMPARE(row.text(), QStringLiteral("Peça\tDiagnóstico\tMargem"));
    // Stops sit at the first two cell edges, measured from \trleft: (1692+108)/20 = 90 and
    // (4692+108)/20 = 240. The third edge, 6000, adds no stop.
    QCOMPARE(row.format.tabStops, (QList<double>{90.0, 240.0}));
    QVERIFY(!doc.paragraphs[1].tableRow);
}

void TstRtfModel::skippedContentChangesNothing()
{
    // Skipped destinations must leave no trace. The \par inside \listtable and inside \pict would
    // otherwise add paragraphs, and their \pard, \plain, \b, \cf1 and \qr would change the state
    // that 'Dois' inherits.
    const RichDocument doc = read(QStringLiteral(
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'B7}}\\qc\\f0 Um\\par "
        "{\\*\\listtable{\\list\\pard\\plain\\b\\cf1\\par x}}{\\pict\\pard\\qr\\b 0102\\par}"
        "{\\*\\unknown{\\pn\\pnlvlblt}\\pard}Dois\\par"));
    QCOMPARE(doc.paragraphs.size(), 2);
    const Paragraph &p = doc.paragraphs[1];
    QCOMPARE(p.text(), QStringLiteral("Dois"));
    // No \pard occurs outside the skipped groups, so 'Dois' is still in the bulleted list and
    // still centered.
    QCOMPARE(p.listText, QStringLiteral("\u2022"));
    QCOMPARE(p.format.alignment, Alignment::Center);
    // 'Dois' keeps the same character format as 'Um': \f0 is still in force, and none of the
    // skipped \b or \cf1 has applied.
    QCOMPARE(p.runs[0].format, doc.paragraphs[0].runs[0].format);
}

void TstRtfModel::lineBreakAndTabInRuns()
{
    // \line becomes U+2028, a separator inside the run, so the paragraph stays one. \tab becomes a
    // tab character.
    const RichDocument doc = read(QStringLiteral("\\pard A\\line B\\tab C\\par"));
    QCOMPARE(doc.paragraphs.size(), 1);
    QCOMPARE(doc.paragraphs[0].text(), QStringLiteral("A\u2028B\tC"));
}

void TstRtfModel::symbolFontTextUsesTheDefaultFamily()
{
    // In '10 {\f2 m}m', the first m is in the Symbol font (f2) and the second is back in Times New
    // Roman, giving three runs.
    const RichDocument doc = read(QStringLiteral("\\pard\\f1 10 {\\f2 m}m\\par"));
    const QList<Run> &runs = doc.paragraphs[0].runs;
    QCOMPARE(runs.size(), 3);
    // The Symbol character is expected as U+00B5 with an empty family, so it is drawn in the
    // default family rather than in the Symbol font.
    QCOMPARE(runs[1].text, QStringLiteral("\u00B5"));
    QCOMPARE(runs[1].format.fontFamily, QString());
}

void TstRtfModel::defaultTab()
{
    // The header sets no \deftab, which gives 36 pt. \deftab1134 is 1134/20 = 56.7 pt.
    QCOMPARE(read(QStringLiteral("x")).defaultTabWidth, 36.0);
    QCOMPARE(readRichText(QStringLiteral("{\\rtf1\\deftab1134 x}")).defaultTabWidth, 56.7);
}

void TstRtfModel::plainValue()
{
    // A value with no RTF markup is read as plain text, one paragraph per CR LF line. Here two
    // separators give three paragraphs, the middle one with no runs.
    const RichDocument doc = readRichText(QStringLiteral("linha 1\r\n\r\nlinha 3"));
    QCOMPARE(doc.paragraphs.size(), 3);
    QCOMPARE(doc.paragraphs[0].text(), QStringLiteral("linha 1"));
    QVERIFY(doc.paragraphs[1].runs.isEmpty());
    QCOMPARE(doc.paragraphs[2].runs[0].format, CharFormat{});
    // An empty value gives no paragraphs at all, not one empty paragraph.
    QVERIFY(readRichText(QString()).paragraphs.isEmpty());
}

// These tests lay nothing out, so the QCoreApplication that QTEST_GUILESS_MAIN creates is enough.
QTEST_GUILESS_MAIN(TstRtfModel)
#include "tst_rtfmodel.moc"
