// scratch probes
#include "EngineTestSupport.h"
#include <QtTest>
using namespace enginetest;
// Qt Test probes of layout edge cases: negative, oversized and near-zero sizes, sub-report
// columns, and anchored components. Some slots assert a bound; the others only print what the
// engine produced, for inspection.
class Probe : public QObject {
    Q_OBJECT
private slots:
    void negativeBandHeight()
    {
        Report report; basicSettings(report);
        Run run;
        MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("p"), {QStringLiteral("N")});
        // Three rows over a detail band of -5 mm, placed between a 20 mm title and a summary.
        for (int i = 0; i < 3; ++i) data->addRow({QString::number(i)});
        report.body().setPipeline(QStringLiteral("p"));
        label(report.body().setBand(BandKind::Title, 20), "t", "Titulo", {0, 0, 50, 4});
        field(report.body().setBand(BandKind::Detail, -5), "d", "p", "N", {0, 0, 50, 4});
        label(report.body().setBand(BandKind::Summary, 10), "s", "Resumo", {0, 0, 50, 4});
        Document doc = run.layout(report);
        for (const Page &p : doc.pages) for (auto &it : p.items) qDebug() << describePrimitive(it);
        // The 10 mm top margin plus the 20 mm title gives 30 mm, so the negative detail height
        // must not pull the summary above that.
        QVERIFY(findText(doc, "Resumo")->item.rect.top() >= 30.0);
    }
    void negativeFooter()
    {
        Report report; basicSettings(report);
        Run run;
        // A -20 mm footer, with 30 detail rows of 20 mm that are enough to fill several pages.
        label(report.setPageFooter(-20), "f", "Rodape", {0, 0, 50, 4});
        MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("p"), {QStringLiteral("N")});
        for (int i = 0; i < 30; ++i) data->addRow({QString::number(i)});
        report.body().setPipeline(QStringLiteral("p"));
        field(report.body().setBand(BandKind::Detail, 20), "d", "p", "N", {0, 0, 50, 4});
        Document doc = run.layout(report);
        // 287 mm is the A4 height of 297 less the 10 mm bottom margin; the extra 0.001 allows for
        // rounding. Each failing primitive is described in the message.
        for (const Page &p : doc.pages) for (auto &it : p.items) QVERIFY2(primitiveBounds(it).bottom() <= 287.001, qPrintable(describePrimitive(it)));
    }
    void hugeFooter()
    {
        Report report; basicSettings(report);
        Run run;
        // A 400 mm footer is taller than the whole page; the slot asserts nothing and prints the
        // page count and the cancelled flag.
        label(report.setPageFooter(400), "f", "Rodape", {0, 0, 50, 4});
        MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("p"), {QStringLiteral("N")});
        for (int i = 0; i < 3; ++i) data->addRow({QString::number(i)});
        report.body().setPipeline(QStringLiteral("p"));
        field(report.body().setBand(BandKind::Detail, 20), "d", "p", "N", {0, 0, 50, 4});
        Document doc = run.layout(report);
        qDebug() << doc.pageCount() << doc.cancelled;
        // Prints at most the first three pages, copying them into a temporary vector when there
        // are more.
        for (const Page &p : doc.pages.size() > 3 ? std::vector<Page>(doc.pages.begin(), doc.pages.begin()+3) : doc.pages) for (auto &it : p.items) qDebug() << describePrimitive(it);
    }
    void oneColumn()
    {
        Report report; basicSettings(report);
        Run run;
        MemoryPipeline *images = textPipeline(run.pipelines, QStringLiteral("PipeImagens"), {QStringLiteral("NOME")});
        for (int i = 0; i < 2; ++i) images->addRow({QStringLiteral("img%1").arg(i)});
        Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
        band->setDynamic(true);
        SubReportComponent *sub = subReport(band, QStringLiteral("srImagens"), QStringLiteral("PipeImagens"), {0, 0, 180, 5});
        // With these column settings, the second image row is expected to be placed 60 mm to the
        // right of the first.
        sub->body()->setColumns({{60, 60}});
        Band *cell = sub->body()->setBand(BandKind::Detail, 10, QStringLiteral("ImagemDetail"));
        field(cell, QStringLiteral("dbNome"), QStringLiteral("PipeImagens"), QStringLiteral("NOME"), {5, 0, 40, 4});
        const Document doc = run.layout(report);
        // 10 mm margin, plus 60 mm to the second column, plus the field's own 5 mm, gives 75.
        QCOMPARE(findText(doc, "img1")->item.rect.left(), 10.0 + 60 + 5);
    }
    void zeroWidthMemo()
    {
        Report report; basicSettings(report);
        Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
        band->setDynamic(true);
        // A negative width, then a near-zero width with zero height. No pipelines are registered,
        // and the slot only prints the page count, so it checks just that layout returns.
        memo(band, "m", linesOfText(3), {0, 0, -10, 4});
        memo(band, "m2", linesOfText(3), {0, 0, 0.0001, 0});
        Run run;
        const Document doc = run.layout(report);
        qDebug() << doc.pageCount();
    }
    void followAnchored()
    {
        Report report; basicSettings(report);
        Band *band = report.body().setBand(BandKind::Detail, 12, QStringLiteral("Detail"));
        band->setDynamic(true);
        // Four lines at 4 mm a line need 16 mm, well beyond the memo's 4 mm geometry, so the memo
        // stretches.
        memo(band, QStringLiteral("mmDiag"), linesOfText(4), {0, 0, 50, 4});
        label(band, "a", "Anc", {0, 7, 50, 4})->setAnchorBottom(true);
        // a is anchored to the bottom and b shifts relative to a; both rects are printed to
        // compare how far each moved when the memo grew.
        label(band, "b", "Seg", {60, 7, 50, 4})->setShiftRelativeTo("a");
        Run run;
        const Document doc = run.layout(report);
        qDebug() << findText(doc, "Anc")->item.rect << findText(doc, "Seg")->item.rect;
    }
};
QTEST_MAIN(Probe)
#include "probe.moc"
