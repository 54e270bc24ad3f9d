// PDF output checked with the poppler tools: pages, size, text, fonts and pictures.
#include "EngineTestSupport.h"
#include "PopplerTools.h"
#include "reports/engine/PdfOutput.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace enginetest;

namespace {
const QString kRtf = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Texto rico com {\\b negrito} e {\\i it\\'e1lico}.\\par}");

// A photograph-like picture: smooth shapes with grain, as a camera gives.
QImage photo(int seed, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    QRandomGenerator rng{quint32(seed)};
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 120, 200));
    g.setColorAt(1, QColor::fromHsv((seed * 40 + 120) % 360, 160, 90));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 140, int(rng.bounded(80, 255)), 120));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rng.bounded(size.width()), rng.bounded(size.height())), rng.bounded(20, 300), rng.bounded(20, 300));
    }
    p.end();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(rng.bounded(17)) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    return img;
}
} // namespace

class TestPdf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesAndA4Size();
    void textInReadingOrderWithAccents();
    void boldAndItalicFontsEmbedded();
    void richTextAsBitmap_data();
    void richTextAsBitmap();
    void photographsStayJpegAndSmall_data();
    void photographsStayJpegAndSmall();
    void scaledPictureKeepsDetailForEverySize();
    void unwritableFileIsReported();
    void splitRichTextPrintsEachLineOnce_data();
    void splitRichTextPrintsEachLineOnce();

private:
    Document textReport(int records, Run &run, Report &report);
    QTemporaryDir m_dir;
};

void TestPdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // CORVELLE_KEEP_TEST_FILES=1 keeps the PDFs to look at.
    m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("CORVELLE_KEEP_TEST_FILES"));
    if (!m_dir.autoRemove())
        qInfo("PDFs in %s", qPrintable(m_dir.path()));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(), "poppler-utils is needed");
}

// A header, one dynamic detail band per record with accented text and a stretching memo, and
// a footer with "Página n de m".
Document TestPdf::textReport(int records, Run &run, Report &report)
{
    basicSettings(report);
    report.settings().passes = 2;
    report.settings().documentName = QStringLiteral("Talvora - Laudo");
    Band *header = report.setPageHeader(12, QStringLiteral("LaudoHeader"));
    label(header, QStringLiteral("laTitulo"), QStringLiteral("Laudo anatomopatológico"), {0, 0, 120, 6})->setFont(font(14, true));
    Band *footer = report.setPageFooter(6, QStringLiteral("LaudoFooter"));
    auto *page = systemVariable(footer, QStringLiteral("svPagina"), SystemVariableKind::PageNofM, {140, 1, 40, 4});
    page->setFont(font(8));
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("PipeMacroscopias"),
                                        {QStringLiteral("PECA"), QStringLiteral("DESCRICAO")});
    for (int i = 1; i <= records; ++i)
        data->addRow({QString::number(i), QStringLiteral("Peça %1: fragmento irregular de tecido pardo-acastanhado, "
                                                         "medindo 1,2 × 0,8 cm; superfície de corte homogênea. "
                                                         "Conclusão: lesão benigna, ação não necessária.")
                                              .arg(i)});
    report.body().setPipeline(QStringLiteral("PipeMacroscopias"));
    Band *detail = report.body().setBand(BandKind::Detail, 10, QStringLiteral("LaudoMacroDetail"));
    detail->setDynamic(true);
    field(detail, QStringLiteral("LaudolbMacroNum"), QStringLiteral("PipeMacroscopias"), QStringLiteral("PECA"), {0, 0, 8, 5});
    auto *desc = std::make_unique<TextComponent>(ComponentKind::DBMemo).release();
    desc->setName(QStringLiteral("LaudoMacroDesc"));
    desc->setBinding({QStringLiteral("PipeMacroscopias"), QStringLiteral("DESCRICAO")});
    desc->setGeometry({10, 0, 160, 5});
    desc->setStretch(true);
    desc->setJustify(true);
    desc->setFont(font(10));
    detail->add(std::unique_ptr<Component>(desc));
    auto *bold = label(detail, QStringLiteral("laNegrito"), QStringLiteral("Negrito"), {10, 6, 40, 5});
    bold->setShiftRelativeTo(QStringLiteral("LaudoMacroDesc"));
    bold->setFont(font(10, true));
    auto *italic = label(detail, QStringLiteral("laItalico"), QStringLiteral("Itálico"), {60, 6, 40, 5});
    italic->setShiftRelativeTo(QStringLiteral("LaudoMacroDesc"));
    italic->setFont(font(10, false, true));
    auto rich = std::make_unique<RichTextComponent>(ComponentKind::RichText);
    rich->setName(QStringLiteral("rtTexto"));
    rich->setText(kRtf);
    rich->setStretch(true);
    rich->setGeometry({10, 12, 160, 5});
    rich->setShiftRelativeTo(QStringLiteral("laNegrito"));
    detail->add(std::move(rich));

    for (auto &p : run.pipelines)
        run.registry.add(p.get());
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    return layoutReport(report, env);
}

void TestPdf::pagesAndA4Size()
{
    Run run;
    Report report;
    const Document doc = textReport(40, run, report);
    QVERIFY(doc.pageCount() >= 2);
    const QString file = m_dir.filePath(QStringLiteral("paginas.pdf"));
    QString error;
    QVERIFY2(writePdf(doc, file, report.settings().pdf, &error), qPrintable(error));
    const QString info = pdfInfo(file);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pageCount()))), qPrintable(info));
    // The writer states A4 in whole points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("Talvora - Laudo")));
}

void TestPdf::textInReadingOrderWithAccents()
{
    Run run;
    Report report;
    const Document doc = textReport(40, run, report);
    const QString file = m_dir.filePath(QStringLiteral("texto.pdf"));
    QVERIFY(writePdf(doc, file, report.settings().pdf));
    const QString text = pdfText(file);
    const int pages = doc.pageCount();
    QStringList expected;
    expected << QStringLiteral("Laudo anatomopatológico") << QStringLiteral("Peça 1: fragmento")
             << QStringLiteral("Peça 2: fragmento") << QStringLiteral("Página 1 de %1").arg(pages)
             << QStringLiteral("Laudo anatomopatológico") << QStringLiteral("Página %1 de %1").arg(pages);
    qsizetype at = 0;
    for (const QString &e : expected) {
        const qsizetype found = text.indexOf(e, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("\"%1\" missing after position %2").arg(e).arg(at)));
        at = found + 1;
    }
    QVERIFY(text.contains(QStringLiteral("homogênea")));
    QVERIFY(text.contains(QStringLiteral("Conclusão: lesão benigna, ação não necessária.")));
    QVERIFY(text.contains(QStringLiteral("Itálico")));
    QVERIFY(text.contains(QStringLiteral("itálico")));
}

void TestPdf::boldAndItalicFontsEmbedded()
{
    Run run;
    Report report;
    const Document doc = textReport(3, run, report);
    const QString file = m_dir.filePath(QStringLiteral("fontes.pdf"));
    QVERIFY(writePdf(doc, file, report.settings().pdf));
    const QStringList lines = pdfFonts(file).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    bool bold = false, italic = false;
    for (const QString &line : lines) {
        const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // name type encoding emb sub uni object ID: "emb" is the fourth column from the end but three.
        QVERIFY2(cols.size() >= 7 && cols[cols.size() - 5] == QStringLiteral("yes"), qPrintable(line));
        bold = bold || cols[0].contains(QStringLiteral("Bold"));
        italic = italic || cols[0].contains(QStringLiteral("Italic"));
    }
    QVERIFY(bold);
    QVERIFY(italic);
}

void TestPdf::richTextAsBitmap_data()
{
    QTest::addColumn<bool>("asBitmap");
    QTest::newRow("vector") << false;
    QTest::newRow("bitmap") << true;
}

void TestPdf::richTextAsBitmap()
{
    QFETCH(bool, asBitmap);
    Run run;
    Report report;
    const Document doc = textReport(1, run, report);
    PdfSettings settings;
    settings.richTextAsBitmap = asBitmap;
    const QString file = m_dir.filePath(QStringLiteral("rico-%1.pdf").arg(asBitmap));
    QVERIFY(writePdf(doc, file, settings));
    const QString text = pdfText(file);
    QCOMPARE(text.contains(QStringLiteral("Texto rico com negrito")), !asBitmap);
    QCOMPARE(pdfImages(file).size(), asBitmap ? 1 : 0);
}

void TestPdf::photographsStayJpegAndSmall_data()
{
    QTest::addColumn<bool>("scaleImages");
    QTest::addColumn<double>("budgetFactor");
    // The PDF writer stores every picture as JPEG of its own (at a high quality), so pictures
    // kept at their size may take up to 1.6 times their files; scaled to 200 dpi of their
    // printed size they take less than the files.
    QTest::newRow("pictures as they are") << false << 1.6;
    QTest::newRow("pictures scaled") << true << 1.0;
}

// Ten pages with eight photographs (most of them twice): the PDF holds each picture once, as
// JPEG, and stays within its budget: the photographs' files times the factor, plus 300 KB.
void TestPdf::photographsStayJpegAndSmall()
{
    QFETCH(bool, scaleImages);
    QFETCH(double, budgetFactor);
    qint64 jpegBytes = 0;
    for (int i = 0; i < 8; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("2019_123A1%1.jpg").arg(i));
        if (!QFileInfo::exists(path))
            QVERIFY(photo(i, QSize(1600, 1200)).save(path, "JPEG", 85));
        jpegBytes += QFileInfo(path).size();
    }
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *images = textPipeline(run.pipelines, QStringLiteral("PipeImagensMacro"), {QStringLiteral("NomeImagem")});
    for (int i = 0; i < 20; ++i)
        images->addRow({m_dir.filePath(QStringLiteral("2019_123A1%1.jpg").arg(i % 8))});
    report.body().setPipeline(QStringLiteral("PipeImagensMacro"));
    Band *detail = report.body().setBand(BandKind::Detail, 120, QStringLiteral("Detail"));
    auto img = std::make_unique<ImageComponent>(ComponentKind::DBImage);
    img->setName(QStringLiteral("imFoto"));
    img->setBinding({QStringLiteral("PipeImagensMacro"), QStringLiteral("NomeImagem")});
    img->setGeometry({8.5, 1.9, 144, 108});
    img->setCenter(true);
    img->setKeepAspect(true);
    img->setStretch(true);
    detail->add(std::move(img));
    const Document doc = run.layout(report);
    QCOMPARE(doc.pageCount(), 10);

    PdfSettings settings;
    settings.scaleImages = scaleImages;
    const QString file = m_dir.filePath(QStringLiteral("fotos-%1.pdf").arg(scaleImages));
    QVERIFY(writePdf(doc, file, settings));
    const QStringList list = pdfImages(file);
    QCOMPARE(list.size(), 20); // twenty placements
    QSet<QString> objects;
    for (const QString &line : list) {
        const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(cols.value(8), QStringLiteral("jpeg"));
        objects.insert(cols.value(10)); // object number: each picture is stored once
    }
    QCOMPARE(objects.size(), 8);
    const qint64 size = QFileInfo(file).size();
    const qint64 budget = qint64(double(jpegBytes) * budgetFactor) + 300 * 1024;
    qInfo("photographs %lld bytes, PDF %lld bytes, budget %lld bytes", jpegBytes, size, budget);
    QVERIFY2(size <= budget, qPrintable(QStringLiteral("PDF of %1 bytes").arg(size)));
}

// One picture printed small and large (a logo in the header and on the cover): reduced for
// the small place, it must not be reused, blurred, for the large one.
void TestPdf::scaledPictureKeepsDetailForEverySize()
{
    const QImage picture = photo(3, QSize(1600, 1600));
    Document doc;
    doc.pageSizeMm = QSizeF(210, 297);
    Page page{doc.pageSizeMm, {}};
    page.items.push_back(ImageItem{QRectF(10, 10, 10, 10), picture, QStringLiteral("logo")});
    page.items.push_back(ImageItem{QRectF(10, 30, 100, 100), picture, QStringLiteral("logo")});
    doc.pages.push_back(page);
    PdfSettings settings;
    settings.scaleImages = true;
    const QString file = m_dir.filePath(QStringLiteral("logo.pdf"));
    QVERIFY(writePdf(doc, file, settings));
    const QStringList list = pdfImages(file);
    QCOMPARE(list.size(), 2);
    // At 200 dpi, 10 mm need 79 pixels and 100 mm need 787.
    QList<int> widths;
    for (const QString &line : list)
        widths << line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(3).toInt();
    std::sort(widths.begin(), widths.end());
    QCOMPARE(widths, (QList<int>{79, 787}));
}

void TestPdf::unwritableFileIsReported()
{
    Run run;
    Report report;
    const Document doc = textReport(1, run, report);
    QString error;
    QVERIFY(!writePdf(doc, m_dir.filePath(QStringLiteral("nao/existe/laudo.pdf")), {}, &error));
    QVERIFY(error.contains(QStringLiteral("laudo.pdf")));
}

void TestPdf::splitRichTextPrintsEachLineOnce_data()
{
    QTest::addColumn<bool>("withFooter");
    QTest::newRow("page footer") << true;
    QTest::newRow("no page footer") << false;
}

// A description of many wrapped paragraphs over several pages: each page carries only its own
// lines, so the PDF's text holds every line once, in order (clipping alone left the lines at
// each cut in the text of both pages).
void TestPdf::splitRichTextPrintsEachLineOnce()
{
    QFETCH(bool, withFooter);
    Report report;
    basicSettings(report);
    if (withFooter)
        label(report.setPageFooter(10, QStringLiteral("Footer")), QStringLiteral("laRodape"), QStringLiteral("Rodapé"),
              {0, 0, 50, 4});
    Band *band = report.body().setBand(BandKind::Detail, 10, QStringLiteral("LaudoMacroDetail"));
    band->setDynamic(true);
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ");
    QStringList expected;
    for (int i = 1; i <= 60; ++i) {
        const QString words = QStringLiteral("fragmento %1 de tecido pardo medindo %1 por %2 cm com superficie "
                                             "de corte homogenea e firme ao corte secao %1")
                                  .arg(i)
                                  .arg(i + 1);
        rtf += QStringLiteral("Par\\'e1grafo %1: %2.\\par ").arg(i).arg(words);
        expected << QStringLiteral("Parágrafo %1: %2.").arg(i).arg(words);
    }
    rtf += QLatin1Char('}');
    auto rich = std::make_unique<RichTextComponent>(ComponentKind::RichText);
    rich->setName(QStringLiteral("LaudoMacroDesc"));
    rich->setText(rtf);
    rich->setStretch(true);
    rich->setGeometry({8.5, 2, 100, 5});
    band->add(std::move(rich));
    LayoutEnvironment env; // real fonts
    const Document doc = layoutReport(report, env);
    QVERIFY(doc.pageCount() >= 3);
    const QString file = m_dir.filePath(QStringLiteral("rico-%1.pdf").arg(withFooter));
    QVERIFY(writePdf(doc, file, report.settings().pdf));
    QString text = pdfText(file);
    text.remove(QStringLiteral("Rodapé"));
    QCOMPARE(text.simplified(), expected.join(QLatin1Char(' ')));
}

QTEST_MAIN(TestPdf)
#include "tst_pdf.moc"
