// Plain text of stored memos, as the result message and the layout rules read it.
#include "text/PlainText.h"
#include "text/RtfReader.h"

#include <QTest>

using corvelle::text::TextoPlano;

namespace {

// Separator between paragraphs in the plain text.
const QString crlf = QStringLiteral("\r\n");

// The header every memo saved by the editor starts with.
QString memo(const QString &body)
{
    // Wraps a body in the editor's header. The trailing raw CR LF and the one after the closing
    // brace must contribute nothing.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                          "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
                          "\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs20 ")
        + body + QStringLiteral("\r\n}\r\n");
}

} // namespace

class TstPlainText : public QObject {
    Q_OBJECT
private slots:
    void memos_data();
    void memos();
    void notRtf_data();
    void notRtf();
    void isRtf();
};

void TstPlainText::memos_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("plain");

    QTest::newRow("editor memo, bold heading")
        << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
                          "\\viewkind4\\uc1\\pard\\lang1046\\b\\f0\\fs20 Macroscopia:\\b0  Fragmento de tecido medindo 1,2 cm\\par }")
        << QStringLiteral("Macroscopia: Fragmento de tecido medindo 1,2 cm");
    QTest::newRow("accents as Windows-1252 escapes")
        << memo(QStringLiteral("Les\\'e3o ulcerada; bi\\'f3psia com colora\\'e7\\'e3o pelo HE. Ap\\'eandice cecal \\'c0 direita.\\par"))
        << QStringLiteral("Lesão ulcerada; biópsia com coloração pelo HE. Apêndice cecal À direita.");
    // Escapes from 0x80 to 0x9F map through Windows-1252 to typographic characters, not to Latin-1
    // controls.
    QTest::newRow("escapes in the 0x80 row")
        << memo(QStringLiteral("\\'93Pe\\'e7a\\'94 \\'96 \\'80 10,00 \\'85\\par"))
        << QStringLiteral("“Peça” – € 10,00 …");
    QTest::newRow("no final paragraph mark")
        << memo(QStringLiteral("Fragmento \\'fanico"))
        << QStringLiteral("Fragmento único");
    // Paragraphs are joined, so no break follows the last one.
    QTest::newRow("paragraphs joined by CR LF, none after the last")
        << memo(QStringLiteral("Pe\\'e7a 1: pele.\\par\r\nPe\\'e7a 2: subcut\\'e2neo.\\par"))
        << QStringLiteral("Peça 1: pele.") + crlf + QStringLiteral("Peça 2: subcutâneo.");
    // The second \par closes an empty paragraph, and that paragraph's separator remains as the
    // trailing CR LF.
    QTest::newRow("empty last paragraph keeps its break")
        << memo(QStringLiteral("Carcinoma basocelular.\\par\\par"))
        << QStringLiteral("Carcinoma basocelular.") + crlf;
    // Three marks give three breaks; the space after the last \par only ends the control word, so
    // "B" has no leading blank.
    QTest::newRow("empty paragraphs in between")
        << memo(QStringLiteral("A\\par\\par\\par B\\par"))
        << QStringLiteral("A") + crlf + crlf + crlf + QStringLiteral("B");
    QTest::newRow("text after the last paragraph mark")
        << memo(QStringLiteral("A\\par B"))
        << QStringLiteral("A") + crlf + QStringLiteral("B");
    // Formatting words after the last mark open no new paragraph.
    QTest::newRow("only formatting after the last mark")
        << memo(QStringLiteral("A\\par\\pard\\b\\f0\\fs24 "))
        << QStringLiteral("A");
    QTest::newRow("empty memo")
        << memo(QString()) << QString();
    // A memo of one empty paragraph reads the same as an empty memo.
    QTest::newRow("memo of one empty paragraph")
        << memo(QStringLiteral("\\par")) << QString();
    QTest::newRow("bold, italic, underline and size change nothing")
        << memo(QStringLiteral("\\b CONCLUS\\'c3O:\\b0  \\i Adenocarcinoma\\i0  \\ul moderadamente\\ulnone  {\\fs28 diferenciado}.\\par"))
        << QStringLiteral("CONCLUSÃO: Adenocarcinoma moderadamente diferenciado.");
    // \pntext and \pn groups are dropped, and the final "\pard\par" leaves an empty last
    // paragraph, hence the trailing break.
    QTest::newRow("bullets are list formatting, not text")
        << memo(QStringLiteral("\\b Achados:\\b0\\par\r\n"
                               "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Margens livres\\par\r\n"
                               "{\\pntext\\f1\\'B7\\tab}Invas\\'e3o angiolinf\\'e1tica ausente\\par\r\n"
                               "\\pard\\par"))
        << QStringLiteral("Achados:") + crlf + QStringLiteral("Margens livres") + crlf
               + QStringLiteral("Invasão angiolinfática ausente") + crlf;
    QTest::newRow("numbered list")
        << memo(QStringLiteral("{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li360 Pele\\par"
                               "{\\pntext\\f0 2.\\tab}Linfonodo\\par"))
        << QStringLiteral("Pele") + crlf + QStringLiteral("Linfonodo");
    // Cells are separated by tabs, and each \row ends a paragraph. Three cells give two tabs, so
    // the empty third cell leaves "Carcinoma" followed by a tab.
    QTest::newRow("table cells separated by tabs")
        << memo(QStringLiteral("\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx5000\\cellx7000"
                               "\\pard\\intbl\\b Pe\\'e7a\\cell Diagn\\'f3stico\\cell Margem\\b0\\cell\\row\r\n"
                               "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx5000\\cellx7000"
                               "\\pard\\intbl 1\\cell Carcinoma\\cell\\cell\\row\r\n\\pard\\par"))
        << QStringLiteral("Peça\tDiagnóstico\tMargem") + crlf + QStringLiteral("1\tCarcinoma\t") + crlf;
    // Everything in the picture group, hex data and \par included, is skipped.
    QTest::newRow("picture skipped")
        << memo(QStringLiteral("Foto:{\\pict\\wmetafile8\\picw2117\\pich794\\picwgoal1200\\pichgoal450 "
                               "010009000003f40000000000\r\n0500000009020000000005000000\\par 0102}"
                               " ver acima.\\par"))
        << QStringLiteral("Foto: ver acima.");
    // \bin6 swallows "{}\x}{" as data. The next two braces close the picture and the shape, and
    // the \nonshppict fallback is skipped too.
    QTest::newRow("picture with binary data and shape fallback skipped")
        << memo(QStringLiteral("A{\\*\\shppict{\\pict\\pngblip\\bin6 {}\\x}{}}{\\nonshppict{\\pict\\wmetafile8 0100}} B\\par"))
        << QStringLiteral("A B");
    QTest::newRow("unicode escapes with their fallback")
        << memo(QStringLiteral("Cora\\u231?\\u227?o e \\u8220?aspas\\u8221? \\u945?-actina\\par"))
        << QStringLiteral("Coração e “aspas” α-actina");
    QTest::newRow("unicode fallback as escape")
        << memo(QStringLiteral("Regi\\u227\\'e3o\\par"))
        << QStringLiteral("Região");
    QTest::newRow("uc2 and uc0")
        << memo(QStringLiteral("{\\uc2\\u946\\'62\\'62}{\\uc0\\u947 x}\\u948?\\par"))
        << QStringLiteral("βγxδ");
    QTest::newRow("negative unicode, symbol font, surrogate pair")
        << memo(QStringLiteral("{\\f1\\u-3913?} \\u-10179?\\u-8704?\\par"))
        << QStringLiteral("\u2022 \U0001F600");
    QTest::newRow("typographic quotes and dashes")
        << memo(QStringLiteral("\\ldblquote Carcinoma in situ\\rdblquote , \\lquote HSIL\\rquote  \\endash  grau \\emdash  3 \\bullet  fim\\par"))
        << QStringLiteral("“Carcinoma in situ”, ‘HSIL’ – grau — 3 • fim");
    // \~ gives a no-break space, \- disappears, and \_ becomes an ordinary hyphen.
    QTest::newRow("no-break space, optional and non-breaking hyphen")
        << memo(QStringLiteral("10\\~cm; hiper\\-plasia; CD\\_20\\par"))
        << QStringLiteral("10\u00A0cm; hiperplasia; CD-20");
    QTest::newRow("line break inside a paragraph")
        << memo(QStringLiteral("Pe\\'e7a A\\line Pe\\'e7a B\\par"))
        << QStringLiteral("Peça A") + crlf + QStringLiteral("Peça B");
    QTest::newRow("tab")
        << memo(QStringLiteral("Peso:\\tab 12 g\\par"))
        << QStringLiteral("Peso:\t12 g");
    QTest::newRow("escaped braces and backslash")
        << memo(QStringLiteral("\\{Ki-67\\} \\\\ 20%\\par"))
        << QStringLiteral("{Ki-67} \\ 20%");
    // Style sheet, info and \*\generator groups are destinations whose text is never shown.
    QTest::newRow("style sheet, info and generator skipped")
        << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}"
                          "{\\info{\\title Laudo}{\\author Dra. Ana}{\\creatim\\yr2019\\mo3}}{\\*\\generator Riched20 10.0.19041}"
                          "\\pard\\f0 Texto\\par}")
        << QStringLiteral("Texto");
    // The field's instruction is skipped and only its displayed result is kept.
    QTest::newRow("field shows its result")
        << memo(QStringLiteral("Ver {\\field{\\*\\fldinst{HYPERLINK \"http://lab.example/\"}}{\\fldrslt{\\ul site}}}.\\par"))
        << QStringLiteral("Ver site.");
    // Text under \v is hidden and left out along with its leading space.
    QTest::newRow("hidden text left out")
        << memo(QStringLiteral("vis\\'edvel{\\v  oculto}\\par"))
        << QStringLiteral("visível");
    // Characters in the Symbol font are mapped to the letters and signs they draw, such as 'm' to
    // µ and 'a' to α.
    QTest::newRow("Greek in the Symbol font")
        << memo(QStringLiteral("C\\'e9lulas de 10 {\\f1 m}m, {\\f1\\'b1} 2 {\\f1\\'b0}C, {\\f1 a}-SMA\\par"))
        << QStringLiteral("Células de 10 \u00B5m, ± 2 °C, α-SMA");
    // Raw CR and LF in the file are ignored, so the pieces join without spaces.
    QTest::newRow("raw line breaks in the file are not text")
        << memo(QStringLiteral("Frag\r\nmento\rde\ntecido\\par"))
        << QStringLiteral("Fragmentodetecido");
    // A backslash followed by a raw line break acts as \par.
    QTest::newRow("backslash and line break is a paragraph")
        << memo(QStringLiteral("A\\\r\nB"))
        << QStringLiteral("A") + crlf + QStringLiteral("B");
    // \page and \sect end paragraphs like \par.
    QTest::newRow("page and section breaks end paragraphs")
        << memo(QStringLiteral("A\\page B\\sect C"))
        << QStringLiteral("A") + crlf + QStringLiteral("B") + crlf + QStringLiteral("C");
    // List table, rsid table and namespace groups are skipped; the closing "\par " sits inside a
    // group and still ends the only paragraph.
    QTest::newRow("Word memo with list table and rsids")
        << QStringLiteral("{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2"
                          "{\\*\\panose 02020603050405020304}Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}"
                          "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}}}"
                          "{\\*\\rsidtbl \\rsid123\\rsid456}{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com}}"
                          "\\paperw11906\\paperh16838\\margl1701\\margr1701 \\sectd \\pard\\plain \\ltrpar\\ql \\rtlch\\af0 \\ltrch\\fs24\\lang1046 "
                          "{\\rtlch \\ltrch\\insrsid123 Bi\\'f3psia g\\'e1strica}{\\rtlch \\ltrch\\insrsid456 \\par }}")
        << QStringLiteral("Biópsia gástrica");
}

void TstPlainText::memos()
{
    QFETCH(QString, rtf);
    QFETCH(QString, plain);
    QCOMPARE(TextoPlano(rtf), plain);
}

// Values that are not RTF come back as text, with only their line breaks normalised.
void TstPlainText::notRtf_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one line") << QStringLiteral("Gastrite crônica") << QStringLiteral("Gastrite crônica");
    QTest::newRow("CR LF lines") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    // Lone LF and lone CR each become CR LF.
    QTest::newRow("LF and CR lines become CR LF") << QStringLiteral("a\nb\rc") << QStringLiteral("a\r\nb\r\nc");
    QTest::newRow("trailing break kept") << QStringLiteral("a\r\n") << QStringLiteral("a\r\n");
    QTest::newRow("braces and backslashes are text")
        << QStringLiteral("{\\b nada} \\par") << QStringLiteral("{\\b nada} \\par");
    // RTF is recognised only at the start of the value, so markup later on stays text.
    QTest::newRow("rtf later in the text")
        << QStringLiteral("x{\\rtf1 y}") << QStringLiteral("x{\\rtf1 y}");
    // Leading line breaks before the header do not stop the value being read as RTF.
    QTest::newRow("blank line before RTF still RTF")
        << QStringLiteral("\r\n{\\rtf1 y\\par}") << QStringLiteral("y");
}

void TstPlainText::notRtf()
{
    QFETCH(QString, value);
    QFETCH(QString, plain);
    QCOMPARE(TextoPlano(value), plain);
}

void TstPlainText::isRtf()
{
    // isRtf accepts leading whitespace, matches the header case-sensitively, and needs the brace
    // and backslash.
    QVERIFY(corvelle::text::isRtf(u"{\\rtf1\\ansi x}"));
    QVERIFY(corvelle::text::isRtf(u"  {\\rtf"));
    QVERIFY(!corvelle::text::isRtf(u"{\\RTF1 x}"));
    QVERIFY(!corvelle::text::isRtf(u"rtf"));
    QVERIFY(!corvelle::text::isRtf(u""));
}

QTEST_GUILESS_MAIN(TstPlainText)
#include "tst_plaintext.moc"
