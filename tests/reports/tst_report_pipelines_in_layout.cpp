// The report engine printing through the data sources' pipelines: a layout opens the closed
// sources it names and leaves them open, a detail pipeline runs once per master record, and
// a master record whose detail is empty is printed all the same.
#include "ExamFixtures.h"
#include "ReportFixture.h"
#include "reports/engine/Component.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/LayoutEnvironment.h"
#include "reports/engine/Report.h"

#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;

namespace {

void fieldText(engine::Band *band, const QString &name, const QString &pipeline, const QString &field, double leftMm)
{
    auto c = std::make_unique<engine::TextComponent>(engine::ComponentKind::DBText);
    c->setName(name);
    c->setBinding({pipeline, field});
    c->setGeometry(QRectF(leftMm, 0, 60, 5));
    band->add(std::move(c));
}

// Pieces with their label, and under each the shown macroscopy pictures.
engine::Report piecesWithPictures()
{
    engine::Report report;
    report.body().setPipeline(QStringLiteral("PipeMacroscopias"));
    engine::Band *detail = report.body().setBand(engine::BandKind::Detail, 12, QStringLiteral("Detalhe"));
    detail->setDynamic(true); // grows with the pictures of the piece
    fieldText(detail, QStringLiteral("dbPeca"), QStringLiteral("PipeMacroscopias"), QStringLiteral("nfPeca"), 0);
    auto sub = std::make_unique<engine::SubReportComponent>();
    sub->setName(QStringLiteral("srImagens"));
    sub->setGeometry(QRectF(0, 6, 120, 6));
    sub->body()->setPipeline(QStringLiteral("PipeImagensMacro"));
    engine::Band *subDetail = sub->body()->setBand(engine::BandKind::Detail, 6);
    fieldText(subDetail, QStringLiteral("dbImagem"), QStringLiteral("PipeImagensMacro"), QStringLiteral("DESCRICAO"), 10);
    detail->add(std::move(sub));
    return report;
}

} // namespace

class TstReportPipelinesInLayout : public QObject {
    Q_OBJECT
private slots:
    void layoutOpensSourcesAndTraversesDetails();
    void pageBandsKeepRecordOfWalkedPipeline();
};

void TstReportPipelinesInLayout::layoutOpensSourcesAndTraversesDetails()
{
    ReportFixture f;
    reportfixtures::writeFullExam(f.database.connection());
    f.sources->openOnCreate();
    f.sources->selectExam(reportfixtures::fullExam);
    QVERIFY(!f.ds(u"quMacroscopias").isOpen());
    QVERIFY(!f.ds(u"quImagensMacro").isOpen());

    engine::Report report = piecesWithPictures();
    engine::LayoutEnvironment env;
    env.pipelines = &f.sources->pipelines();
    env.clock = &f.clock;
    const engine::Document doc = engine::layoutReport(report, env);

    QStringList texts;
    for (const engine::Page &page : doc.pages)
        texts << page.texts();
    // Piece 2 has only a hidden picture and piece 3 none: both still print.
    QCOMPARE(texts, (QStringList{u"1"_qs, u"Foto 1"_qs, u"Foto 3"_qs, u"2"_qs, u"3"_qs}));
    QVERIFY(f.ds(u"quMacroscopias").isOpen());
    QVERIFY(f.ds(u"quImagensMacro").isOpen());
    QVERIFY(!f.ds(u"quMicroscopias").isOpen());
    QVERIFY(doc.warnings.isEmpty());
}

// The laudo's page header and footer show requisition fields; a sub-report walks the same
// pipeline to its end on page 1. Every page still shows them, the last page's footer too
// (printed once the exam pipeline itself is past its end).
void TstReportPipelinesInLayout::pageBandsKeepRecordOfWalkedPipeline()
{
    ReportFixture f;
    reportfixtures::writeFullExam(f.database.connection());
    f.sources->openOnCreate();
    f.sources->selectExam(reportfixtures::fullExam);

    engine::Report report;
    report.body().setPipeline(QStringLiteral("PipeExames"));
    fieldText(report.setPageHeader(10, QStringLiteral("LaudoHeader")), QStringLiteral("dbConvenio"),
              QStringLiteral("PipeRequisicoes"), QStringLiteral("CONVENIO"), 0);
    fieldText(report.setPageFooter(6, QStringLiteral("LaudoFooter")), QStringLiteral("dbConvenioRodape"),
              QStringLiteral("PipeRequisicoes"), QStringLiteral("CONVENIO"), 0);
    engine::Band *detail = report.body().setBand(engine::BandKind::Detail, 20, QStringLiteral("LaudoDetail"));
    detail->setDynamic(true);
    auto sub = std::make_unique<engine::SubReportComponent>();
    sub->setName(QStringLiteral("LaudoDiagClin"));
    sub->setGeometry(QRectF(0, 0, 120, 6));
    sub->body()->setPipeline(QStringLiteral("PipeRequisicoes"));
    fieldText(sub->body()->setBand(engine::BandKind::Detail, 6), QStringLiteral("dbProntuario"),
              QStringLiteral("PipeRequisicoes"), QStringLiteral("NUMEXAME"), 0);
    detail->add(std::move(sub));
    // Lines enough for three pages.
    auto lines = std::make_unique<engine::TextComponent>(engine::ComponentKind::Memo);
    lines->setName(QStringLiteral("mmLinhas"));
    QStringList text;
    for (int i = 1; i <= 150; ++i)
        text << QStringLiteral("Linha %1").arg(i);
    lines->setText(text.join(QLatin1Char('\n')));
    lines->setStretch(true);
    lines->setGeometry(QRectF(0, 10, 120, 5));
    detail->add(std::move(lines));

    engine::LayoutEnvironment env;
    env.pipelines = &f.sources->pipelines();
    env.clock = &f.clock;
    const engine::Document doc = engine::layoutReport(report, env);
    QVERIFY(doc.pageCount() >= 3);
    for (int p = 0; p < doc.pageCount(); ++p)
        QVERIFY2(doc.pages[size_t(p)].texts().count(QStringLiteral("Unimed")) == 2,
                 qPrintable(QStringLiteral("page %1 of %2").arg(p + 1).arg(doc.pageCount())));
}

QTEST_MAIN(TstReportPipelinesInLayout)
#include "tst_report_pipelines_in_layout.moc"
