// Pipelines: the text-file pipeline, master-detail following, lookup by name and user name.
#include "EngineTestSupport.h"
#include "platform/Cp1252.h"
#include "reports/engine/PipelineError.h"
#include "reports/engine/TextFilePipeline.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace enginetest;

// Qt Test runs each private slot as a test, and a slot ending in `_data` supplies the rows for the
// slot of the same name without it; `m_dir` and `writeFile` are shared by every test in the
// object.
class TestPipelines : public QObject {
    Q_OBJECT
private slots:
    void textFileRecords_data();
    void textFileRecords();
    void textFileMissingIsAnError();
    void textFileDrivesLabelLayout();
    void textFileWrittenBeforePrint_data();
    void textFileWrittenBeforePrint();
    void detailFollowsMasterMovedByHandler();
    void headerKeepsRecordOfWalkedPipeline_data();
    void headerKeepsRecordOfWalkedPipeline();
    void registryFindsByNameAndUserName();

private:
    QString writeFile(const QString &name, const QString &text);
    // One temporary directory serves every test and row, so each test uses its own file name;
    // `textFileWrittenBeforePrint` also puts its row's flag in the name.
    QTemporaryDir m_dir;
};

// Writes `text` under `m_dir`, replacing any earlier content, and returns the path even when the
// open fails.
QString TestPipelines::writeFile(const QString &name, const QString &text)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(corvelle::platform::toCp1252(text));
    return path;
}

void TestPipelines::textFileRecords_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("count");
    // CRLF endings; the trailing break adds no fourth record, and the all-space third line is a
    // record whose values keep their spaces.
    const QString labels = QStringLiteral("2019/123,1,A/R\r\n2019/123,a2,\r\n , , \r\n");
    QTest::newRow("first line") << labels << 0 << QStringList{"2019/123", "1", "A/R"} << 3;
    QTest::newRow("empty region") << labels << 1 << QStringList{"2019/123", "a2", ""} << 3;
    QTest::newRow("closing blank line") << labels << 2 << QStringList{" ", " ", " "} << 3;
    QTest::newRow("no final line break") << QStringLiteral("X,1,R") << 0 << QStringList{"X", "1", "R"} << 1;
    // The widths passed to `setFields` (17, 10, 4) cut each value. "2019/123456789012345" keeps
    // its first 17 characters, "2019/123456789012"; "1234567890123" becomes "1234567890"; "REGIAO"
    // becomes "REGI".
    QTest::newRow("value cut to its width")
        << QStringLiteral("2019/123456789012345,1234567890123,REGIAO\n") << 0
        << QStringList{"2019/123456789012", "1234567890", "REGI"} << 1;
    // A quoted value keeps its comma, and a doubled quote inside quotes gives one literal quote,
    // so `"""R"` reads as `"R`.
    QTest::newRow("quoted delimiter and accents")
        << QStringLiteral("\"Peça, 1\",2,\"\"\"R\"\n") << 0 << QStringList{"Peça, 1", "2", "\"R"} << 1;
}

void TestPipelines::textFileRecords()
{
    QFETCH(QString, content);
    QFETCH(int, record);
    QFETCH(QStringList, values);
    QFETCH(int, count);
    TextFilePipeline pipe(QStringLiteral("pptpCapsEtq"));
    pipe.setFileName(writeFile(QStringLiteral("Rascunho-Administrador.txt"), content));
    // Fields are given in column order with their widths; the column position, not a header line,
    // ties a name to a value.
    pipe.setFields({{QStringLiteral("NumExame"), 17}, {QStringLiteral("CapsNum"), 10}, {QStringLiteral("RegFragm"), 4}});
    // Setting the file name does not open the pipeline; `open` reads the file and sets
    // `recordCount`.
    QVERIFY(!pipe.isOpen());
    pipe.open();
    QCOMPARE(pipe.recordCount(), count);
    pipe.first();
    for (int i = 0; i < record; ++i)
        pipe.next();
    QVERIFY(!pipe.eof());
    // Asked as "numexame" but declared as "NumExame": the lookup of field names ignores case.
    QCOMPARE(pipe.value(QStringLiteral("numexame")).toString(), values[0]);
    QCOMPARE(pipe.value(QStringLiteral("CapsNum")).toString(), values[1]);
    QCOMPARE(pipe.value(QStringLiteral("RegFragm")).toString(), values[2]);
    // Moves to the last record, index `count - 1`, from wherever the row started, so the step past
    // the end is tested from the same place in every row.
    for (int i = record; i < count - 1; ++i)
        pipe.next();
    const QString last = pipe.value(QStringLiteral("NumExame")).toString();
    pipe.next();
    QVERIFY(pipe.eof());
    // Past the end the last record stays current, as a dataset's does.
    QCOMPARE(pipe.value(QStringLiteral("NumExame")).toString(), last);
    pipe.close();
    // Once closed, the pipeline has no current record and `value` returns an invalid QVariant.
    QVERIFY(!pipe.value(QStringLiteral("NumExame")).isValid());
}

// Opening a missing file throws `PipelineError` naming the file, and the pipeline stays closed.
void TestPipelines::textFileMissingIsAnError()
{
    TextFilePipeline pipe(QStringLiteral("pptpCapsEtq"));
    pipe.setFileName(m_dir.filePath(QStringLiteral("nao-existe.txt")));
    try {
        pipe.open();
        QFAIL("opening a missing file succeeded");
    } catch (const PipelineError &e) {
        QVERIFY(e.message().contains(QStringLiteral("nao-existe.txt")));
    }
    QVERIFY(!pipe.isOpen());
}

// Five labels a row: the detail band takes the first line, its handler the next four.
void TestPipelines::textFileDrivesLabelLayout()
{
    // Seven records with CapsNum 1 to 7.
    QString content;
    for (int i = 1; i <= 7; ++i)
        content += QStringLiteral("2019/9,%1,R\n").arg(i);
    TextFilePipeline pipe(QStringLiteral("pptpCapsEtq"));
    pipe.setFileName(writeFile(QStringLiteral("etq.txt"), content));
    pipe.setFields({{QStringLiteral("NumExame"), 17}, {QStringLiteral("CapsNum"), 10}, {QStringLiteral("RegFragm"), 4}});
    Report report;
    basicSettings(report);
    report.body().setPipeline(QStringLiteral("pptpCapsEtq"));
    // The band is tied to the pipeline through `setPipeline` on the body. After the handler
    // advances the pipeline, the band's own step moves on from where the handler left it.
    Band *band = report.body().setBand(BandKind::Detail, 17, QStringLiteral("EtqRepDetail"));
    band->bindEvent(events::BeforeGenerate, QStringLiteral("EtqRepDetailBeforeGenerate"));
    for (int i = 1; i <= 5; ++i)
        label(band, QStringLiteral("Reg0%1").arg(i), QString(), {11.0 + (i - 1) * 31, 5, 24, 4});
    Run run;
    // The layout finds the pipeline by the name given to the body, through this registry.
    run.registry.add(&pipe);
    // The first band shows records 1 to 5 and the engine then steps to record 6. The second band
    // shows 6 and 7, meets the end and breaks. That gives ten texts, the last three empty.
    run.handlers.add(QStringLiteral("EtqRepDetailBeforeGenerate"), [](EventContext &ctx) {
        Pipeline *p = ctx.pipeline(QStringLiteral("pptpCapsEtq"));
        for (int i = 1; i <= 5; ++i)
            ctx.find<TextComponent>(QStringLiteral("Reg0%1").arg(i))->setCaption(QString());
        ctx.find<TextComponent>(QStringLiteral("Reg01"))->setCaption(p->value(QStringLiteral("CapsNum")).toString());
        for (int i = 2; i <= 5; ++i) {
            p->next();
            if (p->eof())
                break;
            ctx.find<TextComponent>(QStringLiteral("Reg0%1").arg(i))->setCaption(p->value(QStringLiteral("CapsNum")).toString());
        }
    });
    const Document doc = run.layout(report);
    QCOMPARE(allTexts(doc), (QStringList{"1", "2", "3", "4", "5", "6", "7", "", "", ""}));
    // `layout` opens the pipeline and does not close it.
    QVERIFY(pipe.isOpen()); // opened by the layout, and left open
}

void TestPipelines::textFileWrittenBeforePrint_data()
{
    QTest::addColumn<bool>("written");
    QTest::newRow("written by the report's before-print: its lines print") << true;
    QTest::newRow("never written: the print fails on the missing file") << false;
}

// A draft writes its label file in the report's before-print handler; the label pipeline's
// file is not there when the print starts, and the print must still get its lines.
void TestPipelines::textFileWrittenBeforePrint()
{
    QFETCH(bool, written);
    const QString path = m_dir.filePath(QStringLiteral("Rascunho-escrito-%1.txt").arg(written));
    // Removes any leftover file, so the file is missing when the print starts in both rows.
    QFile::remove(path);
    TextFilePipeline pipe(QStringLiteral("pptpCapsEtq"));
    pipe.setFileName(path);
    pipe.setFields({{QStringLiteral("NumExame"), 17}, {QStringLiteral("CapsNum"), 10}, {QStringLiteral("RegFragm"), 4}});
    Report report;
    basicSettings(report);
    // The file's lines come only from this report-level handler, which runs before the
    // sub-report's pipeline is opened; otherwise row `true` would fail like row `false`.
    report.bindEvent(events::BeforePrint, QStringLiteral("RascRep2BeforePrint"));
    Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    band->setDynamic(true);
    SubReportComponent *labels = subReport(band, QStringLiteral("ppSubReport1"), QStringLiteral("pptpCapsEtq"), {0, 0, 180, 5});
    field(labels->body()->setBand(BandKind::Detail, 5), QStringLiteral("dbCaps"), QStringLiteral("pptpCapsEtq"),
          QStringLiteral("CapsNum"), {0, 0, 20, 4});
    Run run;
    run.registry.add(&pipe);
    run.handlers.add(QStringLiteral("RascRep2BeforePrint"), [&](EventContext &) {
        if (written)
            writeFile(QFileInfo(path).fileName(), QStringLiteral("AP1,1,A\r\nAP1,2,\r\n , , \r\n"));
    });
    if (!written) {
        // With nothing written, opening the missing file throws out of `layout`.
        QVERIFY_THROWS_EXCEPTION(PipelineError, run.layout(report));
        return;
    }
    const Document doc = run.layout(report);
    // The three records' CapsNum values; the third line's single space is kept.
    QCOMPARE(allTexts(doc), (QStringList{"1", "2", " "}));
}

void TestPipelines::detailFollowsMasterMovedByHandler()
{
    Run run;
    MemoryPipeline *macro = textPipeline(run.pipelines, QStringLiteral("PipeMacroscopias"), {QStringLiteral("PECA")});
    MemoryPipeline *images = textPipeline(run.pipelines, QStringLiteral("PipeImagensMacro"),
                                          {QStringLiteral("PECA"), QStringLiteral("NomeImagem")});
    // `images` shows only the rows whose PECA equals the current PECA of `macro`.
    images->setMaster(macro, {{QStringLiteral("PECA"), QStringLiteral("PECA")}});
    macro->addRow({QStringLiteral("1")});
    macro->addRow({QStringLiteral("2")});
    images->addRow({QStringLiteral("2"), QStringLiteral("a.jpg")});
    macro->open();
    images->open();
    macro->first();
    // Piece "1" has no pictures: the detail is empty and at its end.
    QCOMPARE(images->recordCount(), 0);
    QVERIFY(images->eof());
    // Moving only the master refilters the detail; nothing is called on `images`.
    macro->next();
    QCOMPARE(images->recordCount(), 1);
    QCOMPARE(images->value(QStringLiteral("NomeImagem")).toString(), QStringLiteral("a.jpg"));
    macro->next();
    // Past its end the master keeps its last piece, and the detail that piece's picture.
    QVERIFY(macro->eof());
    QCOMPARE(macro->value(QStringLiteral("PECA")).toString(), QStringLiteral("2"));
    QCOMPARE(images->recordCount(), 1);
    QCOMPARE(images->value(QStringLiteral("NomeImagem")).toString(), QStringLiteral("a.jpg"));
    // A master without records has no current record: no detail.
    macro->clearRows();
    QVERIFY(images->eof());
    QVERIFY(!images->value(QStringLiteral("NomeImagem")).isValid());
}

void TestPipelines::headerKeepsRecordOfWalkedPipeline_data()
{
    QTest::addColumn<bool>("subReportInHeader");
    QTest::newRow("sub-report in the page header") << true;
    QTest::newRow("sub-report in the detail band") << false;
}

// A laudo of three pages whose page header and footer show fields of the requisition, a
// pipeline that a sub-report also walks to its end: every page shows them, the last page's
// footer too (printed after the exam pipeline itself has reached its end).
void TestPipelines::headerKeepsRecordOfWalkedPipeline()
{
    QFETCH(bool, subReportInHeader);
    Run run;
    MemoryPipeline *exams = textPipeline(run.pipelines, QStringLiteral("PipeExames"), {QStringLiteral("NUMEXAME")});
    MemoryPipeline *requisitions = textPipeline(run.pipelines, QStringLiteral("PipeRequisicoes"),
                                                {QStringLiteral("NUMEXAME"), QStringLiteral("CONVENIO"),
                                                 QStringLiteral("PRONTUARIO")});
    // The sub-report walks `requisitions` to its end, yet the header and footer fields must still
    // read its single record on every page.
    requisitions->setMaster(exams, {{QStringLiteral("NUMEXAME"), QStringLiteral("NUMEXAME")}});
    exams->addRow({QStringLiteral("2019/123")});
    requisitions->addRow({QStringLiteral("2019/123"), QStringLiteral("Unimed"), QStringLiteral("P-77")});

    Report report;
    basicSettings(report);
    report.body().setPipeline(QStringLiteral("PipeExames"));
    Band *header = report.setPageHeader(20, QStringLiteral("LaudoHeader"));
    field(header, QStringLiteral("dbConvenio"), QStringLiteral("PipeRequisicoes"), QStringLiteral("CONVENIO"), {0, 0, 50, 4});
    Band *footer = report.setPageFooter(5, QStringLiteral("LaudoFooter"));
    field(footer, QStringLiteral("dbConvenioRodape"), QStringLiteral("PipeRequisicoes"), QStringLiteral("CONVENIO"),
          {0, 0, 50, 4});
    Band *detail = report.body().setBand(BandKind::Detail, 15, QStringLiteral("LaudoDetail"));
    detail->setDynamic(true);
    SubReportComponent *sub = subReport(subReportInHeader ? header : detail, QStringLiteral("srRequisicao"),
                                        QStringLiteral("PipeRequisicoes"), {0, 5, 100, 5});
    field(sub->body()->setBand(BandKind::Detail, 5), QStringLiteral("dbProntuario"), QStringLiteral("PipeRequisicoes"),
          QStringLiteral("PRONTUARIO"), {0, 0, 50, 4});
    // A 150-line memo in the dynamic detail band stretches the laudo over three pages.
    memo(detail, QStringLiteral("mmTexto"), linesOfText(150), {0, 10, 50, 4});

    const Document doc = run.layout(report);
    QCOMPARE(doc.pageCount(), 3);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.pages[size_t(p)].texts();
        // Two "Unimed" per page, one from the header field and one from the footer field; on
        // failure the message shows the page's first three texts.
        QVERIFY2(texts.count(QStringLiteral("Unimed")) == 2,
                 qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(texts.mid(0, 3).join(QLatin1Char('|')))));
    }
    // P-77 prints on every page header (3) in the header row, but once when the sub-report is in
    // the detail band.
    QCOMPARE(int(findTexts(doc, QStringLiteral("P-77")).size()), subReportInHeader ? 3 : 1);
}

// `find` matches a pipeline's name or its user name, ignoring case, and returns null for an
// unknown name. Without a third constructor argument, the user name equals the name.
void TestPipelines::registryFindsByNameAndUserName()
{
    MemoryPipeline anticorpos(QStringLiteral("ppAnticorpos"), {}, QStringLiteral("PipeAnticorpos"));
    MemoryPipeline exames(QStringLiteral("PipeExames"), {});
    PipelineRegistry registry;
    registry.add(&anticorpos);
    registry.add(&exames);
    QCOMPARE(registry.find(QStringLiteral("ppAnticorpos")), &anticorpos);
    QCOMPARE(registry.find(QStringLiteral("PipeAnticorpos")), &anticorpos);
    QCOMPARE(registry.find(QStringLiteral("pipeexames")), &exames);
    QCOMPARE(exames.userName(), QStringLiteral("PipeExames"));
    QVERIFY(!registry.find(QStringLiteral("PipeNada")));
}

QTEST_MAIN(TestPipelines)
#include "tst_pipelines.moc"
