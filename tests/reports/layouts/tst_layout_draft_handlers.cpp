// The draft handlers no built-in layout binds but stored templates may: the macroscopy
// heading shown when some piece of the exam has a description, the pieces left on their
// first record.
#include "DraftFixture.h"
#include "reports/engine/Band.h"

#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;

class TestDraftHandlers : public QObject {
    Q_OBJECT
private slots:
    void macroscopyHeading_data();
    void macroscopyHeading();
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

QTEST_MAIN(TestDraftHandlers)
#include "tst_layout_draft_handlers.moc"
