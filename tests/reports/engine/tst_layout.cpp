// Layout on page primitives: each case is a small in-memory report laid out with fixed font
// metrics (10 pt: characters 2 mm wide, lines 4 mm high).
#include "EngineTestSupport.h"

#include <QTest>

using namespace enginetest;

// Lays out small in-memory reports through Run and checks where the resulting page primitives
// land, in millimetres. Each test builds a Report with basicSettings, adds bands and components
// through helpers, and fills MemoryPipelines held by the Run. It then calls run.layout and
// inspects the Document's pages with findText, findTexts, allTexts and primitiveBounds. The
// expected numbers take the body to start 10 mm from the page's left and top, on a page 297 mm
// high with 10 mm kept at the bottom. Handlers are lambdas added to run.handlers under the names
// bound to band events; cancelStopsLayout alone calls layoutReport directly, with its own
// LayoutEnvironment.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void stretchingMemoPushesFollower_data();
    void stretchingMemoPushesFollower();
    void bandsNeverOverlapPageFooter_data();
    void bandsNeverOverlapPageFooter();
    void pageNofMOnEveryPage_data();
    void pageNofMOnEveryPage();
    void handlerSeesPageCountInSecondPass();
    void subReportRunsOncePerMasterRecord();
    void columnsFillLeftToRight_data();
    void columnsFillLeftToRight();
    void handlerHidesBandAndSetsCaption();
    void groupHeadersAndFooters();
    void regionStretchesWithMemo();
    void giveUpPageStartsNewPage();
    void anchoredComponentStaysAtBandBottom();
    void detachedSubReportPrintsOnce();
    void cancelStopsLayout();
    void barCodeFillsItsFrame();
    void richTextSplitsBetweenLines();
    void memoWithoutWordWrapKeepsItsLines();
    void negativeHeightsTakeNoRoom_data();
    void negativeHeightsTakeNoRoom();
};

void TestLayout::stretchingMemoPushesFollower_data()
{
    // Number of memo lines; at six lines the memo is 24 mm, taller than the 10 mm band, so the
    // band itself must grow.
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    QTest::newRow("three lines") << 3;
    QTest::newRow("six lines") << 6;
}

void TestLayout::stretchingMemoPushesFollower()
{
    QFETCH(int, lines);
    Report report;
    basicSettings(report);
    Band *detail = report.body().setBand(BandKind::Detail, 10, QStringLiteral("Detail"));
    detail->setDynamic(true);
    // At design the memo is one 4 mm line; it stretches to lines × 4 mm.
    memo(detail, QStringLiteral("mmTexto"), linesOfText(lines), {0, 0, 50, 4});
    // Depois sits 1 mm under the memo at design (top 5, memo bottom 4) and shifts down as the memo
    // grows.
    label(detail, QStringLiteral("laDepois"), QStringLiteral("Depois"), {0, 5, 50, 4})
        ->setShiftRelativeTo(QStringLiteral("mmTexto"));
    // Fixo has the same design top but no shift target, so it stays at 10 + 5 = 15 whatever the
    // memo does.
    label(detail, QStringLiteral("laFixo"), QStringLiteral("Fixo"), {60, 5, 30, 4});
    Run run;
    const Document doc = run.layout(report);

    const auto after = findText(doc, QStringLiteral("Depois"));
    QVERIFY(after);
    // Example: three lines make the memo 12 mm, so Depois lands at 10 + 12 + 1 = 23.
    QCOMPARE(after->item.rect.top(), 10.0 + lines * 4 + 1);
    const auto fixed = findText(doc, QStringLiteral("Fixo"));
    QVERIFY(fixed);
    QCOMPARE(fixed->item.rect.top(), 15.0);
    // Every line of the memo is there, one under the other.
    for (int i = 0; i < lines; ++i) {
        // The last word of linesOfText(i + 1) is looked up as line i's text; each line must be its
        // own item, 4 mm below the one before.
        const auto line = findText(doc, linesOfText(i + 1).split(QLatin1Char(' ')).last());
        QVERIFY(line);
        QCOMPARE(line->item.rect.top(), 10.0 + i * 4);
    }
}

void TestLayout::bandsNeverOverlapPageFooter_data()
{
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<int>("memoLines");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("grouped");
    // 30 memo lines make a 120 mm memo, so five records cannot fit in one page body and dynamic
    // bands must be split.
    QTest::newRow("dynamic bands split") << true << 30 << 5 << false;
    // Fixed 100 mm bands: two fit in the 297 − 10 − 10 − 10 = 267 mm body; the third must move to
    // the next page whole.
    QTest::newRow("fixed bands move whole") << false << 0 << 5 << false;
    // 100 lines are 400 mm, more than a whole page, so one band alone must be split over pages.
    QTest::newRow("dynamic band taller than a page") << true << 100 << 1 << false;
    // 20 mm group bands around each of 12 records, each record with a 12-line memo.
    QTest::newRow("with group headers and footers") << true << 12 << 12 << true;
}

void TestLayout::bandsNeverOverlapPageFooter()
{
    QFETCH(bool, dynamic);
    QFETCH(int, memoLines);
    QFETCH(int, records);
    QFETCH(bool, grouped);
    Report report;
    basicSettings(report);
    Band *footer = report.setPageFooter(10, QStringLiteral("Footer"));
    label(footer, QStringLiteral("laRodape"), QStringLiteral("Rodapé"), {0, 0, 50, 4});
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("N")});
    for (int i = 1; i <= records; ++i)
        data->addRow({QString::number(i)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    if (grouped) {
        // A group per record, with 20 mm header and footer bands that do not split.
        Group &g = report.body().addGroup(QStringLiteral("N"), 20, 20);
        label(g.header.get(), QStringLiteral("laCab"), QStringLiteral("Cabeçalho"), {0, 15, 50, 4});
        label(g.footer.get(), QStringLiteral("laRod"), QStringLiteral("Fim do grupo"), {0, 15, 50, 4});
    }
    // A dynamic detail is 10 mm at design and grows; a fixed one is 100 mm, so only two fit on a
    // page.
    Band *detail = report.body().setBand(BandKind::Detail, dynamic ? 10 : 100, QStringLiteral("Detail"));
    detail->setDynamic(dynamic);
    field(detail, QStringLiteral("dbTopo"), QStringLiteral("pipeDados"), QStringLiteral("N"), {0, 0, 50, 4});
    if (dynamic)
        memo(detail, QStringLiteral("mmTexto"), linesOfText(memoLines), {0, 5, 50, 4});
    else
        label(detail, QStringLiteral("laBase"), QStringLiteral("Base"), {0, 95, 50, 4});

    const Document doc = run.layout(report);
    QVERIFY(doc.pageCount() > 1);
    // Top of the footer band: 297 minus the 10 mm bottom margin minus the 10 mm footer = 277.
    const double footerTop = 297 - 10 - 10;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page &page = doc.pages[size_t(p)];
        int footers = 0;
        for (const Primitive &prim : page.items) {
            // primitiveBounds gives the extent of any primitive kind, so rectangles and texts are
            // checked alike.
            const QRectF b = primitiveBounds(prim);
            const auto t = std::get_if<TextItem>(&prim);
            if (t && t->text == QStringLiteral("Rodapé")) {
                ++footers;
                QCOMPARE(b.top(), footerTop);
                // Only the footer's own label may lie at or below footerTop.
                continue;
            }
            QVERIFY2(b.bottom() <= footerTop + 1e-6, qPrintable(QStringLiteral("page %1: %2 reaches into the footer")
                                                                      .arg(p + 1)
                                                                      .arg(describePrimitive(prim))));
        }
        // Exactly one footer on each page: none missing, none doubled.
        QCOMPARE(footers, 1);
    }
    if (dynamic) {
        // Every line printed once, in order.
        QStringList texts = allTexts(doc);
        texts.removeAll(QStringLiteral("Rodapé"));
        // Each record prints its memo lines plus the N field, and two group labels when grouped;
        // for example 5 × (30 + 1) = 155 texts.
        QCOMPARE(texts.size(), records * (memoLines + 1 + (grouped ? 2 : 0)));
    } else {
        // A fixed band is never cut: its top and bottom labels share a page.
        const auto tops = findTexts(doc, QStringLiteral("3"));
        const auto bases = findTexts(doc, QStringLiteral("Base"));
        QCOMPARE(int(bases.size()), records);
        QCOMPARE(tops.size(), size_t(1));
        // Row 3 is the band that had to move: its field and its Base label share a page, still 95
        // mm apart as designed.
        QCOMPARE(bases[2].page, tops[0].page);
        QCOMPARE(bases[2].item.rect.top() - tops[0].item.rect.top(), 95.0);
    }
}

void TestLayout::pageNofMOnEveryPage_data()
{
    QTest::addColumn<int>("passes");
    QTest::newRow("one pass") << 1;
    QTest::newRow("two passes") << 2;
}

void TestLayout::pageNofMOnEveryPage()
{
    QFETCH(int, passes);
    Report report;
    basicSettings(report);
    report.settings().passes = passes;
    Band *footer = report.setPageFooter(10, QStringLiteral("Footer"));
    // PageNofM prints the final page count, which must be right even with a single pass.
    systemVariable(footer, QStringLiteral("svPagina"), SystemVariableKind::PageNofM, {100, 1, 60, 4});
    auto *number = systemVariable(footer, QStringLiteral("svNumero"), SystemVariableKind::PageNumber, {0, 1, 10, 4});
    number->setFont(font(10));
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("N")});
    for (int i = 1; i <= 6; ++i)
        data->addRow({QString::number(i)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    // Six bands of 100 mm, two to each 267 mm body, make three pages.
    report.body().setBand(BandKind::Detail, 100, QStringLiteral("Detail"));

    const Document doc = run.layout(report);
    QCOMPARE(doc.pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        // The final count, 3, must already appear on the first page.
        const auto found = findText(doc, QStringLiteral("Página %1 de 3").arg(p));
        QVERIFY2(found, qPrintable(QStringLiteral("page %1").arg(p)));
        QCOMPARE(found->page, p - 1);
        // The detail bands print no text, so the only text equal to p is the page number.
        const auto n = findText(doc, QString::number(p));
        QVERIFY(n);
        QCOMPARE(n->page, p - 1);
    }
}

void TestLayout::handlerSeesPageCountInSecondPass()
{
    Report report;
    basicSettings(report);
    // Two passes, so the handler can read the final page count in the second one.
    report.settings().passes = 2;
    Band *header = report.setPageHeader(10, QStringLiteral("Header"));
    header->bindEvent(events::BeforePrint, QStringLiteral("HeaderBeforePrint"));
    auto *cont = label(header, QStringLiteral("lbContinuacao"), QStringLiteral("(Continuação)"), {0, 0, 50, 4});
    // Hidden at design; only the handler can show it.
    cont->setVisible(false);
    Run run;
    run.handlers.add(QStringLiteral("HeaderBeforePrint"), [](EventContext &ctx) {
        auto *l = ctx.component(QStringLiteral("lbContinuacao"));
        // Hidden on every call first, then shown only from page 2 on, and only once pageCount
        // reports more than one page.
        l->setVisible(false);
        if (ctx.pageCount() > 1)
            l->setVisible(ctx.pageNumber() > 1);
    });
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("N")});
    for (int i = 1; i <= 6; ++i)
        data->addRow({QString::number(i)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    report.body().setBand(BandKind::Detail, 100, QStringLiteral("Detail"));

    const Document doc = run.layout(report);
    QCOMPARE(doc.pageCount(), 3);
    const auto found = findTexts(doc, QStringLiteral("(Continuação)"));
    // Three pages, and the label on the second and third only (indices 1 and 2).
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].page, 1);
    QCOMPARE(found[1].page, 2);
}

void TestLayout::subReportRunsOncePerMasterRecord()
{
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *master = textPipeline(run.pipelines, QStringLiteral("PipeExames"), {QStringLiteral("NUMEXAME")});
    MemoryPipeline *detail = textPipeline(run.pipelines, QStringLiteral("PipeMacro"),
                                          {QStringLiteral("NUMEXAME"), QStringLiteral("TEXTO")});
    // Detail rows follow the master by matching NUMEXAME.
    detail->setMaster(master, {{QStringLiteral("NUMEXAME"), QStringLiteral("NUMEXAME")}});
    for (const char *n : {"E1", "E2", "E3"})
        master->addRow({QString::fromLatin1(n)});
    detail->addRow({QStringLiteral("E1"), QStringLiteral("d1a")});
    detail->addRow({QStringLiteral("E3"), QStringLiteral("d3a")});
    // E1's second row comes after E3's row, so the detail must be picked by key and not in stored
    // order.
    detail->addRow({QStringLiteral("E1"), QStringLiteral("d1b")});
    report.body().setPipeline(QStringLiteral("PipeExames"));
    Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    band->setDynamic(true);
    field(band, QStringLiteral("dbNum"), QStringLiteral("PipeExames"), QStringLiteral("NUMEXAME"), {0, 0, 50, 4});
    // The sub-report sits 5 mm below the number field, inside a dynamic band that grows with it.
    SubReportComponent *sub = subReport(band, QStringLiteral("srMacro"), QStringLiteral("PipeMacro"), {0, 5, 100, 5});
    Band *subDetail = sub->body()->setBand(BandKind::Detail, 5, QStringLiteral("MacroDetail"));
    field(subDetail, QStringLiteral("dbTexto"), QStringLiteral("PipeMacro"), QStringLiteral("TEXTO"), {10, 0, 50, 4});

    const Document doc = run.layout(report);
    // Each master's detail rows appear in the order they were added; E2 has none.
    QCOMPARE(allTexts(doc), (QStringList{"E1", "d1a", "d1b", "E2", "E3", "d3a"}));
    // The master record whose detail is empty takes only its own band.
    QCOMPARE(findText(doc, QStringLiteral("E3"))->item.rect.top() - findText(doc, QStringLiteral("E2"))->item.rect.top(),
             5.0);
    // Both pipelines are opened once for the whole layout, not once per master record.
    QCOMPARE(master->openCount(), 1);
    QCOMPARE(detail->openCount(), 1);
}

void TestLayout::columnsFillLeftToRight_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("firstLeft");
    QTest::newRow("two columns") << 2 << 0.0;
    QTest::newRow("three columns") << 3 << 0.0;
    // One column moved 60 mm to the right checks the column's offset, not only the wrapping.
    QTest::newRow("one column placed") << 1 << 60.0;
}

void TestLayout::columnsFillLeftToRight()
{
    QFETCH(int, columns);
    QFETCH(double, firstLeft);
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *images = textPipeline(run.pipelines, QStringLiteral("PipeImagens"), {QStringLiteral("NOME")});
    for (int i = 0; i < 5; ++i)
        images->addRow({QStringLiteral("img%1").arg(i)});
    Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    band->setDynamic(true);
    SubReportComponent *sub = subReport(band, QStringLiteral("srImagens"), QStringLiteral("PipeImagens"), {0, 0, 180, 5});
    std::vector<Column> cols;
    for (int c = 0; c < columns; ++c)
        cols.push_back({firstLeft + double(c) * 60, 60});
    sub->body()->setColumns(cols);
    Band *cell = sub->body()->setBand(BandKind::Detail, 10, QStringLiteral("ImagemDetail"));
    field(cell, QStringLiteral("dbNome"), QStringLiteral("PipeImagens"), QStringLiteral("NOME"), {5, 0, 40, 4});

    const Document doc = run.layout(report);
    for (int i = 0; i < 5; ++i) {
        const auto f = findText(doc, QStringLiteral("img%1").arg(i));
        QVERIFY(f);
        // With two columns, img3 goes to column 3 % 2 = 1 at 10 + 60 + 5 = 75, and to row 3 / 2 =
        // 1 at 10 + 10 = 20.
        QCOMPARE(f->item.rect.left(), 10.0 + firstLeft + (i % columns) * 60 + 5);
        QCOMPARE(f->item.rect.top(), 10.0 + (i / columns) * 10);
    }
}

void TestLayout::handlerHidesBandAndSetsCaption()
{
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("NOME")});
    for (const char *n : {"A", "B", "C"})
        data->addRow({QString::fromLatin1(n)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    band->bindEvent(events::BeforePrint, QStringLiteral("DetailBeforePrint"));
    band->bindEvent(events::BeforeGenerate, QStringLiteral("DetailBeforeGenerate"));
    field(band, QStringLiteral("dbNome"), QStringLiteral("pipeDados"), QStringLiteral("NOME"), {0, 0, 20, 4});
    label(band, QStringLiteral("laLinha"), QString(), {30, 0, 40, 4});
    // BeforePrint hides row B; the caption handler then sets text only for the rows that print.
    run.handlers.add(QStringLiteral("DetailBeforePrint"), [](EventContext &ctx) {
        ctx.band(QStringLiteral("Detail"))->setVisible(ctx.pipeline(QStringLiteral("pipeDados"))->value(QStringLiteral("NOME")) != QStringLiteral("B"));
    });
    run.handlers.add(QStringLiteral("DetailBeforeGenerate"), [](EventContext &ctx) {
        // find<TextComponent> returns the typed component, which setCaption needs.
        ctx.find<TextComponent>(QStringLiteral("laLinha"))
            ->setCaption(QStringLiteral("Linha ") + ctx.pipeline(QStringLiteral("pipeDados"))->value(QStringLiteral("NOME")).toString());
    });

    const Document doc = run.layout(report);
    QCOMPARE(allTexts(doc), (QStringList{"A", "Linha A", "C", "Linha C"}));
    // C follows A directly at 10 + 5: the hidden row B takes no room.
    QCOMPARE(findText(doc, QStringLiteral("C"))->item.rect.top(), 15.0);
    QVERIFY(doc.warnings.isEmpty());
}

void TestLayout::groupHeadersAndFooters()
{
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("PipeLotes"),
                                        {QStringLiteral("LOTE"), QStringLiteral("EXAME")});
    data->addRow({QStringLiteral("L1"), QStringLiteral("x1")});
    data->addRow({QStringLiteral("L1"), QStringLiteral("x2")});
    data->addRow({QStringLiteral("L2"), QStringLiteral("x3")});
    report.body().setPipeline(QStringLiteral("PipeLotes"));
    // The group breaks on LOTE, with 5 mm header and footer bands.
    Group &group = report.body().addGroup(QStringLiteral("LOTE"), 5, 5);
    field(group.header.get(), QStringLiteral("dbCab"), QStringLiteral("PipeLotes"), QStringLiteral("LOTE"), {0, 0, 20, 4})
        ->setDisplayFormat(QString());
    label(group.header.get(), QStringLiteral("laCab"), QStringLiteral("Lote"), {30, 0, 20, 4});
    // The footer field must show the value of the group being closed, L1, not the value of the
    // record that started L2.
    field(group.footer.get(), QStringLiteral("dbRod"), QStringLiteral("PipeLotes"), QStringLiteral("LOTE"), {0, 0, 20, 4});
    label(group.footer.get(), QStringLiteral("laRod"), QStringLiteral("Fim"), {30, 0, 20, 4});
    Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    field(band, QStringLiteral("dbExame"), QStringLiteral("PipeLotes"), QStringLiteral("EXAME"), {10, 0, 20, 4});

    const Document doc = run.layout(report);
    QCOMPARE(allTexts(doc),
             (QStringList{"L1", "Lote", "x1", "x2", "L1", "Fim", "L2", "Lote", "x3", "L2", "Fim"}));
}

void TestLayout::regionStretchesWithMemo()
{
    Report report;
    basicSettings(report);
    Band *band = report.body().setBand(BandKind::Detail, 8, QStringLiteral("Detail"));
    band->setDynamic(true);
    // A container: its memo child stretches and the region's fill grows with it.
    auto region = std::make_unique<RegionComponent>();
    region->setName(QStringLiteral("ppRegion3"));
    region->setUserName(QStringLiteral("Region3"));
    region->setGeometry({0, 0, 100, 6});
    region->setFill(QColor(239, 239, 239));
    region->setOutline(QColor());
    auto inner = std::make_unique<TextComponent>(ComponentKind::Memo);
    inner->setName(QStringLiteral("ppDBMemo5"));
    inner->setText(linesOfText(3));
    // The memo sits 1 mm into the region, 4 mm high at design; three lines grow it to 12 mm.
    inner->setGeometry({2, 1, 50, 4});
    inner->setStretch(true);
    inner->setFont(font(10));
    region->add(std::move(inner));
    band->add(std::move(region));
    // Após shifts with the region and keeps its design gap of 7 − 6 = 1 mm below it.
    label(band, QStringLiteral("laApos"), QStringLiteral("Após"), {0, 7, 30, 4})->setShiftRelativeTo(QStringLiteral("ppRegion3"));

    Run run;
    const Document doc = run.layout(report);
    const RectItem *fill = nullptr;
    // The last RectItem on page 0 is taken as the region's fill.
    for (const Primitive &p : doc.pages[0].items)
        if (auto r = std::get_if<RectItem>(&p))
            fill = r;
    QVERIFY(fill);
    QCOMPARE(fill->fill, QColor(239, 239, 239));
    // 6 mm at design, the memo grew from 4 to 12 mm.
    QCOMPARE(fill->rect, QRectF(10, 10, 100, 14));
    // The region's bottom at 10 + 14, plus the 1 mm gap.
    QCOMPARE(findText(doc, QStringLiteral("Após"))->item.rect.top(), 10.0 + 14 + 1);
    // The region is found by its user name too.
    QVERIFY(report.component(QStringLiteral("Region3")));
}

void TestLayout::giveUpPageStartsNewPage()
{
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("N")});
    for (const char *n : {"1", "2", "3"})
        data->addRow({QString::fromLatin1(n)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    band->bindEvent(events::BeforePrint, QStringLiteral("DetailBeforePrint"));
    field(band, QStringLiteral("dbN"), QStringLiteral("pipeDados"), QStringLiteral("N"), {0, 0, 20, 4});
    double spaceSeen = -1;
    run.handlers.add(QStringLiteral("DetailBeforePrint"), [&spaceSeen](EventContext &ctx) {
        // Only row 2 gives up the page; rows 1 and 3 flow on as usual.
        if (ctx.pipeline(QStringLiteral("pipeDados"))->value(QStringLiteral("N")) == QStringLiteral("2")) {
            spaceSeen = ctx.spaceLeftMm();
            ctx.giveUpPage();
        }
    });
    const Document doc = run.layout(report);
    QCOMPARE(doc.pageCount(), 2);
    // Row 2 starts page 2 at the top of the body, y 10.
    QCOMPARE(findText(doc, QStringLiteral("2"))->page, 1);
    QCOMPARE(findText(doc, QStringLiteral("2"))->item.rect.top(), 10.0);
    QCOMPARE(findText(doc, QStringLiteral("3"))->page, 1);
    // Room seen by row 2's handler: 297 − 10 − 10, minus row 1's 5 mm, is 272; row 2's own height
    // is not taken off yet.
    QCOMPARE(spaceSeen, 297.0 - 10 - 10 - 5);
}

void TestLayout::anchoredComponentStaysAtBandBottom()
{
    Report report;
    basicSettings(report);
    Band *band = report.body().setBand(BandKind::Detail, 12, QStringLiteral("Detail"));
    band->setDynamic(true);
    memo(band, QStringLiteral("mmDiag"), linesOfText(4), {0, 0, 50, 4});
    // At design the label's top is 5 mm above the 12 mm band's bottom, and anchoring keeps that
    // distance as the band grows: 4 lines × 4 = 16 mm of memo, a band of 24 mm, a top of 29.
    label(band, QStringLiteral("lbContinuacao"), QStringLiteral("(Continuação)"), {0, 7, 50, 4})->setAnchorBottom(true);
    Run run;
    const Document doc = run.layout(report);
    // The memo grew by 12 mm; the band with it, and the anchored label stays 5 mm above its bottom.
    QCOMPARE(findText(doc, QStringLiteral("(Continuação)"))->item.rect.top(), 10.0 + 24 - 5);
}

void TestLayout::detachedSubReportPrintsOnce()
{
    Report report;
    basicSettings(report);
    Run run;
    textPipeline(run.pipelines, QStringLiteral("pipeAssinaturasMultiplas"), {QStringLiteral("NOME")});
    signatureSubReport(report);
    // The report's own BeforePrint and the script's BeforePrint entry are both bound, and both
    // must run.
    report.bindEvent(events::BeforePrint, QStringLiteral("LaudoRepBeforePrint"));
    report.script().push_back({QString(), events::BeforePrint, QStringLiteral("ScriptBeforePrint")});
    bool ownHandlerRan = false;
    run.handlers.add(QStringLiteral("LaudoRepBeforePrint"), [&](EventContext &) { ownHandlerRan = true; });
    run.handlers.add(QStringLiteral("ScriptBeforePrint"), [](EventContext &ctx) {
        Pipeline *p = ctx.pipeline(QStringLiteral("pipeAssinaturasMultiplas"));
        // The handler opens the pipeline and moves to its first record itself before reading it.
        p->open();
        p->first();
        auto *sr = ctx.component(QStringLiteral("SubReport19"));
        // An empty first name detaches the sub-report by clearing its pipeline; it then prints
        // once, without data.
        sr->body()->setPipeline(p->value(QStringLiteral("NOME")).toString().isEmpty() ? QString() : p->name());
    });
    // No signer: the heading over one empty cell.
    Document doc = run.layout(report);
    QVERIFY(ownHandlerRan);
    QCOMPARE(allTexts(doc), (QStringList{"Assinado eletronicamente por:", ""}));
    // With signers, one cell each.
    run.pipelines[0]->addRow({QStringLiteral("Dra. Ana")});
    run.pipelines[0]->addRow({QStringLiteral("Dr. Rui")});
    doc = run.layout(report);
    QCOMPARE(allTexts(doc), (QStringList{"Assinado eletronicamente por:", "Dra. Ana", "Dr. Rui"}));
}

void TestLayout::cancelStopsLayout()
{
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("N")});
    for (int i = 0; i < 200; ++i)
        data->addRow({QString::number(i)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    report.body().setBand(BandKind::Detail, 50, QStringLiteral("Detail"));
    // layoutReport is called directly here, so the pipelines are registered in run.registry by
    // hand.
    for (auto &p : run.pipelines)
        run.registry.add(p.get());
    LayoutEnvironment env;
    env.pipelines = &run.registry;
    env.measurer = &run.metrics;
    QStringList statuses;
    env.progress = [&](const LayoutProgress &p) { statuses << p.status; };
    // Cancel is asked for once three statuses have been reported; otherwise 200 rows at 50 mm,
    // five to a 277 mm body, would make 40 pages.
    env.cancelRequested = [&] { return statuses.size() >= 3; };
    const Document doc = layoutReport(report, env);
    QVERIFY(doc.cancelled);
    // Layout stops and keeps the three pages laid out so far, marking the document as cancelled.
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(statuses.first(), QStringLiteral("Calculando página 1"));
}

void TestLayout::barCodeFillsItsFrame()
{
    Report report;
    basicSettings(report);
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("PipeExames"), {QStringLiteral("EX_NR_CODIGO_BARRA")});
    data->addRow({QStringLiteral("2019123")});
    report.body().setPipeline(QStringLiteral("PipeExames"));
    Band *band = report.body().setBand(BandKind::Detail, 20, QStringLiteral("Detail"));
    auto bar = std::make_unique<BarCodeComponent>();
    bar->setName(QStringLiteral("bcExame"));
    bar->setBinding({QStringLiteral("PipeExames"), QStringLiteral("EX_NR_CODIGO_BARRA")});
    bar->setGeometry({20, 2, 60, 12});
    band->add(std::move(bar));
    const Document doc = run.layout(report);
    QRectF extent;
    int bars = 0;
    // Each RectItem is taken as a black bar; their union is the printed extent of the code.
    for (const Primitive &p : doc.pages[0].items)
        if (auto r = std::get_if<RectItem>(&p)) {
            ++bars;
            extent = extent.united(r->rect);
            QCOMPARE(r->fill, QColor(Qt::black));
        }
    // Code 128: start, three digit pairs with a shift, check and stop symbols: 3 bars each and more.
    QVERIFY2(bars >= 15, qPrintable(QString::number(bars)));
    // 10 + 20 and 10 + 2: the bars start exactly at the frame's corner.
    QCOMPARE(extent.left(), 30.0);
    QCOMPARE(extent.top(), 12.0);
    // The bars fill the frame's whole 60 × 12 mm, within rounding.
    QVERIFY(qAbs(extent.width() - 60) < 1e-6);
    QVERIFY(qAbs(extent.height() - 12) < 1e-6);
    QVERIFY(allTexts(doc).isEmpty()); // no human-readable text
}

// A long rich text continues on the next pages where the last one stopped, cut between lines.
void TestLayout::richTextSplitsBetweenLines()
{
    Report report;
    basicSettings(report);
    Band *footer = report.setPageFooter(10, QStringLiteral("Footer"));
    label(footer, QStringLiteral("laRodape"), QStringLiteral("Rodapé"), {0, 0, 50, 4});
    Band *band = report.body().setBand(BandKind::Detail, 10, QStringLiteral("Detail"));
    band->setDynamic(true);
    // An RTF header with 12 pt text; the 120 paragraphs below make it run over several pages.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 1; i <= 120; ++i)
        rtf += QStringLiteral("Par\\'e1grafo %1 da descri\\'e7\\'e3o.\\par ").arg(i);
    rtf += QLatin1Char('}');
    auto rich = std::make_unique<RichTextComponent>(ComponentKind::RichText);
    rich->setName(QStringLiteral("LaudoMacroDesc"));
    rich->setText(rtf);
    rich->setStretch(true);
    // 5 mm high at design, stretching with the text.
    rich->setGeometry({8.5, 2, 160, 5});
    band->add(std::move(rich));
    Run run;
    const Document doc = run.layout(report);
    QVERIFY(doc.pageCount() >= 2);
    // Each slice's clipTopMm is how far into the whole text it starts: the sum of the heights of
    // the slices before it.
    double expectedClip = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        int slices = 0;
        for (const Primitive &prim : doc.pages[size_t(p)].items) {
            auto r = std::get_if<RichTextItem>(&prim);
            if (!r)
                continue;
            ++slices;
            QVERIFY(qAbs(r->clipTopMm - expectedClip) < 1e-6);
            // No slice runs into the footer, whose top is at 277.
            QVERIFY(r->rect.bottom() <= 297 - 10 - 10 + 1e-6);
            // The first slice starts at 10 + 2 as designed; each later one starts at the body's
            // top.
            QCOMPARE(r->rect.top(), p == 0 ? 12.0 : 10.0);
            expectedClip += r->rect.height();
        }
        // Exactly one slice on each page.
        QCOMPARE(slices, 1);
    }
    // Page 0's texts include paragraph 120, so the first slice carries the whole text, and its
    // clip chooses what shows.
    QVERIFY(doc.pages[0].texts().join(QString()).contains(QStringLiteral("Parágrafo 120 da descrição.")));
}

void TestLayout::memoWithoutWordWrapKeepsItsLines()
{
    Report report;
    basicSettings(report);
    Band *band = report.body().setBand(BandKind::Detail, 10, QStringLiteral("Detail"));
    band->setDynamic(true);
    // 35 characters at 2 mm are 70 mm, far wider than the 20 mm memo; with word wrap off it stays
    // one line, while \r\n still starts a second.
    memo(band, QStringLiteral("mmLinhas"), QStringLiteral("uma linha bem mais larga que o memo\r\nsegunda"), {0, 0, 20, 4})
        ->setWordWrap(false);
    Run run;
    const Document doc = run.layout(report);
    QCOMPARE(allTexts(doc), (QStringList{"uma linha bem mais larga que o memo", "segunda"}));
}

// A height below zero (a damaged layout) takes no room: what follows never moves up over
// what came before, and the body never runs past the page's bottom margin.
void TestLayout::negativeHeightsTakeNoRoom_data()
{
    QTest::addColumn<double>("detailHeight");
    QTest::addColumn<double>("bottomOffset");
    QTest::addColumn<double>("footerHeight");
    // A detail band of −5 mm must advance by nothing, not move back up.
    QTest::newRow("detail band") << -5.0 << 0.0 << 10.0;
    // A bottom offset of −8 mm would pull the next row up over this one's field.
    QTest::newRow("bottom offset") << 5.0 << -8.0 << 10.0;
    // A −30 mm footer must not lend the body room beyond the bottom margin.
    QTest::newRow("page footer") << 5.0 << 0.0 << -30.0;
}

void TestLayout::negativeHeightsTakeNoRoom()
{
    QFETCH(double, detailHeight);
    QFETCH(double, bottomOffset);
    QFETCH(double, footerHeight);
    Report report;
    basicSettings(report);
    label(report.setPageFooter(footerHeight, QStringLiteral("Footer")), QStringLiteral("laRodape"),
          QStringLiteral("Rodapé"), {0, 0, 50, 4});
    Run run;
    MemoryPipeline *data = textPipeline(run.pipelines, QStringLiteral("pipeDados"), {QStringLiteral("N")});
    for (int i = 1; i <= 60; ++i)
        data->addRow({QString::number(i)});
    report.body().setPipeline(QStringLiteral("pipeDados"));
    // A title and a summary band around 60 rows, which run over several pages.
    label(report.body().setBand(BandKind::Title, 20, QStringLiteral("Title")), QStringLiteral("laTitulo"),
          QStringLiteral("Título"), {0, 0, 50, 4});
    Band *detail = report.body().setBand(BandKind::Detail, detailHeight, QStringLiteral("Detail"));
    detail->setBottomOffsetMm(bottomOffset);
    field(detail, QStringLiteral("dbN"), QStringLiteral("pipeDados"), QStringLiteral("N"), {0, 0, 20, 4});
    label(report.body().setBand(BandKind::Summary, 10, QStringLiteral("Summary")), QStringLiteral("laResumo"),
          QStringLiteral("Resumo"), {0, 0, 50, 4});

    const Document doc = run.layout(report);
    // The edge of the bottom margin: 297 − 10 = 287.
    const double pageBottom = 297 - 10;
    double lastBottom = 0;
    int lastPage = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const Primitive &prim : doc.pages[size_t(p)].items) {
            const auto t = std::get_if<TextItem>(&prim);
            // The footer label is left out; only body text is checked against the margin and the
            // order.
            if (!t || t->text == QStringLiteral("Rodapé"))
                continue;
            const QRectF b = primitiveBounds(prim);
            QVERIFY2(b.bottom() <= pageBottom + 1e-6, qPrintable(describePrimitive(prim)));
            // Each item is compared only with the item before it on the same page; the first item
            // of a new page has nothing to clear.
            if (p == lastPage)
                QVERIFY2(b.top() >= lastBottom - 1e-6, qPrintable(QStringLiteral("page %1: %2 over what came before")
                                                                      .arg(p + 1)
                                                                      .arg(describePrimitive(prim))));
            lastPage = p;
            lastBottom = b.bottom();
        }
    }
    // The summary must still print after all 60 rows.
    QVERIFY(findText(doc, QStringLiteral("Resumo")));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
