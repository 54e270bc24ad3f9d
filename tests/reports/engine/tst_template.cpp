// Layouts saved to a file and loaded back give the same pages; broken files say where.
#include "EngineTestSupport.h"
#include "reports/engine/Template.h"

#include <QTemporaryDir>
#include <QTest>

using namespace enginetest;

namespace {
// A layout using every kind of band and component the engine knows.
void buildLayout(Report &report)
{
    basicSettings(report);
    report.setName(QStringLiteral("LaudoRep"));
    // Several settings, the margins, the events and the script are set to values other than those
    // from basicSettings, so that a field the file drops or reads back wrong shows up in the JSON
    // comparison after loading.
    report.settings().passes = 2;
    report.settings().documentName = QStringLiteral("Talvora - Laudo");
    report.settings().margins = Margins{17, 15, 20, 10};
    report.bindEvent(events::BeforePrint, QStringLiteral("LaudoRepBeforePrint"));
    // This script entry names the detail band of the subreport built below
    // ("ppSubReport25Detail"), so the file has to keep an event aimed at a band nested inside a
    // component; the count of entries is checked after loading.
    report.script().push_back({QStringLiteral("ppSubReport25Detail"), events::BeforePrint, QStringLiteral("ScriptAnticorposRow")});
    report.body().setPipeline(QStringLiteral("PipeExames"));

    Band *header = report.setPageHeader(20, QStringLiteral("LaudoHeader"));
    header->setDynamic(true);
    header->setBottomOffsetMm(5);
    header->bindEvent(events::BeforeGenerate, QStringLiteral("LaudoHeaderBeforeGenerate"));
    auto logo = std::make_unique<ImageComponent>(ComponentKind::Image);
    logo->setName(QStringLiteral("LaudoLogo"));
    logo->setGeometry({0, 0, 40, 10});
    // The picture is generated in memory, so the file has to carry its pixels rather than a path.
    // Its 40 × 20 shape differs from the 40 × 10 box, which gives the centre, keep-aspect and
    // stretch flags something to act on.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(20, 80, 160));
    logo->setPicture(picture);
    logo->setCenter(true);
    logo->setKeepAspect(true);
    logo->setStretch(true);
    header->add(std::move(logo));
    label(header, QStringLiteral("LaudoLbPaciente"), QStringLiteral("Paciente:"), {0, 12, 28, 4});
    auto *nome = field(header, QStringLiteral("LaudoDtPaciente"), QStringLiteral("PipeExames"), QStringLiteral("NOME"), {28, 12, 80, 4});
    nome->setFont(font(10, true, true));
    auto bar = std::make_unique<BarCodeComponent>();
    bar->setName(QStringLiteral("bcExame"));
    bar->setBinding({QStringLiteral("PipeExames"), QStringLiteral("NUMEXAME")});
    bar->setGeometry({120, 0, 50, 10});
    header->add(std::move(bar));

    // The detail band is dynamic, and its components form a chain of shifts: the region follows
    // the memo, the subreport follows the region, and the rich text follows the subreport. Losing
    // any shiftRelativeTo name on load would move later components and fail the page comparison.
    Band *detail = report.body().setBand(BandKind::Detail, 10, QStringLiteral("LaudoDetail"));
    detail->setDynamic(true);
    // Five lines of text go into a 4 mm high memo, so the memo has to grow, and that growth is
    // what the shift chain reacts to.
    memo(detail, QStringLiteral("mmDescricao"), linesOfText(5), {0, 0, 50, 4})->setJustify(true);
    auto region = std::make_unique<RegionComponent>();
    region->setName(QStringLiteral("ppRegion3"));
    region->setUserName(QStringLiteral("Region3"));
    region->setGeometry({0, 5, 180, 6});
    region->setFill(QColor(211, 211, 211));
    region->setShiftRelativeTo(QStringLiteral("mmDescricao"));
    // The memo is added to the region, not to the band, so saving has to recurse into a
    // component's children. The lookup by user name after loading depends on this nesting
    // surviving.
    auto inner = std::make_unique<TextComponent>(ComponentKind::DBMemo);
    inner->setName(QStringLiteral("ppDBMemo5"));
    inner->setUserName(QStringLiteral("DBMemo1"));
    inner->setBinding({QStringLiteral("PipeExames"), QStringLiteral("NOME")});
    inner->setGeometry({110, 5.5, 55, 4});
    inner->setStretch(true);
    inner->setColor(Qt::red);
    region->add(std::move(inner));
    detail->add(std::move(region));
    auto sub = std::make_unique<SubReportComponent>();
    sub->setName(QStringLiteral("ppSubReport27"));
    sub->setGeometry({0, 12, 180, 5});
    sub->setShiftRelativeTo(QStringLiteral("ppRegion3"));
    sub->body()->setPipeline(QStringLiteral("PipeImagens"));
    // The subreport has its own pipeline, two column entries, a title band and a detail band, so
    // the file has to hold a complete body inside a component.
    sub->body()->setColumns({{20, 90}, {110, 90}});
    label(sub->body()->setBand(BandKind::Title, 5, QStringLiteral("ImgTitle")), QStringLiteral("laImagens"),
          QStringLiteral("Imagens"), {0, 0, 40, 4});
    Band *cell = sub->body()->setBand(BandKind::Detail, 8, QStringLiteral("ppSubReport25Detail"));
    field(cell, QStringLiteral("dbLegenda"), QStringLiteral("PipeImagens"), QStringLiteral("LEGENDA"), {8.2, 0, 70, 4})
        ->setAlignment(Qt::AlignHCenter);
    auto frame = std::make_unique<ShapeComponent>();
    frame->setName(QStringLiteral("shMoldura"));
    frame->setGeometry({7.4, 0, 74, 7});
    cell->add(std::move(frame));
    detail->add(std::move(sub));
    auto rich = std::make_unique<RichTextComponent>(ComponentKind::RichText);
    rich->setName(QStringLiteral("rtDiag"));
    // The text is raw RTF with control words and a hex escape. The file has to store the
    // backslashes unchanged, or the rich text will lay out differently after loading.
    rich->setText(QStringLiteral("{\\rtf1\\ansi {\\b Diagn\\'f3stico}: benigno\\par}"));
    rich->setStretch(true);
    rich->setGeometry({0, 18, 150, 4});
    rich->setShiftRelativeTo(QStringLiteral("ppSubReport27"));
    detail->add(std::move(rich));

    // The group is keyed on NUMEXAME. Every row from fillData has a different NUMEXAME, so the
    // group header comes round once per record.
    Group &group = report.body().addGroup(QStringLiteral("NUMEXAME"), 5, 5);
    group.name = QStringLiteral("grExame");
    label(group.header.get(), QStringLiteral("laGrupo"), QStringLiteral("Exame"), {0, 0, 30, 4});

    Band *footer = report.setPageFooter(5, QStringLiteral("LaudoFooter"));
    auto line = std::make_unique<LineComponent>();
    line->setName(QStringLiteral("ppReport1Line1"));
    line->setGeometry({0, 0.3, 180, 1});
    footer->add(std::move(line));
    // The page number and page count are laid out on every page, so comparing page by page checks
    // that each variable's kind survives.
    systemVariable(footer, QStringLiteral("laudoCalcNumerodaPagina"), SystemVariableKind::PageNumber, {166.7, 0.8, 5, 4});
    systemVariable(footer, QStringLiteral("LaudoCalcTotaldePaginas"), SystemVariableKind::PageCount, {177, 0.8, 5, 4});
}

void fillData(Run &run)
{
    // fillData is called once for each run, so both layouts read the same rows.
    MemoryPipeline *exames = textPipeline(run.pipelines, QStringLiteral("PipeExames"),
                                          {QStringLiteral("NUMEXAME"), QStringLiteral("NOME")});
    for (int i = 1; i <= 12; ++i)
        exames->addRow({QStringLiteral("2019/%1").arg(i), QStringLiteral("José da Conceição %1").arg(i)});
    MemoryPipeline *imagens = textPipeline(run.pipelines, QStringLiteral("PipeImagens"),
                                           {QStringLiteral("NUMEXAME"), QStringLiteral("LEGENDA")});
    imagens->setMaster(exames, {{QStringLiteral("NUMEXAME"), QStringLiteral("NUMEXAME")}});
    // Exam i gets i % 4 image rows, linked through NUMEXAME. Exams 1 to 12 get 1, 2, 3, 0, 1, 2,
    // 3, 0, and so on, 18 rows in all, so the subreport is empty for exams 4, 8 and 12 and those
    // cases are compared too.
    for (int i = 1; i <= 12; ++i)
        for (int k = 0; k < i % 4; ++k)
            imagens->addRow({QStringLiteral("2019/%1").arg(i), QStringLiteral("Legenda %1.%2").arg(i).arg(k)});
    // Each event name bound in the layout gets a do-nothing handler, so every binding resolves.
    // The first layout must produce no warnings.
    for (const char *name : {"LaudoRepBeforePrint", "LaudoHeaderBeforeGenerate", "ScriptAnticorposRow"})
        run.handlers.add(QString::fromLatin1(name), [](EventContext &) {});
}
} // namespace

class TestTemplate : public QObject {
    Q_OBJECT
private slots:
    void savedAndLoadedGivesSamePages();
    void brokenFileNamesFileAndPlace_data();
    void brokenFileNamesFileAndPlace();
    void loadRebindsHandlersByName();

private:
    // One temporary folder serves the whole test object, and every data row of the broken-file
    // test writes to the same file name in it.
    QTemporaryDir m_dir;
};

void TestTemplate::savedAndLoadedGivesSamePages()
{
    Report original;
    buildLayout(original);
    Run first;
    fillData(first);
    // This is the reference layout from the report as built. Everything below compares the
    // reloaded report against it.
    const Document before = first.layout(original);
    // At least two pages are needed so the header, footer and page variables get compared on more
    // than one page.
    QVERIFY(before.pageCount() >= 2);
    QVERIFY2(before.warnings.isEmpty(), qPrintable(before.warnings.join(QLatin1Char('\n'))));

    // The file name starts with a dash and contains a non-ASCII letter, so saving and loading both
    // have to handle such a path.
    const QString file = m_dir.filePath(QStringLiteral("-Padrão-3.rtm"));
    QString error;
    QVERIFY2(saveTemplate(original, file, &error), qPrintable(error));
    Report loaded;
    QVERIFY2(loadTemplate(loaded, file, &error), qPrintable(error));
    // loadTemplate records the path it read from in the report.
    QCOMPARE(loaded.templateFileName(), file);
    // The JSON of the two reports must match exactly, which also covers settings that never show
    // on a page.
    QCOMPARE(templateToJson(loaded), templateToJson(original));

    Run second;
    fillData(second);
    const Document after = second.layout(loaded);
    QCOMPARE(after.pageCount(), before.pageCount());
    // Items are compared by position, so the two documents have to emit their primitives in the
    // same order on each page.
    for (int p = 0; p < before.pageCount(); ++p) {
        const auto &a = before.pages[size_t(p)].items;
        const auto &b = after.pages[size_t(p)].items;
        QCOMPARE(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i)
            QVERIFY2(samePrimitive(a[i], b[i]),
                     qPrintable(QStringLiteral("page %1: %2 / %3").arg(p + 1).arg(describePrimitive(a[i]), describePrimitive(b[i]))));
    }
    // Names, user names and events survive.
    QCOMPARE(loaded.component(QStringLiteral("Region3"))->name(), QStringLiteral("ppRegion3"));
    // The lookup by user name "DBMemo1" has to find the memo nested inside the region and return
    // its own name, so both names survive for children as well.
    QCOMPARE(loaded.component(QStringLiteral("DBMemo1"))->name(), QStringLiteral("ppDBMemo5"));
    QCOMPARE(loaded.pageHeader()->handlerFor(events::BeforeGenerate), QStringLiteral("LaudoHeaderBeforeGenerate"));
    QCOMPARE(loaded.script().size(), size_t(1));
}

void TestTemplate::brokenFileNamesFileAndPlace_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"corvelle-report-layout\",\n  \"version\": 1\n  \"report\": {}\n}")
                              << QStringLiteral(": line 4, column ");
    QTest::newRow("not a layout") << QByteArray("{\"format\": \"other\", \"version\": 1}")
                                  << QStringLiteral(": format: not a report layout");
    QTest::newRow("newer version") << QByteArray("{\"format\": \"corvelle-report-layout\", \"version\": 7, \"report\": {}}")
                                   << QStringLiteral(": version: version 7 cannot be read");
    // The path is zero-based: components[1] is "gizmo", and the "label" before it is accepted.
    QTest::newRow("unknown component")
        << QByteArray("{\"format\": \"corvelle-report-layout\", \"version\": 1, \"report\": {\"settings\": {}, \"body\": "
                      "{\"detail\": {\"height\": 5, \"components\": [{\"kind\": \"label\"}, {\"kind\": \"gizmo\"}]}}}}")
        << QStringLiteral(": report.body.detail.components[1].kind: unknown component kind \"gizmo\"");
    QTest::newRow("wrong type")
        << QByteArray("{\"format\": \"corvelle-report-layout\", \"version\": 1, \"report\": {\"settings\": {}, \"body\": "
                      "{\"detail\": {\"height\": \"alto\"}}}}")
        << QStringLiteral(": report.body.detail.height: a number was expected");
    // 1e20 is a valid JSON number but falls outside the range the reader allows. The message names
    // that range instead of overflowing.
    QTest::newRow("absurd version") << QByteArray("{\"format\": \"corvelle-report-layout\", \"version\": 1e20, \"report\": {}}")
                                    << QStringLiteral(": version: a whole number from 0 to 1000000 was expected");
    // -3e15 fails the range check on both counts, being negative and huge.
    QTest::newRow("absurd copies")
        << QByteArray("{\"format\": \"corvelle-report-layout\", \"version\": 1, \"report\": {\"settings\": {\"copies\": "
                      "-3e15}, \"body\": {}}}")
        << QStringLiteral(": report.settings.copies: a whole number from 1 to 9999 was expected");
    // Only the start of the message is expected, because the check uses contains().
    QTest::newRow("unknown device")
        << QByteArray("{\"format\": \"corvelle-report-layout\", \"version\": 1, \"report\": {\"settings\": {\"device\": "
                      "\"Fax\"}, \"body\": {}}}")
        << QStringLiteral(": report.settings.device: \"Fax\" is not");
}

void TestTemplate::brokenFileNamesFileAndPlace()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString file = m_dir.filePath(QStringLiteral("AP23.rtm"));
    {
        QFile f(file);
        // Truncate matters because each data row writes to the same path; otherwise a shorter
        // content would leave the end of the previous one behind.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    Report report;
    // The report holds a full layout before the failed load, so the final comparison proves that a
    // failed load changes none of it.
    buildLayout(report);
    const QByteArray before = templateToJson(report);
    QString error;
    QVERIFY(!loadTemplate(report, file, &error));
    // Every error starts with the file path and a colon, and each expected text starts with ": ",
    // so it matches the text right after the path.
    QVERIFY2(error.startsWith(file + QLatin1Char(':')), qPrintable(error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    // The report keeps the layout it had.
    QCOMPARE(templateToJson(report), before);
}

void TestTemplate::loadRebindsHandlersByName()
{
    Report designed;
    basicSettings(designed);
    Band *detail = designed.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    detail->bindEvent(events::BeforeGenerate, QStringLiteral("LaudoMacroDetailBeforeGenerate"));
    label(detail, QStringLiteral("LaudolbMacroNum"), QStringLiteral("?"), {0, 0, 10, 4});
    const QString file = m_dir.filePath(QStringLiteral("modelo3.rtm"));
    // This is the overload without an error pointer, which only reports success.
    QVERIFY(saveTemplate(designed, file));

    // A report with another layout takes the file's layout, and the file's binding finds the
    // host's handler by its name.
    Report report;
    buildLayout(report);
    // The template name is set before loading and has to be the same afterwards, so loading does
    // not take the name from the file.
    report.setTemplateName(QStringLiteral("modelo"));
    QVERIFY(loadTemplate(report, file));
    QCOMPARE(report.templateName(), QStringLiteral("modelo"));
    // The file has no page header, so the header from buildLayout has to be gone: loading replaces
    // the layout rather than merging into it.
    QVERIFY(!report.pageHeader());
    Run run;
    run.handlers.add(QStringLiteral("LaudoMacroDetailBeforeGenerate"), [](EventContext &ctx) {
        ctx.find<TextComponent>(QStringLiteral("LaudolbMacroNum"))->setCaption(QStringLiteral("1)"));
    });
    // The handler is registered only on this run, under the name the file bound, so the band
    // reaches it by name alone.
    const Document doc = run.layout(report);
    // Only "1)" appears: the "?" caption was replaced by the handler, and nothing from the earlier
    // layout was laid out.
    QCOMPARE(allTexts(doc), QStringList{QStringLiteral("1)")});
}

QTEST_MAIN(TestTemplate)
#include "tst_template.moc"
