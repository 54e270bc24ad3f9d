// Components on their own: display formats of field values, and pictures from every source.
#include "EngineTestSupport.h"
#include "reports/engine/ValueFormat.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace enginetest;

// Checks the value formatter and ImageComponent: display-format rows go straight through
// formatValue, while the picture cases build a one-band report around an in-memory pipeline, lay
// it out with Run and look for an ImageItem on the first page. Picture files are written into
// m_dir, which every test function of the object shares. QtTest runs the slots in the order they
// are declared, so failedPictureLoadKeepsPicture finds Logo.bmp absent at its start.
// pictureKindFollowsExtension writes a file of that same name later, in its bitmap row. A missing
// or unreadable picture is expected to show nothing and to add no warning.
class TestComponents : public QObject {
    Q_OBJECT
private slots:
    void displayFormats_data();
    void displayFormats();
    void fieldUsesFieldFormatWhenItHasNone();
    void imageSources_data();
    void imageSources();
    void failedPictureLoadKeepsPicture();
    void pictureKindFollowsExtension_data();
    void pictureKindFollowsExtension();

private:
    // One temporary directory for the whole test object, removed with it; files written by one
    // slot are still there for the slots that run after it, so file names must be chosen with slot
    // order in mind.
    QTemporaryDir m_dir;
};

void TestComponents::displayFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // One timestamp for the two rows below: 14:07:09 makes the minutes (07) differ from the month
    // (03), so each row shows whether "mm" was read as month or minutes.
    const QDateTime at(QDate(2019, 3, 5), QTime(14, 7, 9));
    QTest::newRow("date") << QVariant(QDate(2019, 3, 5)) << "dd/mm/yyyy" << "05/03/2019";
    QTest::newRow("timestamp, nn minutes") << QVariant(at) << "dd/mm/yy hh:nn:ss" << "05/03/19 14:07:09";
    // Here "mm" right after "hh" is read as minutes, giving 14:07 and not 14:03.
    QTest::newRow("mm after hh is minutes") << QVariant(at) << "hh:mm" << "14:07";
    // With an empty format, a timestamp at midnight prints as a day/month/year date only.
    QTest::newRow("timestamp without format, midnight") << QVariant(QDateTime(QDate(2019, 3, 5), QTime(0, 0))) << "" << "05/03/2019";
    // The pattern writes "," for grouping and "." for decimals, but the output uses "." and ",":
    // the pattern only marks the places.
    QTest::newRow("thousands and decimals") << QVariant(1234.5) << "#,##0.00" << "1.234,50";
    QTest::newRow("decimals only") << QVariant(3.0) << "0.00" << "3,00";
    // Text outside the number pattern is copied as it stands, on either side of the number.
    QTest::newRow("literal around number") << QVariant(12.5) << "R$ #,##0.00" << "R$ 12,50";
    QTest::newRow("integer") << QVariant(1234567) << "" << "1234567";
    // A null value gives empty text, whatever the format.
    QTest::newRow("null") << QVariant() << "dd/mm/yyyy" << "";
    // Non-ASCII text passes through unchanged when there is no format.
    QTest::newRow("text") << QVariant(QStringLiteral("Conceição")) << "" << "Conceição";
}

void TestComponents::displayFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value, format), expected);
}

void TestComponents::fieldUsesFieldFormatWhenItHasNone()
{
    Report report;
    basicSettings(report);
    Run run;
    // The field definition carries its own display format, dd/mm/yy; its name is RECEPCAODATA
    // while the components ask for RecepcaoData, so both print only if the lookup ignores case.
    run.pipelines.push_back(std::make_unique<MemoryPipeline>(
        QStringLiteral("PipeRequisicoes"),
        QList<FieldDef>{FieldDef{QStringLiteral("RECEPCAODATA"), FieldType::DateTime, 0, QStringLiteral("dd/mm/yy")}}));
    run.pipelines.back()->addRow({QDateTime(QDate(2019, 3, 5), QTime(10, 0))});
    Band *band = report.body().setBand(BandKind::Detail, 10, QStringLiteral("Detail"));
    // Component a sets no display format of its own, so it takes the field's and prints 05/03/19.
    field(band, QStringLiteral("a"), QStringLiteral("PipeRequisicoes"), QStringLiteral("RecepcaoData"), {0, 0, 30, 4});
    // Component b's own format wins over the field's, printing 05/03/2019.
    field(band, QStringLiteral("b"), QStringLiteral("PipeRequisicoes"), QStringLiteral("RecepcaoData"), {40, 0, 30, 4})
        ->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    const Document doc = run.layout(report);
    QCOMPARE(allTexts(doc), (QStringList{"05/03/19", "05/03/2019"}));
}

void TestComponents::imageSources_data()
{
    // The source is kept as an int in the data table and cast back to ImageSource in the test
    // body.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("file") << int(ImageSource::File) << "foto.png" << true;
    // A File source whose file does not exist must show nothing and raise no warning.
    QTest::newRow("missing file") << int(ImageSource::File) << "nao-existe.jpg" << false;
    QTest::newRow("field with a file name") << int(ImageSource::FieldFileName) << "foto.png" << true;
    QTest::newRow("field with a missing file") << int(ImageSource::FieldFileName) << "2019_123A21.jpg" << false;
    // An empty value is handed on as a null path, and nothing must show.
    QTest::newRow("field with an empty name") << int(ImageSource::FieldFileName) << "" << false;
    // "blob" and "lixo" are markers: the test body turns them into the bytes of a BMP, or into
    // bytes that are no picture.
    QTest::newRow("blob") << int(ImageSource::FieldBlob) << "blob" << true;
    QTest::newRow("blob that is no picture") << int(ImageSource::FieldBlob) << "lixo" << false;
}

// A 200 × 100 picture in a 72 × 54 mm frame, centred, aspect kept, scaled to fit; a picture
// that is missing leaves the area empty, with no error.
void TestComponents::imageSources()
{
    QFETCH(int, source);
    QFETCH(QString, value);
    QFETCH(bool, shown);
    // 200 × 100 keeps a 2:1 ratio, which the expected rectangle at the end relies on.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString file = m_dir.filePath(QStringLiteral("foto.png"));
    // foto.png is written again on every row, so the file rows find it whatever order the rows run
    // in.
    QVERIFY(picture.save(file));
    QByteArray blob;
    // Only the two marker rows fill the byte array; every other row leaves the Blob field empty.
    if (value == QStringLiteral("blob")) {
        QBuffer buffer(&blob);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
    } else if (value == QStringLiteral("lixo")) {
        blob = "not a picture";
    }

    Report report;
    basicSettings(report);
    Run run;
    // Each row fills both fields, the file name as text and the blob; the binding below decides
    // which one the component reads.
    run.pipelines.push_back(std::make_unique<MemoryPipeline>(
        QStringLiteral("pipeAssinaturasMultiplas"),
        QList<FieldDef>{FieldDef{QStringLiteral("NomeImagem"), FieldType::Text, 600, {}},
                        FieldDef{QStringLiteral("IMAGEM_ASSINATURA"), FieldType::Blob, 0, {}}}));
    // Full path inside m_dir, or a null string when the row's value is empty.
    const QString path = value.isEmpty() ? QString() : m_dir.filePath(value);
    run.pipelines.back()->addRow({path, blob});
    Band *band = report.body().setBand(BandKind::Detail, 60, QStringLiteral("Detail"));
    auto image = std::make_unique<ImageComponent>(ComponentKind::DBImage);
    image->setName(QStringLiteral("imFoto"));
    image->setSource(ImageSource(source));
    image->setFileName(path);
    // The blob source reads IMAGEM_ASSINATURA; the File and FieldFileName sources read NomeImagem.
    image->setBinding({QStringLiteral("pipeAssinaturasMultiplas"),
                       ImageSource(source) == ImageSource::FieldBlob ? QStringLiteral("IMAGEM_ASSINATURA") : QStringLiteral("NomeImagem")});
    image->setGeometry({8.5, 1.9, 72, 54});
    image->setCenter(true);
    image->setKeepAspect(true);
    image->setStretch(true);
    band->add(std::move(image));
    const Document doc = run.layout(report);
    // A missing or undecodable picture must leave the warnings list empty.
    QVERIFY2(doc.warnings.isEmpty(), qPrintable(doc.warnings.join(QLatin1Char('\n'))));
    const ImageItem *item = nullptr;
    // Keeps the last ImageItem found on page 0; at most one is expected.
    for (const Primitive &p : doc.pages[0].items)
        if (auto i = std::get_if<ImageItem>(&p))
            item = i;
    QCOMPARE(item != nullptr, shown);
    if (item) {
        // The item holds the picture at its decoded size; only the rect carries the scaling.
        QCOMPARE(item->image.size(), QSize(200, 100));
        // Scaled to fit 72 mm wide, 200 × 100 becomes 72 × 36; centred in the 54 mm height, that
        // leaves (54 − 36) / 2 = 9 mm above. The 10 mm margin is added to x 8.5 and y 1.9.
        QCOMPARE(item->rect, QRectF(10 + 8.5, 10 + 1.9 + 9, 72, 36));
    }
}

void TestComponents::failedPictureLoadKeepsPicture()
{
    ImageComponent logo(ComponentKind::Image);
    QImage first(4, 4, QImage::Format_RGB32);
    first.fill(Qt::red);
    logo.setPicture(first);
    // Logo.bmp does not exist yet, so the load fails and must leave the red 4 × 4 picture in
    // place.
    QVERIFY(!logo.loadPicture(m_dir.filePath(QStringLiteral("Logo.bmp"))));
    QCOMPARE(logo.picture(), first);
    QImage second(8, 8, QImage::Format_RGB32);
    second.fill(Qt::blue);
    // Now the file exists, so the next load succeeds and replaces the picture with the 8 × 8 one.
    QVERIFY(second.save(m_dir.filePath(QStringLiteral("Logo.bmp"))));
    QVERIFY(logo.loadPicture(m_dir.filePath(QStringLiteral("Logo.bmp"))));
    QCOMPARE(logo.picture().size(), QSize(8, 8));
}

void TestComponents::pictureKindFollowsExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("savedAs");
    QTest::addColumn<bool>("shown");
    QTest::newRow("JPEG named .jpg") << "2019_123A11.jpg" << QByteArray("JPEG") << true;
    // The case of the extension does not matter: .JPG is read as JPEG.
    QTest::newRow("JPEG named .JPG") << "2019_123A12.JPG" << QByteArray("JPEG") << true;
    QTest::newRow("bitmap named .bmp") << "Logo.bmp" << QByteArray("BMP") << true;
    // PNG bytes under a .jpg name: read as JPEG they fail, so nothing shows.
    QTest::newRow("PNG named .jpg") << "2019_123A13.jpg" << QByteArray("PNG") << false;
    // With no extension, valid JPEG bytes still show nothing.
    QTest::newRow("JPEG without extension") << "2019_123A14" << QByteArray("JPEG") << false;
}

// The field holds a path; the picture is read as the kind its extension names. One that is
// not that kind shows nothing and, like a missing file, raises no error.
void TestComponents::pictureKindFollowsExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, savedAs);
    QFETCH(bool, shown);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const QString path = m_dir.filePath(fileName);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Saving with an explicit format writes the savedAs kind whatever the file name says.
        QVERIFY(picture.save(&file, savedAs.constData()));
    }
    Report report;
    basicSettings(report);
    Run run;
    textPipeline(run.pipelines, QStringLiteral("PipeImagensMacro"), {QStringLiteral("NomeImagem")})->addRow({path});
    Band *band = report.body().setBand(BandKind::Detail, 60, QStringLiteral("Detail"));
    auto image = std::make_unique<ImageComponent>(ComponentKind::DBImage);
    image->setName(QStringLiteral("imFoto"));
    image->setBinding({QStringLiteral("PipeImagensMacro"), QStringLiteral("NomeImagem")});
    image->setGeometry({8.5, 1.9, 72, 54});
    band->add(std::move(image));
    const Document doc = run.layout(report);
    QVERIFY2(doc.warnings.isEmpty(), qPrintable(doc.warnings.join(QLatin1Char('\n'))));
    int pictures = 0;
    for (const Primitive &p : doc.pages[0].items)
        pictures += std::holds_alternative<ImageItem>(p);
    // At most one ImageItem may appear, and none when the file's kind does not match its
    // extension.
    QCOMPARE(pictures, shown ? 1 : 0);
    // A logo loaded by a handler follows the same rule.
    ImageComponent logo(ComponentKind::Image);
    // loadPicture on a component bound to no data follows the same rule as the bound one.
    QCOMPARE(logo.loadPicture(path), shown);
}

QTEST_MAIN(TestComponents)
#include "tst_components.moc"
