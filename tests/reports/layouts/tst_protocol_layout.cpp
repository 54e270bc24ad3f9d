// The protocol receipt (ProtRep) printed by the report form from a real lab database: what the
// patient and the laboratory read, the exam's bar code, the logo, and the site terms and web
// password only for a patient who asked for the site.
#include "LayoutFixture.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "reports/engine/BarCode.h"
#include "support/LabRows.h"

#include <QImage>
#include <QSet>
#include <QTest>

using namespace corvelle;
using corvelle::db::Value;
namespace engine = corvelle::reports::engine;

namespace {

// The receipt's exam. Its slash turns into a dash in the access key that receiptTexts checks.
const QString exam = QStringLiteral("AP26/00031");
const QString password = QStringLiteral("k7q2m9xa");
const QString siteCaption = QStringLiteral("Senha para ver o resultado no site do laboratório:");
const QString item8 = QStringLiteral("8. Autorizo o laboratório a publicar o laudo");

void writeExam(db::Connection &c, const Value &wantsSite)
{
    // The exam carries its own web password. An earlier exam, AP25/00412, is inserted too, and the
    // receipt shows it as "Exame ant.:".
    testing::ExamRows e;
    e.number = exam;
    e.webPassword = password;
    testing::insertExam(c, e);
    testing::ExamRows earlier;
    earlier.number = QStringLiteral("AP25/00412");
    testing::insertExam(c, earlier);
    db::Transaction tx(c);
    // 260031 is the bar code number that barCodeOfTheExam encodes. wantsSite goes into
    // EXAM_IN_PACQUERSITE, and a null Value is written as it stands.
    db::execute(tx,
                QStringLiteral("update EXAMES set EX_NR_CODIGO_BARRA = 260031, EXAM_IN_PACQUERSITE = :S, RECEPUSU = 'ANA', "
                               "EXAM_TX_OBSERVACAO = 'Trazer a lâmina da biópsia anterior' where NUMEXAME = :N"),
                {{"S", wantsSite}, {"N", exam}});
    // The delivery date 2026-03-20 prints as "Prometido para o dia 20/03/26".
    db::execute(tx,
                QStringLiteral("update REQUISICOES set ENTREGADATA = '2026-03-20', FIXADOR = 'Formol 10%', "
                               "MATERIALESPECIFICADO = 'Pele da face' where NUMEXAME = :N"),
                {{"N", exam}});
    tx.commit();
}

// Writes a plain 400 × 60 blue BMP at the given path. A failing QVERIFY returns only from this
// helper, so the calling test keeps running.
void writeLogo(const QString &file)
{
    QImage logo(400, 60, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    QVERIFY(logo.save(file, "BMP"));
}

} // namespace

class TstProtocolLayout : public QObject {
    Q_OBJECT
private slots:
    void receiptTexts();
    void barCodeOfTheExam();
    void siteTermsAndPassword_data();
    void siteTermsAndPassword();
    void logoWhateverTheLaudoOption();
    void missingLogoToldOncePerRun();
};

void TstProtocolLayout::receiptTexts()
{
    LayoutFixture f;
    writeExam(f.database.connection(), QStringLiteral("T"));
    writeLogo(f.imagesFolder + QStringLiteral("Logo.bmp"));
    auto form = f.newForm();
    // Letter "P" prints ProtRep to a PDF named from "protocolo".
    const QString pdf = f.printLetter(*form, exam, QStringLiteral("P"), QStringLiteral("protocolo"));
    QVERIFY2(QFile::exists(pdf), qPrintable(f.boxes.texts().join(u'\n')));
    f.keepFirstPage(pdf, QStringLiteral("ProtRep"));
    const QString text = LayoutFixture::words(pdf);
    for (const QString &expected :
         {exam, QStringLiteral("Maria da Conceição Simões"), QStringLiteral("Prometido para o dia 20/03/26"),
          QStringLiteral("a partir das 15:00 h"), QStringLiteral("Recepcionado por ANA"), QStringLiteral("Recebido em"),
          QStringLiteral("Material especificado:"), QStringLiteral("Pele da face"), QStringLiteral("Fixador: Formol 10%"),
          QStringLiteral("Unimed"), QStringLiteral("Trazer a lâmina da biópsia anterior"),
          QStringLiteral("7. Laudos não retirados"), QStringLiteral("Exame ant.: AP25/00412")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    // The footer's fourteen copies of the number, and the two of the receipt.
    QCOMPARE(text.count(exam), 16);
    // The access key is stamped into its label, which does not print.
    const auto *key = form->report(QStringLiteral("ProtRep"))->find<engine::TextComponent>(QStringLiteral("lbChave"));
    // The access key is the exam number with its slash turned into a dash. The next check proves
    // it stays out of the printed text.
    QVERIFY(key);
    QCOMPARE(key->caption(), QStringLiteral("AP26-00031"));
    QVERIFY(!text.contains(QStringLiteral("AP26-00031")));
    QVERIFY(f.boxes.texts().isEmpty());
}

void TstProtocolLayout::barCodeOfTheExam()
{
    LayoutFixture f;
    writeExam(f.database.connection(), QStringLiteral("T"));
    auto form = f.newForm();
    form->AbrirExame(exam);
    form->SelecionarRelatorio(QStringLiteral("P"), {});
    const engine::Document doc = engine::layoutReport(*form->report(QStringLiteral("ProtRep")), form->layoutEnvironment());
    // The receipt is laid out in memory so the bar rectangles' positions can be read directly.
    QVERIFY(doc.pageCount() >= 1);
    // The component stands 130 mm into the header; the page's margins are 10 mm left and 8 mm top.
    std::vector<QRectF> bars;
    // Only black rectangles from 139.9 mm rightwards are kept. The 10 mm left margin plus 130 mm
    // into the header gives 140 mm, less 0.1 for rounding.
    for (const engine::Primitive &p : doc.pages.front().items)
        if (const auto *r = std::get_if<engine::RectItem>(&p); r && r->fill == QColor(Qt::black) && r->rect.left() >= 139.9)
            bars.push_back(r->rect);
    // code128Bars gives the bars expected for "260031" in a 48 × 12 mm rectangle. Only left edges
    // and widths are compared, within 0.01 mm.
    const std::vector<QRectF> expected = engine::code128Bars(QStringLiteral("260031"), QRectF(140, 10, 48, 12));
    // Needing more than ten bars keeps two empty lists from matching trivially.
    QVERIFY(expected.size() > 10);
    QCOMPARE(bars.size(), expected.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        QVERIFY(std::abs(bars[i].left() - expected[i].left()) < 0.01);
        QVERIFY(std::abs(bars[i].width() - expected[i].width()) < 0.01);
    }
    // No human-readable text under the bars.
    QVERIFY(!layouttest::texts(doc).contains(QStringLiteral("260031")));
}

void TstProtocolLayout::siteTermsAndPassword_data()
{
    QTest::addColumn<Value>("wantsSite");
    QTest::addColumn<bool>("shown");
    QTest::newRow("wants the site") << Value(QStringLiteral("T")) << true;
    QTest::newRow("does not want it") << Value(QStringLiteral("F")) << false;
    QTest::newRow("never asked") << Value() << false;
}

void TstProtocolLayout::siteTermsAndPassword()
{
    QFETCH(Value, wantsSite);
    QFETCH(bool, shown);
    LayoutFixture f;
    writeExam(f.database.connection(), wantsSite);
    auto form = f.newForm();
    const QString pdf = f.printLetter(*form, exam, QStringLiteral("P"), QStringLiteral("protocolo"));
    QVERIFY2(QFile::exists(pdf), qPrintable(f.boxes.texts().join(u'\n')));
    const QString text = LayoutFixture::words(pdf);
    // Item 8 prints once in each of the receipt's two copies, hence 2 when shown.
    QCOMPARE(text.count(item8), shown ? 2 : 0);
    QCOMPARE(text.contains(siteCaption), shown);
    QCOMPARE(text.contains(password), shown);
    // The terms every patient reads stay in both copies.
    QCOMPARE(text.count(QStringLiteral("1. O laudo só é entregue")), 2);
    // When shown, the caption and the password sit together, split by a single space.
    if (shown)
        QVERIFY(text.contains(siteCaption + u' ' + password));
}

void TstProtocolLayout::logoWhateverTheLaudoOption()
{
    LayoutFixture f;
    writeExam(f.database.connection(), QStringLiteral("F"));
    writeLogo(f.imagesFolder + QStringLiteral("Logo.bmp"));
    // Option 222 is set to false, and the logo must still print exactly once.
    f.registro->GravarOpcao(222, false);
    auto form = f.newForm();
    const QString pdf = f.printLetter(*form, exam, QStringLiteral("P"), QStringLiteral("protocolo"));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(enginetest::pdfImages(pdf).size(), 1);
    QVERIFY(f.boxes.texts().isEmpty());
}

void TstProtocolLayout::missingLogoToldOncePerRun()
{
    LayoutFixture f;
    writeExam(f.database.connection(), QStringLiteral("F"));
    QSet<QString> told;
    corvelle::reports::ReportFormHooks hooks;
    // Returns true only the first time a key is seen. A message the form asks to tell again for
    // the same key is then left out.
    hooks.shouldTell = [&told](const QString &key) {
        if (told.contains(key))
            return false;
        told.insert(key);
        return true;
    };
    auto form = f.newForm(hooks);
    // Both prints use the same form and its hooks, and no logo file is written in this test.
    const QString first = f.printLetter(*form, exam, QStringLiteral("P"), QStringLiteral("protocolo1"));
    const QString second = f.printLetter(*form, exam, QStringLiteral("P"), QStringLiteral("protocolo2"));
    // The receipt prints without the logo.
    QVERIFY(QFile::exists(first));
    QVERIFY(QFile::exists(second));
    // One message covers both prints: the unsupported-format message, told only once.
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Formato do logotipo não suportado!")});
}

QTEST_MAIN(TstProtocolLayout)
#include "tst_protocol_layout.moc"
