// Filling a QTextDocument from a memo: what the report's rich-text component lays out.
#include "text/RtfReader.h"
#include "text/TextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace corvelle::text;

namespace {

// Collects a block's fragments in order. Adjacent text with equal formats forms one fragment, so
// the counts below follow format changes.
QList<QTextFragment> fragments(const QTextBlock &block)
{
    QList<QTextFragment> out;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        out << it.fragment();
    return out;
}

// Options shared by the tests: an 8 pt Liberation Sans default font, plus unitsPerPoint, by which
// point lengths are expected to be multiplied (2.0 turns 36 pt into 72).
TextDocumentOptions options(qreal unitsPerPoint = 1.0)
{
    TextDocumentOptions o;
    o.defaultFont = QFont(QStringLiteral("Liberation Sans"));
    o.defaultFont.setPointSizeF(8);
    o.unitsPerPoint = unitsPerPoint;
    return o;
}

} // namespace

class TstTextDocument : public QObject {
    Q_OBJECT
private slots:
    void formattingOfRuns();
    void defaultFontWhereTheMemoSetsNone();
    void blocksKeepParagraphFormatting();
    void listTextLeadsItsParagraphAtTheIndent();
    void tableRowCellsAtTheirColumns();
    void tabStopsFromTheTextAreaEdge();
    void emptyMemoAndReuse();
};

void TstTextDocument::formattingOfRuns()
{
    const RichDocument memo = readRichText(QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl ;\\red200\\green0\\blue0;}"
        "\\pard\\f1\\fs24\\b Macroscopia:\\b0  \\i fragmento\\i0  \\ul\\strike x\\ulnone\\strike0  \\cf1 vermelho\\cf0\\par}"));
    QTextDocument doc;
    fillTextDocument(doc, memo, options());
    QCOMPARE(doc.blockCount(), 1);
    const auto frags = fragments(doc.firstBlock());
    // Seven fragments: the four formatted words and the three single spaces between them, since
    // each control word's delimiting space is consumed.
    QCOMPARE(frags.size(), 7);
    QCOMPARE(frags[0].text(), QStringLiteral("Macroscopia:"));
    QCOMPARE(frags[0].charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(frags[0].charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    // \fs24 is 12 pt, unchanged with unitsPerPoint 1.
    QCOMPARE(frags[0].charFormat().fontPointSize(), 12.0);
    QCOMPARE(frags[1].charFormat().fontWeight(), int(QFont::Normal));
    QVERIFY(frags[2].charFormat().fontItalic());
    QVERIFY(frags[4].charFormat().fontUnderline());
    QVERIFY(frags[4].charFormat().fontStrikeOut());
    // \cf1 is the table's first real color, after the empty entry at index 0.
    QCOMPARE(frags[6].charFormat().foreground().color(), QColor(200, 0, 0));
    QCOMPARE(doc.toPlainText(), QStringLiteral("Macroscopia: fragmento x vermelho"));
}

void TstTextDocument::defaultFontWhereTheMemoSetsNone()
{
    QTextDocument doc;
    // 'simples' carries no size or family of its own, while 'dez' sets only \fs20.
    fillTextDocument(doc, readRichText(QStringLiteral("{\\rtf1\\ansi simples {\\fs20 dez}\\par}")), options());
    QCOMPARE(doc.defaultFont().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(doc.defaultFont().pointSizeF(), 8.0);
    const auto frags = fragments(doc.firstBlock());
    QCOMPARE(frags.size(), 2);
    // Unset in the model stays unset in the fragment: with no FontPointSize or FontFamilies
    // property, the document's default font decides.
    QVERIFY(!frags[0].charFormat().hasProperty(QTextFormat::FontPointSize));
    QVERIFY(!frags[0].charFormat().hasProperty(QTextFormat::FontFamilies));
    QCOMPARE(frags[1].charFormat().fontPointSize(), 10.0);
    // What the layout will use: the default font fills what the fragment leaves unset.
    QFont used = frags[0].charFormat().font().resolve(doc.defaultFont());
    QCOMPARE(used.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(used.pointSizeF(), 8.0);
}

void TstTextDocument::blocksKeepParagraphFormatting()
{
    const RichDocument memo = readRichText(QStringLiteral(
        "{\\rtf1\\ansi\\pard\\qc T\\'edtulo\\par\\pard\\qj\\li720\\ri360\\fi-360\\sb240\\sa120\\sl360\\slmult1 Corpo\\par"
        "\\pard\\qr\\par\\pard A\\line B\\par}"));
    QTextDocument doc;
    // unitsPerPoint 2 doubles every length: \li720 36 pt gives 72, \ri360 18 gives 36, \fi-360 -18
    // gives -36, \sb240 12 gives 24, \sa120 6 gives 12.
    fillTextDocument(doc, memo, options(2.0));
    QCOMPARE(doc.blockCount(), 4);
    QTextBlock b = doc.firstBlock();
    QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    b = b.next();
    const QTextBlockFormat f = b.blockFormat();
    QCOMPARE(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    QCOMPARE(f.leftMargin(), 72.0);
    QCOMPARE(f.rightMargin(), 36.0);
    QCOMPARE(f.textIndent(), -36.0);
    QCOMPARE(f.topMargin(), 24.0);
    QCOMPARE(f.bottomMargin(), 12.0);
    QCOMPARE(f.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    // \sl360\slmult1 is 1.5 lines, which becomes a 150 percent proportional height; a percentage
    // is not scaled by unitsPerPoint.
    QCOMPARE(f.lineHeight(), 150.0);
    b = b.next();
    // A paragraph with no text still gets its own block, which carries its alignment.
    QCOMPARE(b.text(), QString());
    QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    b = b.next();
    QCOMPARE(b.text(), QStringLiteral("A\u2028B"));
    doc.setTextWidth(1000);
    doc.size(); // lays the document out
    // The U+2028 from \line breaks the line inside the block: one block, two lines.
    QCOMPARE(b.layout()->lineCount(), 2);
}

void TstTextDocument::listTextLeadsItsParagraphAtTheIndent()
{
    // \deftab1000 puts default stops every 50 pt, so a tab landing at 36 comes from the indent,
    // not a default stop. \li720 is 36 pt and \fi-360 is -18, so the first line starts at 18.
    const RichDocument memo = readRichText(QStringLiteral(
        "{\\rtf1\\ansi\\deftab1000{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720\\f0 Margens livres\\par}"));
    QTextDocument doc;
    fillTextDocument(doc, memo, options(1.0));
    doc.setTextWidth(800);
    doc.size(); // lays the document out
    const QTextBlock b = doc.firstBlock();
    // The marker and its tab lead the block's text, so cursor 0 is at the marker and cursor 2 at
    // the first letter after the tab.
    QCOMPARE(b.text(), QStringLiteral("\u2022\tMargens livres"));
    const QTextLine line = b.layout()->lineAt(0);
    QVERIFY(line.isValid());
    const qreal bulletX = b.layout()->position().x() + line.cursorToX(0);
    const qreal textX = b.layout()->position().x() + line.cursorToX(2);
    QVERIFY2(qAbs(bulletX - 18.0) < 0.5, qPrintable(QString::number(bulletX)));
    QVERIFY2(qAbs(textX - 36.0) < 0.5, qPrintable(QString::number(textX)));
}

void TstTextDocument::tableRowCellsAtTheirColumns()
{
    // The same row as in the model test: its cell stops at 90 and 240 pt must place 'b' (cursor 2)
    // and 'c' (cursor 4) there.
    const RichDocument memo = readRichText(QStringLiteral(
        "{\\rtf1\\ansi\\trowd\\trgaph108\\trleft-108\\cellx1692\\cellx4692\\cellx6000"
        "\\pard\\intbl a\\cell b\\cell c\\cell\\row}"));
    QTextDocument doc;
    fillTextDocument(doc, memo, options(1.0));
    doc.setTextWidth(800);
    doc.size(); // lays the document out
    const QTextBlock b = doc.firstBlock();
    QCOMPARE(b.text(), QStringLiteral("a\tb\tc"));
    const QTextLine line = b.layout()->lineAt(0);
    QVERIFY(line.isValid());
    const qreal x0 = b.layout()->position().x();
    QVERIFY2(qAbs(x0 + line.cursorToX(2) - 90.0) < 0.5, qPrintable(QString::number(x0 + line.cursorToX(2))));
    QVERIFY(qAbs(x0 + line.cursorToX(4) - 240.0) < 0.5);
}

void TstTextDocument::tabStopsFromTheTextAreaEdge()
{
    // \\tx positions count from the margin, not from the paragraph's indent.
    const RichDocument memo = readRichText(QStringLiteral(
        "{\\rtf1\\ansi\\deftab1000\\pard\\li600\\fi-200\\tx1400 a\\tab b\\par}"));
    // \li600 is 30 pt and \fi-200 is -10, so 'a' starts at 20. \tx1400 is 70 pt from the margin; a
    // stop counted from the indent would have put 'b' at 100.
    QTextDocument doc;
    fillTextDocument(doc, memo, options(1.0));
    doc.setTextWidth(800);
    doc.size(); // lays the document out
    const QTextBlock b = doc.firstBlock();
    const QTextLine line = b.layout()->lineAt(0);
    QVERIFY(line.isValid());
    const qreal x0 = b.layout()->position().x();
    QVERIFY2(qAbs(x0 + line.cursorToX(0) - 20.0) < 0.5, qPrintable(QString::number(x0 + line.cursorToX(0))));
    QVERIFY2(qAbs(x0 + line.cursorToX(2) - 70.0) < 0.5, qPrintable(QString::number(x0 + line.cursorToX(2))));
}

void TstTextDocument::emptyMemoAndReuse()
{
    QTextDocument doc;
    // Filling the same document again must replace the earlier blocks, not append to them.
    fillTextDocument(doc, readRichText(QStringLiteral("{\\rtf1 a\\par b\\par}")), options());
    QCOMPARE(doc.blockCount(), 2);
    fillTextDocument(doc, readRichText(QString()), options());
    // An empty memo leaves the single empty block every QTextDocument keeps, so blockCount is 1
    // and isEmpty holds.
    QCOMPARE(doc.blockCount(), 1);
    QVERIFY(doc.isEmpty());
}

// With QtGui linked, QTEST_MAIN brings up a QGuiApplication, which font and layout work needs.
QTEST_MAIN(TstTextDocument)
#include "tst_textdocument.moc"
