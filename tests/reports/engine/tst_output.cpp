// Printing a report to its device: printer (to a file here), PDF and screen.
#include "EngineTestSupport.h"
#include "PopplerTools.h"
#include "reports/engine/ReportOutput.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace enginetest;

namespace {
// Two pages, a word at (100 mm, 150 mm) on each.
void buildTwoPages(Report &report)
{
    basicSettings(report);
    report.settings().documentName = QStringLiteral("Teste de impressão");
    Band *detail = report.body().setBand(BandKind::Detail, 150, QStringLiteral("Detail"));
    label(detail, QStringLiteral("laAlvo"), QStringLiteral("Alvo"), {90, 140, 30, 5});
    report.body().setBand(BandKind::Summary, 150, QStringLiteral("Summary"));
    label(report.body().summary(), QStringLiteral("laFim"), QStringLiteral("Fim"), {90, 140, 30, 5});
}

// Where pdftotext found a word on the first page, in points from the top left corner.
QPointF wordPosition(const QString &file, const QString &word)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                               QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(word));
    const auto m = re.match(html);
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

QStringList pageTexts(const QString &file, int pages)
{
    QStringList out;
    for (int p = 1; p <= pages; ++p)
        out << runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                                     QString::number(p), file, QStringLiteral("-")})
                   .trimmed();
    return out;
}
} // namespace

class TestOutput : public QObject {
    Q_OBJECT
private slots:
    void pageDrawnFullSizeOnEveryDevice_data();
    void pageDrawnFullSizeOnEveryDevice();
    void copiesAndCollation_data();
    void copiesAndCollation();
    void cancelledPrintDialogPrintsNothing();
    void copiesSetBeforePrintAreMade_data();
    void copiesSetBeforePrintAreMade();
    void unknownPrinterIsReported();
    void pdfOpenedAfterWritingWhenAsked();
    void screenReceivesPages();

private:
    QTemporaryDir m_dir;
};

void TestOutput::pageDrawnFullSizeOnEveryDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::newRow("printer") << QStringLiteral("Printer");
    QTest::newRow("pdf") << QStringLiteral("PDF");
}

// A word placed 100 mm from the left and 150 mm from the top of the paper lands there, at
// full size, on the printer as in the PDF.
void TestOutput::pageDrawnFullSizeOnEveryDevice()
{
    QFETCH(QString, device);
    Report report;
    buildTwoPages(report);
    const QString file = m_dir.filePath(device + QStringLiteral(".pdf"));
    QVERIFY(deviceTypeFromName(device, &report.settings().device));
    report.settings().showPrintDialog = false;
    report.settings().outputFileName = file;
    Run run;
    LayoutEnvironment env;
    env.measurer = &run.metrics;
    OutputServices services;
    if (report.settings().device == DeviceType::Printer)
        services.printToFile = file;
    const OutputResult result = printReport(report, env, services);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(pdfInfo(file).contains(QStringLiteral("(A4)")));
    const QPointF at = wordPosition(file, QStringLiteral("Alvo"));
    const double mmToPt = 72 / 25.4;
    QVERIFY2(std::abs(at.x() - 100 * mmToPt) < 1.5, qPrintable(QString::number(at.x())));
    QVERIFY2(std::abs(at.y() - 150 * mmToPt) < 3, qPrintable(QString::number(at.y())));
}

void TestOutput::copiesAndCollation_data()
{
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("collated") << true << QStringList{"Alvo", "Fim", "Alvo", "Fim"};
    QTest::newRow("not collated") << false << QStringList{"Alvo", "Alvo", "Fim", "Fim"};
}

void TestOutput::copiesAndCollation()
{
    QFETCH(bool, collate);
    QFETCH(QStringList, pages);
    Report report;
    buildTwoPages(report);
    report.settings().copies = 2;
    report.settings().collate = collate;
    report.settings().showPrintDialog = false;
    const QString file = m_dir.filePath(QStringLiteral("copias-%1.pdf").arg(collate));
    Run run;
    LayoutEnvironment env;
    env.measurer = &run.metrics;
    OutputServices services;
    services.printToFile = file;
    const OutputResult result = printReport(report, env, services);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(pageTexts(file, 4), pages);
}

void TestOutput::cancelledPrintDialogPrintsNothing()
{
    Report report;
    buildTwoPages(report);
    report.settings().showPrintDialog = true;
    report.bindEvent(events::PrintDialogClose, QStringLiteral("LaudoRepPrintDialogClose"));
    const QString file = m_dir.filePath(QStringLiteral("cancelado.pdf"));
    Run run;
    bool closed = false;
    run.handlers.add(QStringLiteral("LaudoRepPrintDialogClose"), [&](EventContext &) { closed = true; });
    LayoutEnvironment env;
    env.measurer = &run.metrics;
    env.handlers = &run.handlers;
    OutputServices services;
    services.printToFile = file;
    int dialogs = 0;
    services.printDialog = [&](QPrinter &) {
        ++dialogs;
        return false;
    };
    const OutputResult result = printReport(report, env, services);
    QVERIFY(!result.ok);
    QVERIFY(result.cancelled);
    QCOMPARE(dialogs, 1);
    QVERIFY(closed);
    QVERIFY(!QFile::exists(file));
}

void TestOutput::copiesSetBeforePrintAreMade_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("without the print dialog") << false;
    QTest::newRow("with the print dialog") << true;
}

// The laudo's before-print handler sets the copies from the lab's option: this print makes
// them, and the print dialog offers them.
void TestOutput::copiesSetBeforePrintAreMade()
{
    QFETCH(bool, dialog);
    Report report;
    buildTwoPages(report);
    report.settings().copies = 1;
    report.settings().collate = true;
    report.settings().showPrintDialog = dialog;
    report.bindEvent(events::BeforePrint, QStringLiteral("LaudoRepBeforePrint"));
    Run run;
    run.handlers.add(QStringLiteral("LaudoRepBeforePrint"), [](EventContext &ctx) { ctx.report().settings().copies = 3; });
    LayoutEnvironment env;
    env.measurer = &run.metrics;
    env.handlers = &run.handlers;
    OutputServices services;
    services.printToFile = m_dir.filePath(QStringLiteral("copias-do-evento-%1.pdf").arg(dialog));
    int offered = 0;
    services.printDialog = [&](QPrinter &printer) {
        offered = printer.copyCount();
        return true;
    };
    const OutputResult result = printReport(report, env, services);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(offered, dialog ? 3 : 0);
    QVERIFY(pdfInfo(services.printToFile).contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n"))));
}

void TestOutput::unknownPrinterIsReported()
{
    Report report;
    buildTwoPages(report);
    report.settings().printerName = QStringLiteral("Impressora do 2º andar");
    report.settings().showPrintDialog = false;
    LayoutEnvironment env;
    const OutputResult result = printReport(report, env);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("Impressora do 2º andar")), qPrintable(result.error));
}

void TestOutput::pdfOpenedAfterWritingWhenAsked()
{
    Report report;
    buildTwoPages(report);
    report.settings().device = DeviceType::Pdf;
    report.settings().outputFileName = m_dir.filePath(QStringLiteral("2019_123_A.pdf"));
    report.settings().pdf.openAfterWriting = true;
    LayoutEnvironment env;
    OutputServices services;
    QStringList opened;
    services.openFile = [&](const QString &f) { opened << f; };
    QVERIFY(printReport(report, env, services).ok);
    QCOMPARE(opened, QStringList{report.settings().outputFileName});

    report.settings().outputFileName.clear();
    const OutputResult noFile = printReport(report, env, services);
    QVERIFY(!noFile.ok);
    QVERIFY(!noFile.error.isEmpty());
}

void TestOutput::screenReceivesPages()
{
    Report report;
    buildTwoPages(report);
    report.settings().device = DeviceType::Screen;
    LayoutEnvironment env;
    OutputServices services;
    int shown = 0;
    services.showOnScreen = [&](const Document &d) { shown = d.pageCount(); };
    QVERIFY(printReport(report, env, services).ok);
    QCOMPARE(shown, 2);
}

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
