// The general exam report (DadosRep) printed by the report form from a real lab database:
// its header, the chained sections of the exam, the billed procedures with their total, what
// each fragment's row says of the piece and of the recut, and the web password only for a
// patient who asked for the site.
#include "ExamFixtures.h"
#include "LayoutFixture.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/LabRows.h"

#include <QTest>

using namespace corvelle;
using corvelle::db::Value;
using corvelle::testing::insertRow;

namespace {

// The exam every test writes and prints. It comes from the shared full-exam fixture, so the rows
// updated below and the report opened later all point at the same exam.
const QString exam = reportfixtures::fullExam;

// The full exam, with a password of its own (no box creates one) and a second procedure
// priced plainly: 5,00 in fee units plus 3 × 80,00.
void writeExam(db::Connection &c, const Value &wantsSite, const Value &representation)
{
    // The full exam is written before the transaction opens, so the updates below change rows that
    // already exist. wantsSite and representation may be a null Value, which is written as it
    // stands.
    reportfixtures::writeFullExam(c);
    db::Transaction tx(c);
    // Each case gets the same password and receptionist. Only the site flag :S changes between
    // cases, so whether the password prints depends on that flag alone.
    db::execute(tx,
                QStringLiteral("update EXAMES set EXAM_IN_PACQUERSITE = :S, EXAM_TX_SENHA_INTERNET = 'w4e8r2t6', "
                               "RECEPUSU = 'ANA' where NUMEXAME = :N"),
                {{"S", wantsSite}, {"N", exam}});
    db::execute(tx, QStringLiteral("update MACROSCOPIAS set REPRESENTACAO = :R where NUMEXAME = :N and PECA = 1"),
                {{"R", representation}, {"N", exam}});
    db::execute(tx, QStringLiteral("update MORFOLOGIA set MORFOLOGIACODIGO = 'M8090/3' where NUMEXAME = :N"), {{"N", exam}});
    // Procedure "02" has a Unimed price of 80,00 and a quantity of 3, so its billed line is 3 ×
    // 80,00 = 240,00. With the full exam's 5,00 this gives the 245,00 total that
    // proceduresAndTheirTotal checks.
    insertRow(tx, "PROCEDIMENTOS", {{"SIGLA", "02"}, {"NOME", "Imuno-histoquímica"}, {"PROS_CD_AMB", "40.60.102-0"}});
    insertRow(tx, "PROCEDIMENTOSCONVENIOS", {{"PROCEDIMENTO", "02"}, {"CONVENIO", "Unimed"}, {"VALOR", 80.0}, {"CM", "R$"}});
    insertRow(tx, "PROCEDIMENTO", {{"NUMEXAME", exam}, {"SIGLA", "02"}, {"QTD", 3}});
    // The updates and inserts reach the database only on this commit. Every test calls writeExam
    // before it creates its form.
    tx.commit();
}

// Prints the general report through letter "D" on a new form and returns the PDF path that
// printLetter gives back.
QString print(LayoutFixture &f)
{
    auto form = f.newForm();
    return f.printLetter(*form, exam, QStringLiteral("D"), QStringLiteral("dados"));
}

} // namespace

class TstGeneralReportLayout : public QObject {
    Q_OBJECT
private slots:
    void sectionsOfTheExam();
    void proceduresAndTheirTotal();
    void fragmentRows_data();
    void fragmentRows();
    void webPassword_data();
    void webPassword();
};

void TstGeneralReportLayout::sectionsOfTheExam()
{
    LayoutFixture f;
    writeExam(f.database.connection(), QStringLiteral("T"), QStringLiteral("T"));
    const QString pdf = print(f);
    // If no PDF is made, the failure message lists the texts the fixture's boxes collected, so a
    // message shown instead of printing can be seen.
    QVERIFY2(QFile::exists(pdf), qPrintable(f.boxes.texts().join(u'\n')));
    f.keepFirstPage(pdf, QStringLiteral("DadosRep"));
    const QString text = LayoutFixture::words(pdf);
    for (const QString &expected :
         {QStringLiteral("Relatório geral do exame nº: AP24/00001"), QStringLiteral("Solicitante: Administrador"),
          QStringLiteral("Maria da Conceição Simões"), QStringLiteral("Lote: L1"), QStringLiteral("Data do lote: 10/08/24"),
          QStringLiteral("Patologista: HELENA"), QStringLiteral("Dados do paciente:"), QStringLiteral("Dados da requisição:"),
          QStringLiteral("Lesão nodular em região malar."), QStringLiteral("Dados da entrega"), QStringLiteral("Macroscopia"),
          QStringLiteral("Fragmento de pele medindo"), QStringLiteral("Microscopia"), QStringLiteral("Proliferação de células"),
          QStringLiteral("Conclusão"), QStringLiteral("Terceira peça."), QStringLiteral("Morfologia: M8090/3"),
          QStringLiteral("Tipo do exame: Anatomopatológico")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    // No message box may have been raised during the print.
    QVERIFY(f.boxes.texts().isEmpty());
}

void TstGeneralReportLayout::proceduresAndTheirTotal()
{
    LayoutFixture f;
    writeExam(f.database.connection(), QStringLiteral("T"), QStringLiteral("T"));
    auto form = f.newForm();
    form->AbrirExame(exam);
    form->SelecionarRelatorio(QStringLiteral("D"), {});
    // The exam must be opened and report "D" selected before layoutReport runs. DadosRep is laid
    // out in memory so each line's cells can be compared as strings, not read back from PDF text.
    const auto doc = corvelle::reports::engine::layoutReport(form->DadosRep, form->layoutEnvironment());
    // lineOf gives the cells of the line holding the text, in order: code, name, quantity, unit
    // price, amount. The first procedure comes from the full exam, and its amount reads 5,00, the
    // fee-unit price.
    const QStringList first = layouttest::lineOf(doc, QStringLiteral("40.60.101-0"));
    QCOMPARE(first, (QStringList{QStringLiteral("40.60.101-0"),
                                 QStringLiteral("Procedimento diagnóstico em peça anatômica ou cirúrgica simples"),
                                 QStringLiteral("1"), QStringLiteral("10,00"), QStringLiteral("5,00")}));
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("40.60.102-0")),
             (QStringList{QStringLiteral("40.60.102-0"), QStringLiteral("Imuno-histoquímica"), QStringLiteral("3"),
                          QStringLiteral("80,00"), QStringLiteral("240,00")}));
    // The total is 5,00 + 240,00 = 245,00.
    QCOMPARE(layouttest::lineOf(doc, QStringLiteral("Total:")), (QStringList{QStringLiteral("Total:"), QStringLiteral("245,00")}));
}

void TstGeneralReportLayout::fragmentRows_data()
{
    QTest::addColumn<Value>("representation");
    QTest::addColumn<QString>("phrase");
    // "T" and "S" each have their own phrase. Any other letter, and a null value, print "Erro".
    QTest::newRow("all of it") << Value(QStringLiteral("T")) << QStringLiteral("(Todo material incluído)");
    QTest::newRow("sections") << Value(QStringLiteral("S")) << QStringLiteral("(Secções representativas incluídas)");
    QTest::newRow("unknown letter") << Value(QStringLiteral("Q")) << QStringLiteral("Erro");
    QTest::newRow("not told") << Value() << QStringLiteral("Erro");
}

void TstGeneralReportLayout::fragmentRows()
{
    QFETCH(Value, representation);
    QFETCH(QString, phrase);
    LayoutFixture f;
    // The site flag is "F" here. Only piece 1's representation varies between rows of the data
    // table.
    writeExam(f.database.connection(), QStringLiteral("F"), representation);
    auto form = f.newForm();
    form->AbrirExame(exam);
    form->SelecionarRelatorio(QStringLiteral("D"), {});
    const auto doc = corvelle::reports::engine::layoutReport(form->DadosRep, form->layoutEnvironment());
    // Piece 1's fragments in their order: number, group, recut, then what of the piece went in.
    const QStringList first = layouttest::lineOf(doc, QStringLiteral("Pele"));
    const QStringList second = layouttest::lineOf(doc, QStringLiteral("Margem"));
    QCOMPARE(first, (QStringList{QStringLiteral("1"), QStringLiteral("Pele"), QStringLiteral("Sim"), phrase}));
    QCOMPARE(second, (QStringList{QStringLiteral("2"), QStringLiteral("Margem"), QStringLiteral("Não"), phrase}));
}

void TstGeneralReportLayout::webPassword_data()
{
    QTest::addColumn<Value>("wantsSite");
    QTest::addColumn<bool>("shown");
    QTest::newRow("wants the site") << Value(QStringLiteral("T")) << true;
    QTest::newRow("does not want it") << Value(QStringLiteral("F")) << false;
    // A null flag behaves like "F": the password stays hidden.
    QTest::newRow("never asked") << Value() << false;
}

void TstGeneralReportLayout::webPassword()
{
    QFETCH(Value, wantsSite);
    QFETCH(bool, shown);
    LayoutFixture f;
    writeExam(f.database.connection(), wantsSite, QStringLiteral("T"));
    const QString pdf = print(f);
    QVERIFY(QFile::exists(pdf));
    const QString text = LayoutFixture::words(pdf);
    // The caption with the password, the password alone and the bare caption are checked apart. A
    // hidden case fails if either part leaks out on its own.
    QCOMPARE(text.contains(QStringLiteral("Senha de acesso na web: w4e8r2t6")), shown);
    QCOMPARE(text.contains(QStringLiteral("w4e8r2t6")), shown);
    QCOMPARE(text.contains(QStringLiteral("Senha de acesso na web:")), shown);
}

QTEST_MAIN(TstGeneralReportLayout)
#include "tst_general_report_layout.moc"
