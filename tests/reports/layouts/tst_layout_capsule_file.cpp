// The capsule label file the drafts write before they print: one line per capsule of the
// exam's fragments, numbered within each piece, with the piece mark of option 173 when the
// exam has more than one piece and the region mark options 223, 226 and 227 decide; the
// closing " , , " line; the label pipeline open on it; and the file gone after the print.
#include "DraftFixture.h"
#include "PopplerTools.h"
#include "reports/engine/TextFilePipeline.h"

#include <QTest>

using namespace corvelle;

namespace {
const QString kExam = QStringLiteral("AP26/00100");
const QString kOtherExam = QStringLiteral("AP26/00101");
} // namespace

class TestCapsuleLabelFile : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void deletedAfterThePrint();
};

void TestCapsuleLabelFile::lines_data()
{
    QTest::addColumn<QString>("exam");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QVariantList>("options"); // 173, 223, 226, 227; an invalid value leaves one unset
    QTest::addColumn<QList<QStringList>>("fragments"); // piece, number, group, region, recut, capsules
    QTest::addColumn<QStringList>("expected");

    const QVariantList defaults{QVariant(), QVariant(), QVariant(), QVariant()};
    QTest::newRow("one piece: no piece mark")
        << kExam << 1 << defaults << QList<QStringList>{{"1", "1", "Pele", "A1", "", "2"}}
        << QStringList{"AP26/00100,1,A1", "AP26/00100,2,A1", " , , "};
    QTest::newRow("capsules counted on across a piece's fragments, from 1 again in the next piece")
        << kExam << 2 << QVariantList{1, QVariant(), QVariant(), QVariant()}
        << QList<QStringList>{{"1", "1", "Pele", "A", "", "2"}, {"1", "2", "Pele", "B", "X", "3"}, {"2", "1", "Margem", "C", "", "1"}}
        << QStringList{"AP26/00100,a1,A", "AP26/00100,a2,A", "AP26/00100,a3,B/R", "AP26/00100,a4,B/R",
                       "AP26/00100,a5,B/R", "AP26/00100,b1,C", " , , "};
    QTest::newRow("pieces numbered by option 173 at 0, upper-case letters at 2")
        << kExam << 2 << QVariantList{2, QVariant(), QVariant(), QVariant()}
        << QList<QStringList>{{"1", "1", "Pele", "A", "", "1"}, {"2", "1", "Pele", "B", "", "1"}}
        << QStringList{"AP26/00100,A1,A", "AP26/00100,B1,B", " , , "};
    QTest::newRow("option 223 leaves out the region of group and region 226/227; recut ends in R")
        << kExam << 1 << QVariantList{QVariant(), true, "Pele", "AX"}
        << QList<QStringList>{{"1", "1", "Pele", "AX", "X", "1"}, {"1", "2", "Pele", "AX", "", "1"},
                              {"1", "3", "Margem", "AX", "X", "1"}, {"1", "4", "Pele", "B", "", "1"}}
        << QStringList{"AP26/00100,1,R", "AP26/00100,2,", "AP26/00100,3,AX/R", "AP26/00100,4,B", " , , "};
    QTest::newRow("option 223 off: the region is printed")
        << kExam << 1 << QVariantList{QVariant(), false, "Pele", "AX"}
        << QList<QStringList>{{"1", "1", "Pele", "AX", "X", "1"}, {"1", "2", "Pele", "AX", "", "1"}}
        << QStringList{"AP26/00100,1,AX/R", "AP26/00100,2,AX", " , , "};
    QTest::newRow("no fragments: only the closing line")
        << kExam << 1 << defaults << QList<QStringList>{} << QStringList{" , , "};
    QTest::newRow("an apostrophe in the exam number is a value, not SQL")
        << QStringLiteral("AP26/0'1") << 1 << defaults << QList<QStringList>{{"1", "1", "Pele", "A", "", "1"}}
        << QStringList{"AP26/0'1,1,A", " , , "};
}

void TestCapsuleLabelFile::lines()
{
    QFETCH(QString, exam);
    QFETCH(int, pieces);
    QFETCH(QVariantList, options);
    QFETCH(QList<QStringList>, fragments);
    QFETCH(QStringList, expected);
    DraftFixture fx;
    QStringList descriptions;
    for (int p = 1; p <= pieces; ++p)
        descriptions << QStringLiteral("Peça %1.").arg(p);
    std::vector<FragmentRow> rows;
    for (const QStringList &f : fragments)
        rows.push_back({f[0].toInt(), f[1].toInt(), f[2], f[3], f[4], f[5].toInt()});
    fx.writeExam(exam, descriptions, rows);
    // Another exam's fragments never reach the file.
    fx.writeExam(kOtherExam, {QStringLiteral("Outra.")}, {{1, 1, QStringLiteral("Pele"), QStringLiteral("Z"), {}, 4}});
    const int numbers[] = {173, 223, 226, 227};
    for (int i = 0; i < 4; ++i)
        if (options[i].isValid())
            fx.registro->GravarOpcao(numbers[i], options[i].typeId() == QMetaType::Bool ? db::Value(options[i].toBool())
                                                  : options[i].typeId() == QMetaType::Int ? db::Value(options[i].toInt())
                                                                                         : db::Value(options[i].toString()));
    QFile::remove(fx.labelFile());
    auto form = fx.newForm();
    db::Dataset &labelSource = form->data().dataset(u"quEtqLam");
    const QString designText = labelSource.sql();

    fx.writeLabels(*form, exam);
    QCOMPARE(DraftFixture::fileLines(fx.labelFile()), expected);
    // The label pipeline reads the file, by the three fields the label layouts print.
    reports::engine::TextFilePipeline &pipe = form->data().pptpCapsEtq();
    QVERIFY(pipe.isOpen());
    QCOMPARE(pipe.recordCount(), int(expected.size()));
    pipe.first();
    QCOMPARE(pipe.value(QStringLiteral("NumExame")).toString(), expected.first().section(u',', 0, 0));
    QCOMPARE(pipe.value(QStringLiteral("RegFragm")).toString(), expected.first().section(u',', 2, 2));
    // quEtqLam is back on its own text, open on every exam's fragments.
    QCOMPARE(labelSource.sql(), designText);
    QVERIFY(labelSource.isOpen());
    QCOMPARE(labelSource.recordCount(), qsizetype(fragments.size() + 1));
}

// The draft writes the file before it prints and deletes it after; the capsule labels of its
// title come from it.
void TestCapsuleLabelFile::deletedAfterThePrint()
{
    DraftFixture fx;
    fx.writeExam(kExam, {QStringLiteral("Peça única.")}, {{1, 1, QStringLiteral("Pele"), QStringLiteral("Q7"), {}, 2}});
    QFile::remove(fx.labelFile());
    auto form = fx.newForm();
    const QString pdf = fx.tempFolder + QStringLiteral("rascunho2.pdf");
    form->printReportToPdf(QStringLiteral("RascRep2"), kExam, pdf);
    QVERIFY(QFile::exists(pdf));
    QVERIFY(!QFile::exists(fx.labelFile()));
    QVERIFY(!form->data().pptpCapsEtq().isOpen());
    const QString text = enginetest::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Q7")), qPrintable(text));
}

QTEST_MAIN(TestCapsuleLabelFile)
#include "tst_layout_capsule_file.moc"
