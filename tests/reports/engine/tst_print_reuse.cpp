// What a print reads once for both passes: pictures (read reduced for a PDF that reduces them)
// and rich texts. A later print must see files and texts as they are then.
#include "EngineTestSupport.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportOutput.h"
#include "reports/engine/Units.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

using namespace enginetest;

namespace {
// Picture frame in mm; 72 × 54 has the same 4:3 shape as the 1600 × 1200 picture.
constexpr QRectF kFrame{8.5, 1.9, 72, 54};

// Writes a 1600 × 1200 JPEG of one colour, so any pixel shows which version of the file was read.
void writePicture(const QString &path, QColor colour)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "JPEG", 90));
}

QString rtfWith(const QString &words)
{
    // A minimal RTF in Arial, where `\fs20` is half-points, that is 10 pt, holding `words` as one
    // paragraph.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 %1\\par}").arg(words);
}

// A two-pass report with a picture from a file and a rich text, printed to a PDF.
void buildReport(Report &report, const QString &picture, const QString &rtf, const QString &pdf, bool scaleImages)
{
    basicSettings(report);
    // Two passes: the picture and rich text are read once and serve both passes, which is what
    // these tests check against a changed file or text.
    report.settings().passes = 2;
    report.settings().device = DeviceType::Pdf;
    report.settings().showPrintDialog = false;
    report.settings().outputFileName = pdf;
    report.settings().pdf.scaleImages = scaleImages;
    Band *band = report.body().setBand(BandKind::Detail, 120, QStringLiteral("Detail"));
    auto image = std::make_unique<ImageComponent>(ComponentKind::Image);
    image->setName(QStringLiteral("imFoto"));
    image->setSource(ImageSource::File);
    image->setFileName(picture);
    image->setGeometry(kFrame);
    // Centred, aspect-kept and stretched inside `kFrame`, so the picture's printed rect is set by
    // the frame, not by its pixel count.
    image->setCenter(true);
    image->setKeepAspect(true);
    image->setStretch(true);
    band->add(std::move(image));
    auto text = std::make_unique<RichTextComponent>(ComponentKind::RichText);
    text->setName(QStringLiteral("rtDescricao"));
    text->setText(rtf);
    text->setGeometry({0, 60, 150, 10});
    text->setStretch(true);
    text->setDefaultFont(font(10));
    band->add(std::move(text));
}

// Returns the first image item over all pages, or null; `std::get_if` skips primitives of any
// other kind.
const ImageItem *imageOf(const Document &doc)
{
    for (const Page &page : doc.pages)
        for (const Primitive &p : page.items)
            if (auto i = std::get_if<ImageItem>(&p))
                return i;
    return nullptr;
}

const RichTextItem *richTextOf(const Document &doc)
{
    for (const Page &page : doc.pages)
        for (const Primitive &p : page.items)
            if (auto i = std::get_if<RichTextItem>(&p))
                return i;
    return nullptr;
}
} // namespace

class TestPrintReuse : public QObject {
    Q_OBJECT
private slots:
    void pictureReadReducedOnlyForAReducingPdf();
    void reprintShowsTheChangedPictureAndText();

private:
    QTemporaryDir m_dir;
};

void TestPrintReuse::pictureReadReducedOnlyForAReducingPdf()
{
    const QString picture = m_dir.filePath(QStringLiteral("foto.jpg"));
    writePicture(picture, QColor(200, 40, 40));
    QRectF fullRect;
    // The unscaled print runs first and records the full-size rect that the scaled print is then
    // compared with.
    for (bool scale : {false, true}) {
        Report report;
        buildReport(report, picture, rtfWith(QStringLiteral("Texto")), m_dir.filePath(QStringLiteral("r.pdf")), scale);
        const OutputResult result = printReport(report, LayoutEnvironment{});
        QVERIFY2(result.ok, qPrintable(result.error));
        const ImageItem *item = imageOf(result.document);
        QVERIFY(item);
        if (!scale) {
            QCOMPARE(item->image.size(), QSize(1600, 1200));
            fullRect = item->rect;
            continue;
        }
        // Printed at the same place and size, and never with fewer pixels than the PDF keeps.
        QCOMPARE(item->rect, fullRect);
        const double px = pixelsPerMm(PaintOptions{}.imageDpi);
        QVERIFY(item->image.width() < 1600);
        // The reduced picture must still hold at least the printed size in mm times the painter's
        // pixels per mm at `imageDpi`.
        QVERIFY(item->image.width() >= qRound(item->rect.width() * px));
        QVERIFY(item->image.height() >= qRound(item->rect.height() * px));
    }
}

void TestPrintReuse::reprintShowsTheChangedPictureAndText()
{
    const QString picture = m_dir.filePath(QStringLiteral("muda.jpg"));
    const QString pdf = m_dir.filePath(QStringLiteral("muda.pdf"));
    Report report;
    // One report object printed twice: the picture file and the text change between prints.
    buildReport(report, picture, QString(), pdf, true);
    auto *text = static_cast<RichTextComponent *>(report.component(QStringLiteral("rtDescricao")));
    QVERIFY(text);

    writePicture(picture, QColor(200, 40, 40));
    text->setText(rtfWith(QStringLiteral("Primeira descrição")));
    const OutputResult first = printReport(report, LayoutEnvironment{});
    QVERIFY2(first.ok, qPrintable(first.error));
    QVERIFY(imageOf(first.document));
    // The first print shows the red picture.
    QVERIFY(qRed(imageOf(first.document)->image.pixel(10, 10)) > 150);
    QVERIFY(richTextOf(first.document));
    QVERIFY(richTextOf(first.document)->document->toPlainText().contains(QStringLiteral("Primeira")));

    writePicture(picture, QColor(40, 40, 200));
    text->setText(rtfWith(QStringLiteral("Segunda descrição mais longa que a primeira")));
    const OutputResult second = printReport(report, LayoutEnvironment{});
    QVERIFY2(second.ok, qPrintable(second.error));
    QVERIFY(imageOf(second.document));
    // The second print shows the blue picture, so nothing read for the first print was reused.
    QVERIFY(qBlue(imageOf(second.document)->image.pixel(10, 10)) > 150);
    QVERIFY(qRed(imageOf(second.document)->image.pixel(10, 10)) < 100);
    QVERIFY(richTextOf(second.document));
    QVERIFY(richTextOf(second.document)->document->toPlainText().contains(QStringLiteral("Segunda")));
    // The text too is the new one, with no trace of the first.
    QVERIFY(!richTextOf(second.document)->document->toPlainText().contains(QStringLiteral("Primeira")));
}

QTEST_MAIN(TestPrintReuse)
#include "tst_print_reuse.moc"
