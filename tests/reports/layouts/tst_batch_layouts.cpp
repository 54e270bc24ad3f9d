// The slide batch reports printed by the report form from a real lab database: the batch
// report (LoteRep) with its exam counter and capsule total per batch and its promised date and
// piece shown only when they change, and the summary (LoteResuRep) with its totals per
// pathologist, per day and overall, over batches of two days and two pathologists.
#include "LayoutFixture.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "reports/engine/MemoryPipeline.h"
#include "reports/engine/PipelineRegistry.h"
#include "support/LabRows.h"

#include <QTest>

using namespace corvelle;
using corvelle::db::Value;
using corvelle::testing::insertRow;
namespace engine = corvelle::reports::engine;
using namespace Qt::StringLiterals;

namespace {

QDateTime day(int d) { return QDateTime(QDate(2024, 8, d), QTime(0, 0)); }

// Exam "1" (the one the batch report's source selects) has pieces 1 and 2 and six capsules;
// exam "2" four capsules; "3", "4" and "5" none. Batches: L1 (HELENA, open) and L2 (PEDRO,
// closed) on 10/08, L3 (HELENA, state X) and L4 (HELENA, open) on 11/08.
void writeBatches(db::Connection &c)
{
    for (const QString &n : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}) {
        testing::ExamRows e;
        e.number = n;
        if (n == u"1")
            e.pieces = {testing::PieceRows{}, testing::PieceRows{}};
        testing::insertExam(c, e);
    }
    db::Transaction tx(c);
    db::execute(tx, QStringLiteral("update REQUISICOES set ENTREGADATA = '2024-08-20'"));
    const QList<std::tuple<QString, int, int, QString, QString, int, int>> fragments = {
        {"1", 1, 1, "R1", "", 1, 2}, {"1", 1, 2, "R2", "X", 2, 3}, {"1", 2, 1, "R3", "", 1, 1}, {"2", 1, 1, "R9", "", 1, 4}};
    for (const auto &[exam, piece, n, region, recut, qtd, caps] : fragments)
        insertRow(tx, "FRAGMENTOS", {{"NUMEXAME", exam}, {"MACROPECA", piece}, {"FRAG_NR_FRAGMENTO", n},
                                     {"REGIAO", region}, {"RECORTE", recut.isEmpty() ? Value() : Value(recut)},
                                     {"QTD", qtd}, {"CAPSQTD", caps}});
    const QList<std::tuple<QString, int, QString, QString>> batches = {
        {"L1", 10, "HELENA", "A"}, {"L2", 10, "PEDRO", "F"}, {"L3", 11, "HELENA", "X"}, {"L4", 11, "HELENA", "A"}};
    for (const auto &[name, d, pathologist, state] : batches)
        insertRow(tx, "LOTES", {{"NOME", name}, {"LOTE_DT_LOTE", day(d)}, {"PATOLOGISTA", pathologist}, {"ESTADO", state}});
    const QList<std::tuple<QString, int, QString>> members = {
        {"L1", 10, "1"}, {"L1", 10, "2"}, {"L2", 10, "3"}, {"L3", 11, "1"}, {"L4", 11, "2"}, {"L4", 11, "4"}, {"L4", 11, "5"}};
    for (const auto &[name, d, exam] : members)
        insertRow(tx, "LOTESDET", {{"LOTENOME", name}, {"LOTEDATA", day(d)}, {"NUMEXAME", exam}});
    tx.commit();
}

engine::Document layOut(corvelle::reports::TfmRelatorios &form, const QString &name)
{
    return engine::layoutReport(*form.report(name), form.layoutEnvironment());
}

} // namespace

class TstBatchLayouts : public QObject {
    Q_OBJECT
private slots:
    void batchReportPdf();
    void batchCountersAndChangingColumns();
    void examCounterPerBatch_data();
    void examCounterPerBatch();
    void summaryPdf();
    void summaryTotals();
    void stateColours();
};

void TstBatchLayouts::batchReportPdf()
{
    LayoutFixture f;
    writeBatches(f.database.connection());
    auto form = f.newForm();
    const QString pdf = f.printNamed(*form, QStringLiteral("LoteRep"));
    QVERIFY2(QFile::exists(pdf), qPrintable(f.boxes.texts().join(u'\n')));
    f.keepFirstPage(pdf, QStringLiteral("LoteRep"));
    const QString text = LayoutFixture::words(pdf);
    for (const QString &expected :
         {QStringLiteral("Relatório de Lote"), QStringLiteral("Lote: L1"), QStringLiteral("Lote: L3"),
          QStringLiteral("Patologista: HELENA"), QStringLiteral("Exame Prometido Peça Rec Reg Frag Caps Qtd Arq Observação Liberado por"),
          QStringLiteral("1. Inclusão."), QStringLiteral("13. Arquivamento dos blocos."), QStringLiteral("1 Exames em 6 Cápsulas")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QCOMPARE(text.count(QStringLiteral("1 Exames em 6 Cápsulas")), 2);
}

void TstBatchLayouts::batchCountersAndChangingColumns()
{
    LayoutFixture f;
    writeBatches(f.database.connection());
    f.registro->GravarOpcao(173, 1); // pieces as letters: "a" and "b" stand apart from the numbers
    auto form = f.newForm();
    const engine::Document doc = layOut(*form, QStringLiteral("LoteRep"));
    const QStringList texts = layouttest::texts(doc);
    // Three rows per batch, each batch only exam "1": its promised date once, each piece once,
    // in the second batch too although the first ended with the same exam.
    QCOMPARE(texts.count(QStringLiteral("20/08/24")), 2);
    QCOMPARE(texts.count(QStringLiteral("a")), 2);
    QCOMPARE(texts.count(QStringLiteral("b")), 2);
    // Piece 1's fragments come in either order; the first of them shows the date and the piece.
    QStringList r1 = layouttest::lineOf(doc, QStringLiteral("R1"));
    QStringList r2 = layouttest::lineOf(doc, QStringLiteral("R2"));
    QCOMPARE(int(r1.contains(u"a"_s)) + int(r2.contains(u"a"_s)), 1);
    for (QStringList *row : {&r1, &r2}) {
        QCOMPARE(row->contains(u"20/08/24"_s), row->contains(u"a"_s));
        row->removeAll(u"20/08/24"_s);
        row->removeAll(u"a"_s);
    }
    QCOMPARE(r1, (QStringList{u"1"_s, u"R1"_s, u"1"_s, u"2"_s}));
    QCOMPARE(r2, (QStringList{u"1"_s, u"R"_s, u"R2"_s, u"2"_s, u"3"_s}));
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("R3")), (QStringList{u"1"_s, u"b"_s, u"R3"_s, u"1"_s, u"1"_s}));
    // Each batch counts its own exam and capsules, also in the second pass.
    for (int batch = 0; batch < 2; ++batch)
        QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Exames em"), batch),
                 (QStringList{u"1"_s, u"Exames em"_s, u"6"_s, u"Cápsulas"_s}));
}

void TstBatchLayouts::examCounterPerBatch_data()
{
    // Rows of (batch, exam, piece, capsules), all on one date; the footers' counts in order.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("footers");
    QTest::newRow("two exams in one batch, counted once in each pass and print")
        << QStringList{"L1 E1 1 2", "L1 E1 1 1", "L1 E2 1 4"} << QStringList{"2 7"};
    QTest::newRow("an exam in two batches starts each count again")
        << QStringList{"L1 E1 1 2", "L2 E1 1 3", "L2 E2 1 1"} << QStringList{"1 2", "2 4"};
}

void TstBatchLayouts::examCounterPerBatch()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, footers);
    LayoutFixture f;
    auto form = f.newForm();
    engine::Report &report = *form->report(QStringLiteral("LoteRep"));
    QList<engine::FieldDef> fields;
    for (const QString &name : {u"NOME"_s, u"LOTE_DT_LOTE"_s, u"NUMEXAME"_s, u"PECA"_s, u"CAPSQTD"_s}) {
        engine::FieldDef field;
        field.name = name;
        fields << field;
    }
    engine::MemoryPipeline lotes(QStringLiteral("PipeLotes"), fields);
    for (const QString &row : rows) {
        const QStringList v = row.split(u' ');
        lotes.addRow({v[0], QStringLiteral("10/08/24"), v[1], v[2].toInt(), v[3].toInt()});
    }
    engine::PipelineRegistry pipelines;
    pipelines.add(&lotes);
    engine::LayoutEnvironment env = form->layoutEnvironment();
    env.pipelines = &pipelines;
    QCOMPARE(report.settings().passes, 2);
    // Two passes, then two prints of one pass on the same form: each starts counting afresh.
    for (int passes : {2, 1, 1}) {
        report.settings().passes = passes;
        const engine::Document doc = engine::layoutReport(report, env);
        for (int i = 0; i < footers.size(); ++i) {
            const QStringList counts = footers[i].split(u' ');
            QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Exames em"), i),
                     (QStringList{counts[0], u"Exames em"_s, counts[1], u"Cápsulas"_s}));
        }
        QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Exames em"), int(footers.size())), QStringList());
    }
}

void TstBatchLayouts::summaryPdf()
{
    LayoutFixture f;
    writeBatches(f.database.connection());
    auto form = f.newForm();
    const QString pdf = f.printNamed(*form, QStringLiteral("LoteResuRep"));
    QVERIFY2(QFile::exists(pdf), qPrintable(f.boxes.texts().join(u'\n')));
    f.keepFirstPage(pdf, QStringLiteral("LoteResuRep"));
    const QString text = LayoutFixture::words(pdf);
    for (const QString &expected :
         {QStringLiteral("Relatório Resumido de Lotes"), QStringLiteral("Lotes do dia: 10/08/24"),
          QStringLiteral("Lotes do dia: 11/08/24"), QStringLiteral("Estatística para o Relatório Resumido de Lotes"),
          QStringLiteral("Total do Dia: 2 3 10 0 4"), QStringLiteral("Total do Dia: 2 4 10 0 5"),
          QStringLiteral("Total Geral: 4 7 20 0 9")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QVERIFY(f.boxes.texts().isEmpty());
}

void TstBatchLayouts::summaryTotals()
{
    LayoutFixture f;
    writeBatches(f.database.connection());
    auto form = f.newForm();
    const engine::Document doc = layOut(*form, QStringLiteral("LoteResuRep"));
    // One row per batch: name, pathologist, exams, capsules, state, slides, pieces.
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("L1")),
             (QStringList{u"L1"_s, u"HELENA"_s, u"2"_s, u"10"_s, u"A"_s, u"0"_s, u"3"_s}));
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("L4")),
             (QStringList{u"L4"_s, u"HELENA"_s, u"3"_s, u"4"_s, u"A"_s, u"0"_s, u"3"_s}));
    // Batches, exams, capsules, slides, pieces: per pathologist within each day, per day, overall.
    const QList<QStringList> pathologists = {{"HELENA", "1", "2", "10", "0", "3"},
                                             {"PEDRO", "1", "1", "0", "0", "1"},
                                             {"HELENA", "2", "4", "10", "0", "5"}};
    for (int i = 0; i < pathologists.size(); ++i)
        QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Patologista:"), i), QStringList{u"Patologista:"_s} + pathologists[i]);
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Patologista:"), 3), QStringList());
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Total do Dia:"), 0),
             (QStringList{u"Total do Dia:"_s, u"2"_s, u"3"_s, u"10"_s, u"0"_s, u"4"_s}));
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Total do Dia:"), 1),
             (QStringList{u"Total do Dia:"_s, u"2"_s, u"4"_s, u"10"_s, u"0"_s, u"5"_s}));
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Total Geral:")),
             (QStringList{u"Total Geral:"_s, u"4"_s, u"7"_s, u"20"_s, u"0"_s, u"9"_s}));
}

void TstBatchLayouts::stateColours()
{
    LayoutFixture f;
    writeBatches(f.database.connection());
    auto form = f.newForm();
    const QList<std::pair<QString, QColor>> expected = {
        {"A", Qt::red}, {"F", Qt::blue}, {"X", Qt::black}};
    for (const QString &name : {u"LoteResuRep"_s, u"LoteRep"_s}) {
        const engine::Document doc = layOut(*form, name);
        for (const auto &[state, colour] : expected) {
            int seen = 0;
            for (const engine::Page &page : doc.pages)
                for (const engine::Primitive &p : page.items)
                    if (const auto *t = std::get_if<engine::TextItem>(&p); t && t->text == state) {
                        QCOMPARE(t->color, colour);
                        ++seen;
                    }
            // The batch report shows only exam "1"'s batches: L1 ("A") and L3 ("X").
            if (name == u"LoteResuRep" || state != u"F")
                QVERIFY2(seen > 0, qPrintable(name + u' ' + state));
        }
    }
}

QTEST_MAIN(TstBatchLayouts)
#include "tst_batch_layouts.moc"
