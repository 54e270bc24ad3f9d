// The preview widget, offscreen: pages, zoom, busy state, cancel, status and scrolling.
#include "EngineTestSupport.h"
#include "reports/engine/PipelineError.h"
#include "reports/engine/TextFilePipeline.h"
#include "reports/engine/viewer/ReportViewer.h"

#include <QSignalSpy>
#include <QTest>

using namespace enginetest;

namespace {
// Each band is 100 mm high, so two records fill a page. For example, 6 records give 3 pages and 1
// record gives 1 page.
void buildPages(Report &report, Run &run, int records)
{
    basicSettings(report);
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("N")});
    for (int i = 1; i <= records; ++i)
        data->addRow({QStringLiteral("Registro %1").arg(i)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    Band *band = report.body().setBand(BandKind::Detail, 100, QStringLiteral("Detail"));
    field(band, QStringLiteral("dbN"), QStringLiteral("pipeDados"), QStringLiteral("N"), {0, 0, 80, 10})->setFont(font(24, true));
    // The viewer reaches pipelines through run.registry, which each test hands over as
    // env.pipelines, so every pipeline created here is added to it.
    for (auto &p : run.pipelines)
        run.registry.add(p.get());
}
} // namespace

class TestViewer : public QObject {
    Q_OBJECT
private slots:
    void navigatesPages();
    void zoomSettings_data();
    void zoomSettings();
    void regenerateReportsBusyAndStatus();
    void cancelStopsRegeneration();
    void showsThePage();
    void regenerateLetsErrorsThrough_data();
    void regenerateLetsErrorsThrough();
};

void TestViewer::navigatesPages()
{
    Report report;
    Run run;
    buildPages(report, run, 6); // two bands a page: three pages
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    ReportViewer viewer;
    viewer.setReport(&report, env);
    QVERIFY(viewer.regenerate());
    QCOMPARE(viewer.pageCount(), 3);
    QCOMPARE(viewer.currentPage(), 1);
    // The spy is attached after regenerate, so it counts navigation only.
    QSignalSpy pages(&viewer, &ReportViewer::pageChanged);
    viewer.priorPage(); // nothing before page 1
    QCOMPARE(pages.count(), 0);
    viewer.nextPage();
    QCOMPARE(viewer.currentPage(), 2);
    viewer.lastPage();
    QCOMPARE(viewer.currentPage(), 3);
    viewer.nextPage(); // nothing after the last
    QCOMPARE(viewer.currentPage(), 3);
    viewer.gotoPage(1);
    QCOMPARE(viewer.currentPage(), 1);
    viewer.gotoPage(99);
    QCOMPARE(viewer.currentPage(), 3);
    viewer.firstPage();
    // Five signals arrive: nextPage, lastPage, gotoPage(1), gotoPage(99) (which clamps to 3) and
    // firstPage. The priorPage on page 1 and the nextPage on the last page emit nothing.
    QCOMPARE(pages.count(), 5);
    QCOMPARE(viewer.status(), QStringLiteral("Página 1 de 3"));
}

void TestViewer::zoomSettings_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("percentage");
    QTest::newRow("100 %") << int(ZoomSetting::Percent100) << 0;
    // A non-zero percentage goes through setZoomPercentage, which has to switch the setting to
    // Percentage as well; the check right after the zoom is set confirms this.
    QTest::newRow("percentage") << int(ZoomSetting::Percentage) << 150;
    QTest::newRow("page width") << int(ZoomSetting::PageWidth) << 0;
    QTest::newRow("whole page") << int(ZoomSetting::WholePage) << 0;
}

void TestViewer::zoomSettings()
{
    QFETCH(int, setting);
    QFETCH(int, percentage);
    Report report;
    Run run;
    buildPages(report, run, 2);
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setReport(&report, env);
    QVERIFY(viewer.regenerate());
    if (percentage)
        viewer.setZoomPercentage(percentage);
    else
        viewer.setZoomSetting(ZoomSetting(setting));
    QCOMPARE(int(viewer.zoomSetting()), setting);
    // These are the sizes of a 210 × 297 mm page in pixels at 100 %: millimetres / 25.4 × dpi. At
    // 96 dpi that gives about 793.7 by 1122.5.
    const double pageWidthAt100 = 210 / 25.4 * viewer.logicalDpiX();
    const double pageHeightAt100 = 297 / 25.4 * viewer.logicalDpiY();
    // The expected zoom allows 20 px of margin in the viewport. With a 780 px wide viewport, w is
    // 760, and page width gives int(760 / 793.7 × 100) = 95.
    const int w = viewer.viewport()->width() - 20;
    const int h = viewer.viewport()->height() - 20;
    switch (ZoomSetting(setting)) {
    case ZoomSetting::Percent100: QCOMPARE(viewer.calculatedZoom(), 100); break;
    case ZoomSetting::Percentage: QCOMPARE(viewer.calculatedZoom(), 150); break;
    case ZoomSetting::PageWidth: QCOMPARE(viewer.calculatedZoom(), int(w / pageWidthAt100 * 100)); break;
    case ZoomSetting::WholePage:
        // Whole page takes the smaller of the width and height ratios so the page fits both ways.
        // The result is truncated by int().
        QCOMPARE(viewer.calculatedZoom(), int(std::min(w / pageWidthAt100, h / pageHeightAt100) * 100));
        break;
    }
    // A page larger than the window scrolls.
    viewer.setZoomPercentage(200);
    viewer.setVerticalScrollPosition(120);
    QCOMPARE(viewer.verticalScrollPosition(), 120);
}

void TestViewer::regenerateReportsBusyAndStatus()
{
    Report report;
    Run run;
    buildPages(report, run, 6);
    // With two passes, the status runs from "Calculando página 1" through "Gerando página 3" to
    // the final page status, and busy switches on and off exactly once.
    report.settings().passes = 2;
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    ReportViewer viewer;
    viewer.setReport(&report, env);
    QStringList statuses;
    QList<bool> busyStates;
    connect(&viewer, &ReportViewer::statusChanged, &viewer, [&] { statuses << viewer.status(); });
    connect(&viewer, &ReportViewer::printStateChanged, &viewer, [&] { busyStates << viewer.busy(); });
    QVERIFY(viewer.regenerate());
    QCOMPARE(busyStates, (QList<bool>{true, false}));
    QCOMPARE(statuses.first(), QStringLiteral("Calculando página 1"));
    QVERIFY(statuses.contains(QStringLiteral("Gerando página 3")));
    QCOMPARE(statuses.last(), QStringLiteral("Página 1 de 3"));
}

void TestViewer::cancelStopsRegeneration()
{
    Report report;
    Run run;
    // 200 records would give about 100 pages, so a page count below 100 shows the run stopped
    // early.
    buildPages(report, run, 200);
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    ReportViewer viewer;
    viewer.setReport(&report, env);
    // The cancel comes from inside a statusChanged slot while regenerate is still running, so the
    // viewer has to honour a cancel requested during its own signal.
    connect(&viewer, &ReportViewer::statusChanged, &viewer, [&] {
        if (viewer.busy() && viewer.status() == QStringLiteral("Calculando página 2"))
            viewer.cancel();
    });
    QVERIFY(!viewer.regenerate());
    QVERIFY(!viewer.busy());
    QVERIFY(viewer.document().cancelled);
    QVERIFY(viewer.pageCount() < 100);
    QCOMPARE(viewer.status(), QStringLiteral("Cancelado"));
}

void TestViewer::showsThePage()
{
    Report report;
    Run run;
    buildPages(report, run, 1);
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    ReportViewer viewer;
    viewer.resize(600, 800);
    viewer.setZoomSetting(ZoomSetting::WholePage);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setReport(&report, env);
    QVERIFY(viewer.regenerate());
    const QImage shot = viewer.viewport()->grab().toImage();
    // The page is white and carries dark text near its top left.
    int white = 0, dark = 0;
    // Every other pixel is sampled in both directions, a quarter of the image. In a 600 × 800 grab
    // that is 120 000 samples, so the white test needs more than half of them above gray 250.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const int g = qGray(shot.pixel(x, y));
            white += g > 250;
            dark += g < 60;
        }
    QVERIFY(white > shot.width() * shot.height() / 8);
    QVERIFY(dark > 20);
}

void TestViewer::regenerateLetsErrorsThrough_data()
{
    QTest::addColumn<bool>("handlerThrows");
    QTest::newRow("pipeline that cannot open") << false;
    QTest::newRow("handler that throws") << true;
}

// A print run that regenerates the viewer must learn that the layout failed: the error reaches
// it; the viewer is no longer busy, says so, and keeps the pages it showed.
void TestViewer::regenerateLetsErrorsThrough()
{
    QFETCH(bool, handlerThrows);
    Report report;
    Run run;
    buildPages(report, run, 2);
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    // Handlers are passed in so that the throwing handler bound below is reached during layout.
    env.handlers = &run.handlers;
    ReportViewer viewer;
    viewer.setReport(&report, env);
    QVERIFY(viewer.regenerate());
    // The first successful layout gives one page. That page has to remain after the failing
    // regenerate.
    QCOMPARE(viewer.pageCount(), 1);

    TextFilePipeline labels(QStringLiteral("pptpCapsEtq"));
    // The folder does not exist, so opening the pipeline fails and regenerate has to let the
    // PipelineError through.
    labels.setFileName(QStringLiteral("nao-existe/etiquetas.txt"));
    if (handlerThrows) {
        report.bindEvent(events::BeforePrint, QStringLiteral("LaudoRepBeforePrint"));
        run.handlers.add(QStringLiteral("LaudoRepBeforePrint"),
                         [](EventContext &) { throw std::runtime_error("option 184 unreadable"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, viewer.regenerate());
    } else {
        run.registry.add(&labels);
        report.body().setPipeline(QStringLiteral("pptpCapsEtq"));
        QVERIFY_THROWS_EXCEPTION(PipelineError, viewer.regenerate());
    }
    // Even though the exception escaped, the busy flag is cleared and the status shows the error.
    QVERIFY(!viewer.busy());
    QVERIFY2(viewer.status().startsWith(QStringLiteral("Erro: ")), qPrintable(viewer.status()));
    QCOMPARE(viewer.pageCount(), 1);
}

QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
