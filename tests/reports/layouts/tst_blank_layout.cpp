// The blank report and the form's print of a report by its name.
#include "LayoutFixture.h"

#include <QTest>
#include <stdexcept>

class TstBlankLayout : public QObject {
    Q_OBJECT
private slots:
    void blankIsOneEmptyPage();
    void unknownNameIsRefused();
};

void TstBlankLayout::blankIsOneEmptyPage()
{
    LayoutFixture f;
    auto form = f.newForm();
    const QString pdf = f.printNamed(*form, QStringLiteral("Blank"));
    QVERIFY(QFile::exists(pdf));
    f.keepFirstPage(pdf, QStringLiteral("Blank"));
    QVERIFY(enginetest::pdfInfo(pdf).contains(QStringLiteral("Pages:           1")));
    QCOMPARE(LayoutFixture::words(pdf), QString());
    // Its bands are the three of 13.2 mm the operator starts from.
    corvelle::reports::engine::Report &blank = *form->report(QStringLiteral("Blank"));
    for (auto *band : {blank.pageHeader(), blank.body().detail(), blank.pageFooter()}) {
        QVERIFY(band);
        QCOMPARE(band->heightMm(), 13.2);
    }
    // The print leaves the report on its own device.
    QCOMPARE(blank.settings().device, corvelle::reports::engine::DeviceType::Screen);
    QVERIFY(f.boxes.texts().isEmpty());
}

void TstBlankLayout::unknownNameIsRefused()
{
    LayoutFixture f;
    auto form = f.newForm();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form->printToPdf(QStringLiteral("NoSuchRep"), f.tempFolder + QStringLiteral("x.pdf")));
    QVERIFY(!QFile::exists(f.tempFolder + QStringLiteral("x.pdf")));
}

QTEST_MAIN(TstBlankLayout)
#include "tst_blank_layout.moc"
