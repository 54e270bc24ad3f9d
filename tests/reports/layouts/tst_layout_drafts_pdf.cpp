// The drafts and label sheets of the report form printed to PDF from an exam of a real lab
// database, read back with pdftotext. The first page of each is kept as a PNG image in the
// build's test-output/layouts folder.
#include "DraftFixture.h"
#include "PopplerTools.h"
#include "platform/NomeArquivoSeguro.h"

#include <QTest>

using namespace corvelle;

namespace {
const QString kExam = QStringLiteral("AP26/00200");

// Three pieces: the first wholly included with two fragments (the second recut, with no
// quantity), the second with representative sections and one fragment, the third with an
// empty description and no fragments.
void writeExam(DraftFixture &fx)
{
    fx.writeExam(kExam, {QStringLiteral("Fragmento de pele elíptico."), QStringLiteral("Margem cirúrgica."), QString()},
                 {{1, 1, QStringLiteral("Pele"), QStringLiteral("A1"), {}, 2, 1},
                  {1, 2, QStringLiteral("Pele"), QStringLiteral("B2"), QStringLiteral("X"), 1, db::Value()},
                  {2, 1, QStringLiteral("Margem"), QStringLiteral("C3"), {}, 1, 2}},
                 {QStringLiteral("T"), QStringLiteral("S")});
}
} // namespace

class TestDraftLayoutsPdf : public QObject {
    Q_OBJECT
private slots:
    void printed_data();
    void printed();
};

void TestDraftLayoutsPdf::printed_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("letter"); // empty: printed by its name
    QTest::addColumn<bool>("labelsFirst"); // the label file written before, as a draft leaves it
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QStringList requisition{"Maria da Conceição Simões", kExam, "Dr. João Gonçalves", "Clínica D'Ávila", "Unimed",
                                  "Diag. Clínico:", "Lesão nodular em região malar."};
    QTest::newRow("RascRep: capsules, pieces, fragments, conclusion; microscopy hidden")
        << "RascRep" << "R" << false
        << requisition + QStringList{"Macroscopia", "1)", "Fragmento de pele elíptico.", "2)", "Margem cirúrgica.",
                                     "(Todo material incluído)", "(Secções representativas incluídas)", "Vários",
                                     "B2/R", "3)", "Conclusão", "Conclusão de Margem cirúrgica.", "Página"}
        << QStringList{"Microscopia"};
    QTest::newRow("RascRep2: its own piece labels, representativeness and several fragments; no empty piece")
        << "RascRep2" << "" << false
        << requisition + QStringList{"Macroscopia", "1)", "2)", "Fragmento de pele elíptico.", "(Todo material incluído)",
                                     "(Secções representativas incluídas)", "Vários", "B2/R", "Página"}
        << QStringList{"3)", "Conclusão", "Microscopia", "Representatividade Não Informada"};
    QTest::newRow("RascMicroRep: the mirror of the requisition")
        << "RascMicroRep" << "" << false << requisition + QStringList{"Espelho"} << QStringList{"Vários", "Conclusão"};
    QTest::newRow("EtqRep: five labels a row from the label file")
        << "EtqRep" << "E" << true << QStringList{kExam, "A1", "B2/R", "C3"} << QStringList{};
    QTest::newRow("ContRascRep: capsule labels in three columns")
        << "ContRascRep" << "" << true << QStringList{kExam, "A1", "B2/R", "C3"} << QStringList{};
}

void TestDraftLayoutsPdf::printed()
{
    QFETCH(QString, layout);
    QFETCH(QString, letter);
    QFETCH(bool, labelsFirst);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    DraftFixture fx;
    writeExam(fx);
    fx.registro->GravarOpcao(173, 0);
    fx.registro->GravarOpcao(223, false);
    auto form = fx.newForm();
    if (labelsFirst)
        DraftFixture::writeLabels(*form, kExam);

    const QString pdf = fx.tempFolder + layout + QStringLiteral(".pdf");
    if (letter.isEmpty()) {
        form->printReportToPdf(layout, kExam, pdf);
    } else {
        form->GerarPDF(kExam, letter, fx.tempFolder, layout, QString(), false);
        QCOMPARE(form->ppViewer1.report(), form->report(layout));
    }
    QVERIFY2(QFile::exists(pdf), qPrintable(fx.boxes.texts().join(u'\n')));
    DraftFixture::keepFirstPage(pdf, layout);
    // pdftotext keeps a line's words apart by blanks; capsule cells read piece by piece.
    const QString text = enginetest::pdfText(pdf);
    const QString joined = QString(text).remove(u' ').remove(u'\n');
    for (const QString &t : present)
        QVERIFY2(text.contains(t) || joined.contains(QString(t).remove(u' ')), qPrintable(t + QStringLiteral("\n---\n") + text));
    for (const QString &t : absent)
        QVERIFY2(!text.contains(t), qPrintable(t + QStringLiteral("\n---\n") + text));
    if (!labelsFirst)
        QVERIFY(!QFile::exists(fx.labelFile()));
    // The label sheet names its preview window's handler, which the preview registers; printing
    // never raises it.
    if (layout == QStringLiteral("EtqRep"))
        QCOMPARE(form->report(layout)->handlerFor(reports::engine::events::PreviewFormCreate),
                 QStringLiteral("LoteRepPreviewFormCreate"));
}

QTEST_MAIN(TestDraftLayoutsPdf)
#include "tst_layout_drafts_pdf.moc"
