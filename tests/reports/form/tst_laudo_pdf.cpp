// The laudo as the export gets it: the report form renders one exam of a real database to a
// PDF file, read back with poppler's tools. The rendered pages are kept as PNG images in the
// build's test-output/laudo folder.
#include "ExamFixtures.h"
#include "LaudoFixture.h"
#include "PopplerTools.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/Cp1252.h"
#include "reports/engine/LayoutEngine.h"
#include "support/LabRows.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTest>

using namespace corvelle;
using corvelle::db::Value;
using corvelle::testing::insertRow;
using corvelle::testing::rtf;
namespace engine = corvelle::reports::engine;

namespace {

// Exam number shared by most tests here: rows are inserted under it and the layout and render
// calls look the exam up by it.
const QString exam = QStringLiteral("AP26/00020");

// Builds exam rows with three pieces, each with its own macroscopy, microscopy and conclusion. The
// piece number inside every text lets a test tell the pieces apart in the output.
testing::ExamRows threePieces()
{
    testing::ExamRows e;
    e.number = exam;
    // Drops whatever pieces ExamRows starts with, so the loop below leaves exactly three.
    e.pieces.clear();
    for (int p = 1; p <= 3; ++p)
        e.pieces.push_back({rtf(QStringLiteral("Macroscopia da peça %1.").arg(p)),
                            rtf(QStringLiteral("Microscopia da peça %1.").arg(p)),
                            rtf(QStringLiteral("Conclusão da peça %1.").arg(p))});
    return e;
}

// Extracts one page's text by running pdftotext with the first and the last page both set to page.
// The output is UTF-8, and "-" sends it to standard output instead of a file.
QString pageText(const QString &pdf, int page)
{
    return enginetest::runTool(QStringLiteral("pdftotext"),
                               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                                QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                                QStringLiteral("-")});
}

// Writes a 640×480 JPEG of one flat colour at quality 80. A failing QVERIFY only returns from this
// helper, so the calling test goes on to its own checks.
void writeJpeg(const QString &path, QColor color)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, "JPEG", 80));
}

// Every text of a laid-out laudo with its colour, for the checks a PDF cannot make.
QList<std::pair<QString, QColor>> coloredTexts(const engine::Document &doc)
{
    QList<std::pair<QString, QColor>> out;
    // Pages are walked in order and only TextItem primitives are kept. Rectangles and pictures are
    // skipped, so the list holds texts in layout order.
    for (const engine::Page &page : doc.pages)
        for (const engine::Primitive &p : page.items)
            if (auto t = std::get_if<engine::TextItem>(&p))
                out.append({t->text, t->color});
    return out;
}

} // namespace

class TstLaudoPdf : public QObject {
    Q_OBJECT
private slots:
    void headerFieldsSectionsAndSigners();
    void pieceLabels_data();
    void pieceLabels();
    void onePieceHasNoLabel();
    void emptySectionsAreLeftOut();
    void watermarkOnlyWithoutRelease();
    void threePageLaudoContinues();
    void noSignerKeepsTheHeading();
    void twoSignersSideBySide();
    void immunohistochemistryRows();
    void picturesShownAndMissingOnesLeftEmpty();
    void hashIsTheExamsIdentifyingText();
    void richTextGoesAsPicturesByDefault();
};

// Renders the fixture's fully written exam and checks that the header, the three sections, the
// signer heading, the immunohistochemistry block and the page footer all reach the PDF text.
void TstLaudoPdf::headerFieldsSectionsAndSigners()
{
    LaudoFixture f;
    reportfixtures::writeFullExam(f.database.connection());
    const QString pdf = f.renderLaudo(reportfixtures::fullExam);
    // When no PDF was written, the texts of the message boxes the form raised become the failure
    // message.
    QVERIFY2(QFile::exists(pdf), qPrintable(f.boxes.texts().join(u'\n')));
    LaudoFixture::keepPages(pdf, QStringLiteral("full-exam"));
    const QString text = enginetest::pdfText(pdf);
    for (const QString &expected :
         {QStringLiteral("Paciente:"), QStringLiteral("Maria da Conceição Simões"), QStringLiteral("AP24/00001"),
          QStringLiteral("Dr.(a)"), QStringLiteral("Dr. João Gonçalves"), QStringLiteral("Unimed"),
          QStringLiteral("Clínica D'Ávila"), QStringLiteral("Macroscopia"), QStringLiteral("Microscopia"),
          QStringLiteral("Conclusão"), QStringLiteral("Terceira peça."), QStringLiteral("Assinado eletronicamente por:"),
          // The second signer has no council acronym, and the signature line joins it with "||",
          // which makes the whole line NULL: only the first signer's line has text.
          QStringLiteral("Dra. Helena Magalhães Tavares"),
          QStringLiteral("Estudo imuno-histoquímico"), QStringLiteral("Página")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    // This exam must come out without the internal-use watermark, and no message box may mention
    // an error.
    QVERIFY(!text.contains(QStringLiteral("USO INTERNO")));
    QVERIFY(f.boxes.texts().filter(QStringLiteral("erro"), Qt::CaseInsensitive).isEmpty());
}

void TstLaudoPdf::pieceLabels_data()
{
    // style is the value stored in option 173 before layout; labels are the labels expected for
    // pieces 1 to 3 in that style.
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("numbers") << 0 << QStringList{u"1)"_qs, u"2)"_qs, u"3)"_qs};
    QTest::newRow("lower-case letters") << 1 << QStringList{u"a)"_qs, u"b)"_qs, u"c)"_qs};
    QTest::newRow("upper-case letters") << 2 << QStringList{u"A)"_qs, u"B)"_qs, u"C)"_qs};
}

void TstLaudoPdf::pieceLabels()
{
    QFETCH(int, style);
    QFETCH(QStringList, labels);
    LaudoFixture f;
    testing::insertExam(f.database.connection(), threePieces());
    f.registro->GravarOpcao(173, style);
    // layoutLaudo returns the engine's Document without writing a PDF, so the texts are compared
    // exactly as laid out.
    const engine::Document doc = f.layoutLaudo(exam);
    QStringList texts;
    // Page texts are appended in page order, so labels that continue on a later page keep their
    // document order. The filter below keeps texts of one character followed by ")", such as "b)".
    for (const engine::Page &page : doc.pages)
        texts << page.texts();
    // Three sections of three pieces: every label three times, in piece order.
    QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^.\\)$"))), labels + labels + labels);
}

// A default exam has a single piece: its section headings are printed, but no "1)" label appears
// anywhere.
void TstLaudoPdf::onePieceHasNoLabel()
{
    LaudoFixture f;
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    const QString text = enginetest::pdfText(f.renderLaudo(exam));
    QVERIFY(text.contains(QStringLiteral("Macroscopia")));
    QVERIFY(!text.contains(QStringLiteral("1)")));
}

void TstLaudoPdf::emptySectionsAreLeftOut()
{
    LaudoFixture f;
    testing::ExamRows e = threePieces();
    // Microscopy: blanks and formatting only, nowhere a picture: the whole section goes.
    for (testing::PieceRows &piece : e.pieces)
        piece.microscopy = QStringLiteral("{\\rtf1\\ansi {\\b   }\\par \\par }");
    // Conclusion of piece 2 empty, but it has a picture: label and picture stay.
    e.pieces[1].conclusion = rtf(QString());
    // Besides the exam rows, a picture with a legend is attached to the conclusion of piece 2,
    // whose conclusion text is empty.
    testing::insertExam(f.database.connection(), e);
    insertRow(f.database.connection(), "IMAGENSCONC",
              {{"NUMEXAME", exam}, {"PECA", 2}, {"IMCO_NR_IMAGEM", 1}, {"DESCRICAO", "Legenda da conclusão"}});
    const QString pdf = f.renderLaudo(exam);
    LaudoFixture::keepPages(pdf, QStringLiteral("empty-sections"));
    const QString text = enginetest::pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Macroscopia")));
    // Every piece's microscopy is only blanks and formatting, so the heading itself must be
    // absent.
    QVERIFY(!text.contains(QStringLiteral("Microscopia")));
    QVERIFY(text.contains(QStringLiteral("Conclusão")));
    QVERIFY(text.contains(QStringLiteral("Legenda da conclusão")));
    QCOMPARE(text.count(QStringLiteral("2)")), 2); // macroscopy and the picture-only conclusion
}

// Renders two exams: the default one, expected without a watermark, and one in stage "M" with no
// release date, expected to carry "USO INTERNO".
void TstLaudoPdf::watermarkOnlyWithoutRelease()
{
    LaudoFixture f;
    testing::ExamRows released;
    released.number = exam;
    testing::insertExam(f.database.connection(), released);
    testing::ExamRows pending;
    pending.number = u"AP26/00021"_qs;
    pending.stage = u"M"_qs;
    // A null QDateTime leaves the exam without a release date.
    pending.released = QDateTime();
    testing::insertExam(f.database.connection(), pending);
    QVERIFY(!enginetest::pdfText(f.renderLaudo(exam)).contains(QStringLiteral("USO INTERNO")));
    QVERIFY(enginetest::pdfText(f.renderLaudo(pending.number)).contains(QStringLiteral("USO INTERNO")));
}

void TstLaudoPdf::threePageLaudoContinues()
{
    LaudoFixture f;
    // The fixture's threePageExam has enough text to fill three pages.
    testing::insertExam(f.database.connection(), LaudoFixture::threePageExam(exam));
    const QString pdf = f.renderLaudo(exam);
    LaudoFixture::keepPages(pdf, QStringLiteral("three-pages"));
    QCOMPARE(enginetest::pdfPageCount(pdf), 3);
    // Only the continuation pages carry "(Continuação)"; each of them must also repeat the patient
    // and insurer from the header.
    QVERIFY(!pageText(pdf, 1).contains(QStringLiteral("(Continuação)")));
    for (int page : {2, 3}) {
        const QString text = pageText(pdf, page);
        QVERIFY2(text.contains(QStringLiteral("(Continuação)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Maria da Conceição Simões")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Unimed")), qPrintable(text));
    }
    // \s+ between the words accepts whatever spaces or line breaks pdftotext puts between the
    // footer's words.
    QVERIFY(pageText(pdf, 2).contains(QRegularExpression(QStringLiteral("Página\\s+2\\s+de\\s+3"))));
    // Every paragraph exactly once over the three pages.
    const QString all = enginetest::pdfText(pdf);
    QCOMPARE(all.count(QStringLiteral("Parágrafo 50 da")), 1);
}

// The exam has no signer rows; the signature heading must still be printed.
void TstLaudoPdf::noSignerKeepsTheHeading()
{
    LaudoFixture f;
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    const QString text = enginetest::pdfText(f.renderLaudo(exam));
    QVERIFY(text.contains(QStringLiteral("Assinado eletronicamente por:")));
}

// Adds a second signer with a council acronym next to the fixture's HELENA, in signing order 0 and
// 1, then compares their positions in the laid-out document.
void TstLaudoPdf::twoSignersSideBySide()
{
    LaudoFixture f;
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    // The transaction is committed before layout, so the layout reads both signer rows.
    db::Transaction tx(f.database.connection());
    insertRow(tx, "SEGUSUARIOS", {{"USUARIOID", "RUI"}, {"NOME", "Dr. Rui Valadares"}, {"CRM", "5555"},
                                  {"USUA_TX_CRMSIGLA", "CRM"}});
    insertRow(tx, "ASSINATURA_MULTIPLA", {{"NUMEXAME", exam}, {"ORDEM", 0}, {"CONCRESP", "HELENA"}});
    insertRow(tx, "ASSINATURA_MULTIPLA", {{"NUMEXAME", exam}, {"ORDEM", 1}, {"CONCRESP", "RUI"}});
    tx.commit();
    const engine::Document doc = f.layoutLaudo(exam);
    // Maps each text to its rectangle; QHash::insert replaces, so a repeated text keeps the last
    // position seen.
    QHash<QString, QRectF> at;
    for (const engine::Page &page : doc.pages)
        for (const engine::Primitive &p : page.items)
            if (auto t = std::get_if<engine::TextItem>(&p))
                at.insert(t->text, t->rect);
    const QRectF first = at.value(u"Dra. Helena Magalhães Tavares - CRM - 9876"_qs);
    const QRectF second = at.value(u"Dr. Rui Valadares - CRM - 5555"_qs);
    QVERIFY(at.contains(u"Assinado eletronicamente por:"_qs));
    // QHash::value gives an invalid default QRectF for a missing text; the failure message lists
    // every text that was laid out, separated by "|".
    QVERIFY2(first.isValid() && second.isValid(), qPrintable(QStringList(at.keys()).join(u'|')));
    // Cells filled left to right, 60 mm apart, on one line.
    QCOMPARE(qRound(second.center().x() - first.center().x()), 60);
    QCOMPARE(second.top(), first.top());
}

// Inserts three techniques of type "A" with results and checks each result's colour and the stripe
// behind each row.
void TstLaudoPdf::immunohistochemistryRows()
{
    LaudoFixture f;
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    db::Transaction tx(f.database.connection());
    // Order numbers 1, 2 and 4 skip 3: the third row has order 4, which is even and so white,
    // while its row position 3 is odd. The expected stripes show that the colour follows the order
    // number, not the row position.
    const QList<std::tuple<int, QString, QString>> rows = {
        {1, u"Ki-67"_qs, u"Positivo em 30% das células"_qs}, {2, u"CD20"_qs, u"positivo fraco"_qs},
        {4, u"CK7"_qs, u"Negativo"_qs}};
    for (const auto &[order, name, result] : rows) {
        insertRow(tx, "TEC_ADI_TECNICA", {{"TECN_NR_ID", order}, {"TECN_TX_NOME", name}, {"TECN_TX_TIPO", "A"}});
        insertRow(tx, "TEC_ADI_SOLICIT_E_RESULT", {{"NUMEXAME", exam}, {"TECN_NR_ID", order}, {"SOLI_NR_ORDEM", order},
                                                   {"RESU_TX_RESULTADO", result}});
    }
    tx.commit();
    const engine::Document doc = f.layoutLaudo(exam);
    QHash<QString, QColor> colours;
    for (const auto &[text, colour] : coloredTexts(doc))
        colours.insert(text, colour);
    // Two results contain "ositivo", but only the one starting with a capital P is expected in
    // red; the lower-case "positivo fraco" stays black like "Negativo".
    QCOMPARE(colours.value(u"Positivo em 30% das células"_qs), QColor(Qt::red));
    QCOMPARE(colours.value(u"positivo fraco"_qs), QColor(Qt::black));
    QCOMPARE(colours.value(u"Negativo"_qs), QColor(Qt::black));
    // The stripes behind the rows, in row order: odd order numbers grey, even ones white.
    QList<QColor> stripes;
    for (const engine::Page &page : doc.pages)
        for (const engine::Primitive &p : page.items)
            if (auto r = std::get_if<engine::RectItem>(&p); r && r->rect.width() > 170 && qAbs(r->rect.height() - 5.8) < 0.05)
                stripes << r->fill;

    QCOMPARE(stripes, (QList<QColor>{QColor(239, 239, 239), QColor(Qt::white), QColor(Qt::white)}));
}

// Three macro and micro pictures with legends are registered for piece 1, but only two JPEG files
// are written; "Foto sem arquivo" gets no file.
void TstLaudoPdf::picturesShownAndMissingOnesLeftEmpty()
{
    LaudoFixture f;
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    insertRow(f.database.connection(), "IMAGENSMACRO",
              {{"NUMEXAME", exam}, {"PECA", 1}, {"IMMA_NR_IMAGEM", 1}, {"DESCRICAO", "Peça aberta"}});
    insertRow(f.database.connection(), "IMAGENSMACRO",
              {{"NUMEXAME", exam}, {"PECA", 1}, {"IMMA_NR_IMAGEM", 2}, {"DESCRICAO", "Foto sem arquivo"}});
    insertRow(f.database.connection(), "IMAGENSMICRO",
              {{"NUMEXAME", exam}, {"PECA", 1}, {"IMMI_NR_IMAGEM", 1}, {"DESCRICAO", "Campo de grande aumento"}});
    writeJpeg(f.imagesFolder + u"AP26_00020A11.jpg"_qs, QColor(200, 80, 90));
    writeJpeg(f.imagesFolder + u"AP26_00020I11.jpg"_qs, QColor(90, 80, 200));
    const QString pdf = f.renderLaudo(exam);
    LaudoFixture::keepPages(pdf, QStringLiteral("pictures"));
    const QString text = enginetest::pdfText(pdf);
    for (const QString &legend : {u"Peça aberta"_qs, u"Foto sem arquivo"_qs, u"Campo de grande aumento"_qs})
        QVERIFY2(text.contains(legend), qPrintable(text));
    // Exactly two images are embedded: the picture without a file keeps its legend but leaves its
    // place empty, and no message box is raised.
    QCOMPARE(enginetest::pdfImages(pdf).size(), 2);
    QVERIFY(f.boxes.texts().isEmpty());
}

// The expected hash is the MD5 of the Cp1252 bytes of exam number, patient name and the piece's
// three texts, joined and then trimmed, written as lower-case hex, which is what toHex gives.
void TstLaudoPdf::hashIsTheExamsIdentifyingText()
{
    LaudoFixture f;
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    const QString pdf = f.renderLaudo(exam);
    // The check relies on a default PieceRows holding the same texts as the single piece of the
    // inserted default exam.
    const testing::PieceRows piece;
    const QByteArray identifying = platform::toCp1252((exam + e.patientName + piece.macroscopy.toString()
                                                       + piece.microscopy.toString() + piece.conclusion.toString())
                                                          .trimmed());
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(identifying, QCryptographicHash::Md5).toHex());
    const QString text = enginetest::pdfText(pdf);
    QVERIFY2(text.contains(hash), qPrintable(hash + u'\n' + text));
    // The fixed 32-character hex string must not appear in the text: only the computed hash may.
    QVERIFY(!text.contains(QStringLiteral("0123456789abcdef0123456789abcdef")));
}

// With option 66 false, the section headings stay text but the section contents are not
// extractable text. There must be at least three images in the PDF, as many as the default piece
// has sections.
void TstLaudoPdf::richTextGoesAsPicturesByDefault()
{
    LaudoFixture f;
    f.registro->GravarOpcao(66, false);
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    const QString pdf = f.renderLaudo(exam);
    const QString text = enginetest::pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Macroscopia")));
    QVERIFY(!text.contains(QStringLiteral("Carcinoma basocelular")));
    QVERIFY(enginetest::pdfImages(pdf).size() >= 3);
}

QTEST_MAIN(TstLaudoPdf)
#include "tst_laudo_pdf.moc"
