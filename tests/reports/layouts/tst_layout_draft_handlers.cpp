// The draft handlers that decide the macroscopy heading: the one no built-in layout binds but
// stored templates may (shown when some piece of the exam has a description, the pieces left
// on their first record), and the second draft's row handler, which hides the heading with a
// piece that has no description.
#include "DraftFixture.h"
#include "reports/engine/Band.h"
#include "reports/engine/LayoutEngine.h"

#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;

class TestDraftHandlers : public QObject {
    Q_OBJECT
private slots:
    void macroscopyHeading_data();
    void macroscopyHeading();
    void headingKeptWhenTheLastPieceIsEmpty();
};

void TestDraftHandlers::macroscopyHeading_data()
{
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no piece has a description: the heading stays hidden") << QStringList{QString(), QString()} << false;
    QTest::newRow("the last piece has one: shown") << QStringList{QString(), QString(), QStringLiteral("Cunha de pele.")} << true;
}

void TestDraftHandlers::macroscopyHeading()
{
    QFETCH(QStringList, descriptions);
    QFETCH(bool, shown);
    const QString exam = QStringLiteral("AP26/00400");
    DraftFixture fx;
    fx.writeExam(exam, descriptions, {});
    auto form = fx.newForm();
    QVERIFY(form->AbrirExame(exam));
    engine::Report &draft = *form->report(QStringLiteral("RascRep2"));
    engine::Band *heading = draft.band(QStringLiteral("RascMacroCab"));
    QVERIFY(heading);
    heading->setVisible(false);
    db::Dataset &pieces = form->data().dataset(u"quMacroscopias");
    if (!pieces.isOpen())
        pieces.open();
    pieces.last();

    DraftFixture::raise(*form, QStringLiteral("RascMacroTitleBeforePrint"), draft);
    QCOMPARE(heading->isVisible(), shown);
    QCOMPARE(pieces.recNo(), qsizetype(0));
}

// The heading prints before the pieces' rows whose handler hides it for an empty piece: an
// exam whose last piece is empty still has its heading, in every pass of the layout.
void TestDraftHandlers::headingKeptWhenTheLastPieceIsEmpty()
{
    const QString exam = QStringLiteral("AP26/00401");
    DraftFixture fx;
    fx.writeExam(exam, {QStringLiteral("Cunha de pele."), QString()}, {});
    auto form = fx.newForm();
    QVERIFY(form->AbrirExame(exam));
    engine::Report &draft = *form->report(QStringLiteral("RascRep2"));
    const engine::Document doc = engine::layoutReport(draft, form->layoutEnvironment());
    int headings = 0;
    for (const engine::Page &page : doc.pages)
        headings += int(page.texts().count(QStringLiteral("Macroscopia")));
    QCOMPARE(headings, 1);
    QVERIFY(!QFile::exists(fx.labelFile()));
}

QTEST_MAIN(TestDraftHandlers)
#include "tst_layout_draft_handlers.moc"
