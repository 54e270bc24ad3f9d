// Events as the laudo's handlers meet them: what a before-print handler sees of the data,
// the page and room a band's handlers see, which events each band instance raises, and what
// hidden bands and detached sub-reports leave on the page.
#include "EngineTestSupport.h"

#include <QTest>

using namespace enginetest;

class TestEvents : public QObject {
    Q_OBJECT
private slots:
    void beforePrintSeesFirstRecord_data();
    void beforePrintSeesFirstRecord();
    void firstBandHandlersSeeTheirPage_data();
    void firstBandHandlersSeeTheirPage();
    void eventsRaisedPerBandInstance();
    void hiddenDetailTakesNoRoom();
    void pageGivenUpBeforeHiddenRowsAddsNoPage();
};

void TestEvents::beforePrintSeesFirstRecord_data()
{
    QTest::addColumn<QStringList>("signers");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("two signers: attached, a cell each")
        << QStringList{"Dra. Ana", "Dr. Rui"} << QStringList{"Assinado eletronicamente por:", "Dra. Ana", "Dr. Rui"};
    QTest::newRow("no signer: detached, printed once without data")
        << QStringList{} << QStringList{"Assinado eletronicamente por:", ""};
}

// The layout script of the laudo reads the signature pipeline before the report prints, on a
// form whose pipelines nobody opened yet; it must see the first signer.
void TestEvents::beforePrintSeesFirstRecord()
{
    QFETCH(QStringList, signers);
    QFETCH(QStringList, texts);
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *signatures = textPipeline(run.pipelines, QStringLiteral("pipeAssinaturasMultiplas"),
                                              {QStringLiteral("NOME")});
    for (const QString &s : signers)
        signatures->addRow({s});
    signatureSubReport(report);
    report.script().push_back({QString(), events::BeforePrint, QStringLiteral("ScriptBeforePrint")});
    QVariant seen;
    run.handlers.add(QStringLiteral("ScriptBeforePrint"), [&seen](EventContext &ctx) {
        Pipeline *p = ctx.pipeline(QStringLiteral("pipeAssinaturasMultiplas"));
        seen = p->value(QStringLiteral("NOME"));
        ctx.component(QStringLiteral("SubReport19"))->body()->setPipeline(seen.toString().isEmpty() ? QString() : p->name());
    });

    const Document doc = run.layout(report);
    QCOMPARE(seen.toString(), signers.value(0));
    QCOMPARE(allTexts(doc), texts);
    QCOMPARE(run.pipelines[0]->openCount(), 1);
}

void TestEvents::firstBandHandlersSeeTheirPage_data()
{
    QTest::addColumn<bool>("inSubReport");
    QTest::newRow("title of the report") << false;
    QTest::newRow("title of a sub-report in the first band") << true;
}

// A handler that gives up the page when the room left is short must not push the very first
// title to a second page: it runs on page 1, with the room below the page header.
void TestEvents::firstBandHandlersSeeTheirPage()
{
    QFETCH(bool, inSubReport);
    Report report;
    basicSettings(report);
    report.setPageHeader(20, QStringLiteral("Header"));
    Band *title = nullptr;
    if (inSubReport) {
        Band *band = report.body().setBand(BandKind::Detail, 10, QStringLiteral("Detail"));
        band->setDynamic(true);
        SubReportComponent *sub = subReport(band, QStringLiteral("LaudoMacro"), QString(), {0, 0, 180, 10});
        title = sub->body()->setBand(BandKind::Title, 5, QStringLiteral("LaudoMacroTitle"));
        sub->body()->setBand(BandKind::Detail, 5, QStringLiteral("LaudoMacroDetail"));
    } else {
        title = report.body().setBand(BandKind::Title, 5, QStringLiteral("Title"));
    }
    label(title, QStringLiteral("laTitulo"), QStringLiteral("Macroscopia"), {0, 0, 50, 4});
    title->bindEvent(events::BeforePrint, QStringLiteral("TitleBeforePrint"));
    Run run;
    int pageSeen = -1;
    double roomSeen = -1;
    run.handlers.add(QStringLiteral("TitleBeforePrint"), [&](EventContext &ctx) {
        pageSeen = ctx.pageNumber();
        roomSeen = ctx.spaceLeftMm();
        if (ctx.spaceLeftMm() < 50)
            ctx.giveUpPage();
    });

    const Document doc = run.layout(report);
    QCOMPARE(pageSeen, 1);
    QCOMPARE(roomSeen, 297.0 - 10 - 10 - 20);
    QCOMPARE(doc.pageCount(), 1);
    const auto found = findText(doc, QStringLiteral("Macroscopia"));
    QVERIFY(found);
    QCOMPARE(found->page, 0);
    QCOMPARE(found->item.rect.top(), 30.0);
}

// Before-print for every instance of a band, before-generate only for those left visible, in
// print order: the page header of each page, then the rows on it.
void TestEvents::eventsRaisedPerBandInstance()
{
    Report report;
    basicSettings(report);
    report.settings().passes = 1; // a second pass raises them all again
    Band *header = report.setPageHeader(10, QStringLiteral("Header"));
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("NOME")});
    for (const char *n : {"A", "B", "C"})
        data->addRow({QString::fromLatin1(n)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    Band *detail = report.body().setBand(BandKind::Detail, 150, QStringLiteral("Detail"));
    field(detail, QStringLiteral("dbNome"), QStringLiteral("pipeDados"), QStringLiteral("NOME"), {0, 0, 20, 4});
    QStringList log;
    for (Band *band : {header, detail}) {
        band->bindEvent(events::BeforePrint, band->name() + QStringLiteral("BeforePrint"));
        band->bindEvent(events::BeforeGenerate, band->name() + QStringLiteral("BeforeGenerate"));
    }
    auto record = [&](EventContext &ctx) {
        QString entry = ctx.sender()->isNamed(QStringLiteral("Header"))
                            ? QStringLiteral("Header %1").arg(ctx.pageNumber())
                            : QStringLiteral("Detail ") + ctx.pipeline(QStringLiteral("pipeDados"))->value(QStringLiteral("NOME")).toString();
        log << entry + QLatin1Char(' ') + ctx.event();
    };
    run.handlers.add(QStringLiteral("HeaderBeforePrint"), record);
    run.handlers.add(QStringLiteral("HeaderBeforeGenerate"), record);
    run.handlers.add(QStringLiteral("DetailBeforePrint"), [&](EventContext &ctx) {
        record(ctx);
        ctx.band(QStringLiteral("Detail"))->setVisible(ctx.pipeline(QStringLiteral("pipeDados"))->value(QStringLiteral("NOME")) != QStringLiteral("B"));
    });
    run.handlers.add(QStringLiteral("DetailBeforeGenerate"), record);

    const Document doc = run.layout(report);
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(log, (QStringList{"Header 1 beforePrint", "Header 1 beforeGenerate", "Detail A beforePrint",
                               "Detail A beforeGenerate", "Detail B beforePrint", "Detail C beforePrint",
                               "Detail C beforeGenerate", "Header 2 beforePrint", "Header 2 beforeGenerate"}));
    QCOMPARE(findText(doc, QStringLiteral("C"))->page, 1);
}

// A row hidden by its handler leaves no gap, in the main report and in a sub-report, and
// what follows the sub-report moves up with it.
void TestEvents::hiddenDetailTakesNoRoom()
{
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *pieces = textPipeline(run.pipelines, QStringLiteral("PipeMacroscopias"), {QStringLiteral("PECA")});
    for (const char *n : {"1", "2", "3"})
        pieces->addRow({QString::fromLatin1(n)});
    Band *band = report.body().setBand(BandKind::Detail, 12, QStringLiteral("Detail"));
    band->setDynamic(true);
    SubReportComponent *sub = subReport(band, QStringLiteral("LaudoMacro"), QStringLiteral("PipeMacroscopias"), {0, 0, 180, 5});
    Band *row = sub->body()->setBand(BandKind::Detail, 6, QStringLiteral("LaudoMacroDetail"));
    row->setBottomOffsetMm(1);
    field(row, QStringLiteral("LaudolbMacroNum"), QStringLiteral("PipeMacroscopias"), QStringLiteral("PECA"), {0, 0, 10, 4});
    row->bindEvent(events::BeforePrint, QStringLiteral("LaudoMacroDetailBeforePrint"));
    label(band, QStringLiteral("laDepois"), QStringLiteral("Depois"), {0, 7, 50, 4})->setShiftRelativeTo(QStringLiteral("LaudoMacro"));
    run.handlers.add(QStringLiteral("LaudoMacroDetailBeforePrint"), [](EventContext &ctx) {
        ctx.band(QStringLiteral("LaudoMacroDetail"))
            ->setVisible(ctx.pipeline(QStringLiteral("PipeMacroscopias"))->value(QStringLiteral("PECA")) != QStringLiteral("2"));
    });

    const Document doc = run.layout(report);
    QCOMPARE(allTexts(doc), (QStringList{"1", "3", "Depois"}));
    QCOMPARE(findText(doc, QStringLiteral("3"))->item.rect.top(), 10.0 + 7);
    // Two rows of 7 mm where the design had 5 mm, then the 2 mm the design keeps between them.
    QCOMPARE(findText(doc, QStringLiteral("Depois"))->item.rect.top(), 10.0 + 14 + 2);
}

// A page is started for a row before its handlers run; when they hide it, and every row after
// it, the report ends on the page before: no page with only its header and footer.
void TestEvents::pageGivenUpBeforeHiddenRowsAddsNoPage()
{
    Report report;
    basicSettings(report);
    report.settings().passes = 1;
    label(report.setPageHeader(10, QStringLiteral("Header")), QStringLiteral("laCab"), QStringLiteral("Laudo"),
          {0, 0, 50, 4});
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("NOME")});
    for (const char *n : {"A", "B", "C"})
        data->addRow({QString::fromLatin1(n)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    Band *detail = report.body().setBand(BandKind::Detail, 10, QStringLiteral("Detail"));
    field(detail, QStringLiteral("dbNome"), QStringLiteral("pipeDados"), QStringLiteral("NOME"), {0, 0, 20, 4});
    detail->bindEvent(events::BeforePrint, QStringLiteral("DetailBeforePrint"));
    detail->bindEvent(events::AfterPrint, QStringLiteral("DetailAfterPrint"));
    int pagesSeen = 0;
    run.handlers.add(QStringLiteral("DetailBeforePrint"), [&](EventContext &ctx) {
        pagesSeen = std::max(pagesSeen, ctx.pageNumber());
        ctx.band(QStringLiteral("Detail"))->setVisible(ctx.pipeline(QStringLiteral("pipeDados"))->value(QStringLiteral("NOME")) == QStringLiteral("A"));
    });
    run.handlers.add(QStringLiteral("DetailAfterPrint"), [](EventContext &ctx) { ctx.giveUpPage(); });

    const Document doc = run.layout(report);
    QCOMPARE(pagesSeen, 2); // B and C were looked at on the page given up for them
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(allTexts(doc), (QStringList{"Laudo", "A"}));
}

QTEST_MAIN(TestEvents)
#include "tst_events.moc"
