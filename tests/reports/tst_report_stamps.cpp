// The stamps of the report layouts on a real lab database: the web password (created and
// stored once), the access key and the laudo hash, each filled only when its label is there
// and each guarded on its own.
#include "ReportFixture.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "reports/engine/Component.h"
#include "reports/engine/Report.h"
#include "reports/stamps/ReportStamps.h"

#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;
using corvelle::db::Value;

namespace {

// Checks fillReportStamps against one exam written once with two pieces. reportWith builds a
// report holding only the chosen labels, each captioned "design"; the fill replaces captions, and
// caption reads them back, returning an empty string for an absent label. Before each test, init
// clears the stored password and the message boxes, selects the exam and opens every source, so
// each test starts with no password and with each source's first record current.
const QString exam = QStringLiteral("2019.123/A");
// A label still showing this caption after the fill was left untouched.
const QString design = QStringLiteral("design");
const QStringList allLabels = {u"lbcodigo"_qs, u"lbsenhainternet"_qs, u"lbChave"_qs, u"lbHASH"_qs};
// MD5 of the Windows-1252 bytes of exam number + patient + the first piece's three texts.
const QString firstPieceHash = QStringLiteral("4efe10261a92a94f7320d4ac51c6b3ae");
// The same with the second piece's macroscopy current.
const QString secondMacroHash = QStringLiteral("652c5b3cd8aa4e2b39eda9b0125b06ca");

void writeStampExam(db::Connection &connection)
{
    // Two pieces let the hash be taken with either macroscopy current. The accented texts exercise
    // the Windows-1252 bytes the hash is taken over.
    testing::ExamRows rows;
    rows.number = exam;
    rows.patientName = QStringLiteral("Maria da Conceição Simões");
    rows.pieces = {testing::PieceRows{u"Macroscopia: pele ç"_qs, u"Microscopia ã"_qs, u"Conclusão é"_qs},
                   testing::PieceRows{u"Segunda macro"_qs, u"Segunda micro"_qs, u"Segunda conclusão"_qs}};
    testing::insertExam(connection, rows);
}

// The laudo keeps its hash in the page footer; the other labels sit in the detail band.
engine::Report reportWith(const QStringList &labels)
{
    engine::Report report;
    engine::Band *detail = report.body().setBand(engine::BandKind::Detail, 20);
    engine::Band *footer = report.setPageFooter(10);
    for (const QString &name : labels) {
        auto label = std::make_unique<engine::TextComponent>(engine::ComponentKind::Label);
        label->setName(name);
        label->setCaption(design);
        (name == u"lbHASH" ? footer : detail)->add(std::move(label));
    }
    return report;
}

QString caption(const engine::Report &report, const QString &name)
{
    const auto *label = report.find<engine::TextComponent>(name);
    // An absent label gives an empty string rather than a null dereference.
    return label ? label->caption() : QString();
}

} // namespace

class TstReportStamps : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void onlyPresentLabelsAreFilled_data();
    void onlyPresentLabelsAreFilled();
    void passwordCreatedOnceAcrossStatusChanges();
    void hashFollowsTheCurrentRows();
    void failingPasswordLeavesItsLabelsAndTheOtherStepsRun();

private:
    std::unique_ptr<ReportFixture> f;
};

void TstReportStamps::initTestCase()
{
    f = std::make_unique<ReportFixture>();
    writeStampExam(f->database.connection());
}

void TstReportStamps::init()
{
    // No where clause, so every exam loses its password. The sources are selected and opened after
    // this, so they see the cleared value.
    f->database.execute(u"update EXAMES set EXAM_TX_SENHA_INTERNET = null"_qs);
    f->boxes.clear();
    f->sources->selectExam(exam);
    f->openAll();
}

void TstReportStamps::cleanupTestCase()
{
    f.reset();
}

void TstReportStamps::onlyPresentLabelsAreFilled_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("protocol") << QStringList{u"lbcodigo"_qs, u"lbChave"_qs};
    QTest::newRow("general data") << QStringList{u"lbsenhainternet"_qs};
    QTest::newRow("laudo") << QStringList{u"lbHASH"_qs};
    QTest::newRow("all four") << allLabels;
    QTest::newRow("none") << QStringList{};
}

void TstReportStamps::onlyPresentLabelsAreFilled()
{
    QFETCH(QStringList, labels);
    engine::Report report = reportWith(labels);
    reports::fillReportStamps(report, *f->sources, f->dm);

    // Either password label triggers creating one, and both labels then show the same stored
    // value.
    const bool withPassword = labels.contains(u"lbcodigo") || labels.contains(u"lbsenhainternet");
    const Value stored = f->database.scalar(u"select EXAM_TX_SENHA_INTERNET from EXAMES where NUMEXAME = :N"_qs,
                                            {{u"N"_qs, exam}});
    // Without a password label the exam is not even asked for one.
    QCOMPARE(stored.isNull(), !withPassword);
    // Each password creation raises exactly one message box.
    QCOMPARE(f->boxes.boxes().size(), size_t(withPassword ? 1 : 0));

    const QHash<QString, QString> expected = {{u"lbcodigo"_qs, stored.toString()},
                                              {u"lbsenhainternet"_qs, stored.toString()},
                                              {u"lbChave"_qs, u"2019-123-A"_qs},
                                              {u"lbHASH"_qs, firstPieceHash}};
    for (const QString &name : labels)
        QCOMPARE(caption(report, name), expected.value(name));
    // The fill never adds a label the report did not have.
    for (const QString &name : allLabels)
        if (!labels.contains(name))
            QVERIFY(!report.find<engine::TextComponent>(name));
}

void TstReportStamps::passwordCreatedOnceAcrossStatusChanges()
{
    engine::Report report = reportWith(allLabels);
    reports::fillReportStamps(report, *f->sources, f->dm);
    const QString password = caption(report, u"lbcodigo"_qs);
    // The created password has 8 characters. The second fill reuses the stored one, which is why
    // only one message was shown.
    QCOMPARE(password.size(), 8);
    QCOMPARE(caption(report, u"lbsenhainternet"_qs), password);

    engine::Report next = reportWith(allLabels);
    reports::fillReportStamps(next, *f->sources, f->dm);
    QCOMPARE(caption(next, u"lbcodigo"_qs), password);
    QCOMPARE(caption(next, u"lbsenhainternet"_qs), password);
    QCOMPARE(f->boxes.texts(), QStringList{u"A senha de internet do exame 2019.123/A estava vazia e foi criada uma nova: "_qs
                                           + password});
}

void TstReportStamps::hashFollowsTheCurrentRows()
{
    engine::Report report = reportWith({u"lbHASH"_qs});
    // Only the macroscopy moves to piece 2; microscopy and conclusion stay on the first piece.
    QVERIFY(f->ds(u"quMacroscopias").locate(u"PECA", 2));
    reports::fillReportStamps(report, *f->sources, f->dm);
    QCOMPARE(caption(report, u"lbHASH"_qs), secondMacroHash);

    // Going back restores the first hash, so the hash is computed from the current rows on each
    // fill, not kept from an earlier one.
    f->ds(u"quMacroscopias").first();
    reports::fillReportStamps(report, *f->sources, f->dm);
    QCOMPARE(caption(report, u"lbHASH"_qs), firstPieceHash);
}

void TstReportStamps::failingPasswordLeavesItsLabelsAndTheOtherStepsRun()
{
    engine::Report report = reportWith(allLabels);
    {
        // Talvora holds the exam's row, so storing a new password fails at once.
        db::Transaction talvora(f->database.connection());
        db::execute(talvora, u"update EXAMES set ESTADO = 'E' where NUMEXAME = :N"_qs, {{u"N"_qs, exam}});
        reports::fillReportStamps(report, *f->sources, f->dm);
        // The rollback frees the row and leaves ESTADO as it was.
        talvora.rollback();
    }
    // Both password labels keep their design caption and no box is shown, yet the key and the hash
    // are still filled.
    QCOMPARE(caption(report, u"lbcodigo"_qs), design);
    QCOMPARE(caption(report, u"lbsenhainternet"_qs), design);
    QCOMPARE(caption(report, u"lbChave"_qs), u"2019-123-A"_qs);
    QCOMPARE(caption(report, u"lbHASH"_qs), firstPieceHash);
    QVERIFY(f->boxes.boxes().empty());

    // The next status change finds the row free again.
    reports::fillReportStamps(report, *f->sources, f->dm);
    // A new 8-character password is created now, with its single message.
    QCOMPARE(caption(report, u"lbcodigo"_qs).size(), 8);
    QCOMPARE(f->boxes.boxes().size(), size_t(1));
}

QTEST_MAIN(TstReportStamps)
#include "tst_report_stamps.moc"
