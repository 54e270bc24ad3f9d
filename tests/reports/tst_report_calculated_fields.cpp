// The calculated fields of the report data sources, computed record by record on a real lab
// database: piece labels by option 173, the representativeness phrase and the cut mark,
// ages at reception and today, the guide-form fields, the occupation code, the procedure
// total and table code, and the batch counts with their message and rollback.
#include "CalcFieldFixtures.h"
#include "ReportFixture.h"

#include <QTest>

using namespace corvelle;

// Every data row of field() runs against the one ReportFixture built in initTestCase, so field()
// resets option 173 and the recorded message boxes before each row instead of relying on a fresh
// fixture.
class TstReportCalculatedFields : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void field_data();
    void field();
    void guideFormReopensItsDetailsForEachRequisition();
    void batchCountFailureShowsMessageAndRollsBack();

private:
    // Holds the database, option registry, data sources and message-box recorder; it is created in
    // initTestCase and destroyed in cleanupTestCase, so it lives through all the rows.
    std::unique_ptr<ReportFixture> f;
};

void TstReportCalculatedFields::initTestCase()
{
    f = std::make_unique<ReportFixture>();
    // The calculation exams are written once, after the fixture's database exists; every row of
    // field() reads these same records.
    calcfixtures::writeCalcExams(f->database.connection());
}

void TstReportCalculatedFields::cleanupTestCase()
{
    f.reset();
}

// Each row names the option 173 value, the exam to select, the data source, the record to locate
// and the field to read; field() compares that field's text with the expected string.
void TstReportCalculatedFields::field_data()
{
    QTest::addColumn<QString>("option173"); // empty: never stored (its default applies)
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("locate");    // "FIELD=value" picks the record; empty: the first
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");  // "<null>" for NULL

    // The arguments are converted from UTF-8 so that accented phrases such as Mês(es) reach the
    // comparison intact.
    auto row = [](const char *name, const char *option, const char *exam, const char *source, const char *locate,
                  const char *field, const QString &expected) {
        QTest::newRow(name) << QString::fromUtf8(option) << QString::fromUtf8(exam) << QString::fromUtf8(source)
                            << QString::fromUtf8(locate) << QString::fromUtf8(field) << expected;
    };
    // Piece labels.
    row("173 unset: numbers", "", "PC/1", "quMacroscopias", "PECA=2", "nfPeca", u"2"_qs);
    row("173=0: numbers", "0", "PC/1", "quMacroscopias", "PECA=2", "nfPeca", u"2"_qs);
    // Value 1 turns piece 2 into the second letter in lower case, b; value 2 gives the upper-case
    // B.
    row("173=1: lower case", "1", "PC/1", "quMacroscopias", "PECA=2", "nfPeca", u"b"_qs);
    row("173=2: upper case", "2", "PC/1", "quMacroscopias", "PECA=2", "nfPeca", u"B"_qs);
    // Both 3 and a value that is not a number give a NULL label, which field() prints as <null>.
    row("173=3: no label", "3", "PC/1", "quMacroscopias", "PECA=2", "nfPeca", u"<null>"_qs);
    row("173 not a number: no label", "x", "PC/1", "quMacroscopias", "PECA=2", "nfPeca", u"<null>"_qs);
    // The same label rule holds in the microscopy, conclusion and per-piece sources: piece 3 in
    // lower case is c, and piece 1 in upper case is A.
    row("173=1 microscopy", "1", "PC/1", "quMicroscopias", "PECA=3", "nfPeca", u"c"_qs);
    row("173=2 conclusion", "2", "PC/1", "quConclusoes", "PECA=1", "nfPeca", u"A"_qs);
    row("173=3 conclusion", "3", "PC/1", "quConclusoes", "PECA=1", "nfPeca", u"<null>"_qs);
    row("173=1 per piece", "1", "PC/1", "quDescricaoPorPeca", "PECA=3", "nfPeca", u"c"_qs);
    // The batch-detail source is read through exam 1, not PC/1.
    row("173=0 batch detail", "0", "1", "quLotes", "PECA=2", "nfPeca", u"2"_qs);
    row("173=1 batch detail", "1", "1", "quLotes", "PECA=2", "nfPeca", u"b"_qs);
    // Representativeness and the cut mark.
    row("sections", "0", "PC/1", "quMacroscopias", "PECA=1", "nfRepresentacao",
        u"(Secções representativas incluídas)"_qs);
    row("all material", "0", "PC/1", "quMacroscopias", "PECA=2", "nfRepresentacao", u"(Todo material incluído)"_qs);
    row("not informed", "0", "PC/1", "quMacroscopias", "PECA=3", "nfRepresentacao",
        u"Representatividade Não Informada"_qs);
    row("recut", "0", "1", "quLotes", "PECA=2", "nfRecorte", u"R"_qs);
    // A piece without a recut gives a single blank, not an empty string or NULL.
    row("no recut", "0", "1", "quLotes", "PECA=1", "nfRecorte", u" "_qs);
    // Ages; today is 01/06/2025.
    row("age at reception", "0", "ID/1", "quPacientes", "", "nfIdade", u"44 Ano(s) 3 Mês(es)"_qs);
    row("age today", "0", "ID/1", "quPacientes", "", "nfIdadeATUAL", u"45 Ano(s) 0 Mês(es)"_qs);
    // Under one year the phrase switches to months and days, with the days padded to two digits
    // (07); today the same patient is over a year old.
    row("months and days", "0", "ID/2", "quPacientes", "", "nfIdade", u"2 Mês(es) 07 Dia(s)"_qs);
    row("months and days, today", "0", "ID/2", "quPacientes", "", "nfIdadeATUAL", u"1 Ano(s) 5 Mês(es)"_qs);
    // Without a birth date the declared age is shown with a leading asterisk, the same at
    // reception and today.
    row("no birth date, declared age", "0", "ID/3", "quPacientes", "", "nfIdade", u"*45 Ano(s)"_qs);
    row("no birth date, declared age, today", "0", "ID/3", "quPacientes", "", "nfIdadeATUAL", u"*45 Ano(s)"_qs);
    row("no birth date, no declared age", "0", "ID/4", "quPacientes", "", "nfIdade", u"-"_qs);
    // With neither a birth date nor a declared age, the reception field is a dash while the today
    // field falls to 0 months 0 days.
    row("no birth date, no declared age, today", "0", "ID/4", "quPacientes", "", "nfIdadeATUAL",
        u"0 Mês(es) 0 Dia(s)"_qs);
    // When only years are shown, a trailing blank is kept.
    row("age ignored: years only", "0", "ID/5", "quPacientes", "", "nfIdade", u"44 Ano(s) "_qs);
    // The phrase is cut to 20 characters, so "124 Ano(s) 11 Mês(es" loses its closing parenthesis,
    // while the today phrase of exactly 20 characters stays whole.
    row("cut at 20", "0", "ID/6", "quPacientes", "", "nfIdade", u"124 Ano(s) 11 Mês(es"_qs);
    row("exactly 20", "0", "ID/6", "quPacientes", "", "nfIdadeATUAL", u"125 Ano(s) 5 Mês(es)"_qs);
    // A reception on the day of birth gives zero months and days, not a dash.
    row("received on the day of birth", "0", "ID/7", "quPacientes", "", "nfIdade", u"0 Mês(es) 0 Dia(s)"_qs);
    row("received on the day of birth, today", "0", "ID/7", "quPacientes", "", "nfIdadeATUAL",
        u"1 Ano(s) 2 Mês(es)"_qs);
    row("days old with a declared age", "0", "ID/8", "quPacientes", "", "nfIdade", u"*10 Dias"_qs);
    row("days old with a declared age, today", "0", "ID/8", "quPacientes", "", "nfIdadeATUAL", u"*10 Dias"_qs);
    // Guide-form fields by REQU_IN_OP1314.
    const QString cnpj = u"11.222.333/0001-44"_qs;
    const QString razao = u"Laboratório Corvelle Ltda"_qs;
    // The rows are grouped by the REQU_IN_OP1314 case named first in each row name; each GF exam
    // picks the case through its stored requisition.
    row("M: 13 doctor's CPF", "0", "GF/M", "quRequisicoes", "", "cfCampo13", u"12345678901"_qs);
    row("M: 14 doctor's name", "0", "GF/M", "quRequisicoes", "", "cfCampo14", u"Dr. Guia Completo"_qs);
    // An empty expected string means the value must be non-NULL with no text, since a NULL value
    // would print as <null>.
    row("M: 15 empty", "0", "GF/M", "quRequisicoes", "", "cfCampo15", QString());
    row("L, provider code: 13", "0", "GF/L", "quRequisicoes", "", "cfCampo13", u"PRESTADOR-1"_qs);
    row("L: 14 company name", "0", "GF/L", "quRequisicoes", "", "cfCampo14", razao);
    row("L: 15 company CNES", "0", "GF/L", "quRequisicoes", "", "cfCampo15", u"1234567"_qs);
    // Without a provider code, case L falls back to the company's CNPJ for field 13.
    row("L, no provider code: 13 company CNPJ", "0", "GF/L2", "quRequisicoes", "", "cfCampo13", cnpj);
    row("N: 13 operator's code", "0", "GF/N", "quRequisicoes", "", "cfCampo13", u"OP-777"_qs);
    // Case N uses the operator's code when there is one (GF/N) and otherwise the doctor's CRM
    // (GF/N2).
    row("N without code: 13 CRM", "0", "GF/N2", "quRequisicoes", "", "cfCampo13", u"778"_qs);
    row("N: 14 doctor's name", "0", "GF/N2", "quRequisicoes", "", "cfCampo14", u"Dr. Sem Código"_qs);
    row("C: 13 CRM", "0", "GF/C", "quRequisicoes", "", "cfCampo13", u"777"_qs);
    row("C: 15 empty", "0", "GF/C", "quRequisicoes", "", "cfCampo15", QString());
    // With an empty option, fields 13 to 15 come from the origin: its CNPJ, name and CNES.
    row("empty: 13 origin's CNPJ", "0", "GF/X", "quRequisicoes", "", "cfCampo13", u"99.888.777/0001-66"_qs);
    row("empty: 14 origin's name", "0", "GF/X", "quRequisicoes", "", "cfCampo14", u"Hospital Guia"_qs);
    row("empty: 15 origin's CNES", "0", "GF/X", "quRequisicoes", "", "cfCampo15", u"7654321"_qs);
    // Fields 30, 31, 40 and 40a are checked on exams of different cases: field 30 is the provider
    // code on GF/L and the company's CNPJ on GF/M, and 40a is the pathologist's code on GF/L and
    // the CPF on GF/M.
    row("30 provider code", "0", "GF/L", "quRequisicoes", "", "cfCampo30", u"PRESTADOR-1"_qs);
    row("30 company CNPJ", "0", "GF/M", "quRequisicoes", "", "cfCampo30", cnpj);
    row("31 company name", "0", "GF/M", "quRequisicoes", "", "cfCampo31", razao);
    row("40 company CNES", "0", "GF/M", "quRequisicoes", "", "cfCampo40", u"1234567"_qs);
    row("40a pathologist's code", "0", "GF/L", "quRequisicoes", "", "cfCampo40a", u"PAT-9"_qs);
    row("40a pathologist's CPF", "0", "GF/M", "quRequisicoes", "", "cfCampo40a", u"98765432100"_qs);
    // Occupation code.
    row("CBOS of the doctor", "0", "GF/M", "quMedicos", "", "cfCampo20CBOS", u"225125"_qs);
    // A doctor without a CBOS gets 2231 in field 20.
    row("no CBOS: 2231", "0", "GF/N2", "quMedicos", "", "cfCampo20CBOS", u"2231"_qs);
    // Procedure total and table code.
    row("fee units: 2 x 10 x 0.5", "0", "PR/1", "quProcedimento", "SIGLA=C1", "VALOR_TOTAL", u"10.0000"_qs);
    // The table code is 00 when the procedure has no table; R1 below has one and gives 22.
    row("no table: 00", "0", "PR/1", "quProcedimento", "SIGLA=C1", "cfCampo25e54", u"00"_qs);
    // Money is rounded to four decimals, with a tie on the fifth going to the even fourth digit:
    // for example 0.03125 would give 0.0312 and 0.09375 would give 0.0938.
    row("money, half to even down", "0", "PR/1", "quProcedimento", "SIGLA=R1", "VALOR_TOTAL", u"0.0312"_qs);
    row("money, half to even up", "0", "PR/1", "quProcedimento", "SIGLA=R2", "VALOR_TOTAL", u"0.0938"_qs);
    row("table code", "0", "PR/1", "quProcedimento", "SIGLA=R1", "cfCampo25e54", u"22"_qs);
    // Batch counts.
    row("capsules", "0", "", "quLotesResu", "NOME=B1", "nfQtdCaps", u"5"_qs);
    row("slides", "0", "", "quLotesResu", "NOME=B1", "nfQtdLamina", u"3"_qs);
    // A name with an apostrophe must still reach the count query and give its 4 capsules.
    row("capsules, apostrophe in the name", "0", "", "quLotesResu", "NOME=D'AV", "nfQtdCaps", u"4"_qs);
    // A batch with no slides gives 0, not NULL.
    row("no slides", "0", "", "quLotesResu", "NOME=D'AV", "nfQtdLamina", u"0"_qs);
}

void TstReportCalculatedFields::field()
{
    QFETCH(QString, option173);
    QFETCH(QString, exam);
    QFETCH(QString, source);
    QFETCH(QString, locate);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    // Option 173 is stored under the key rcIndPecas; deleting that key keeps one row's setting
    // from leaking into the next, and an empty column then leaves it absent.
    f->database.execute(QStringLiteral("delete from OPCOES where CHAVE = 'rcIndPecas'"));
    if (!option173.isEmpty())
        f->registro->GravarOpcao(173, option173);
    // Boxes shown by earlier rows are cleared, so the last check sees only this row's messages.
    f->boxes.clear();
    // The sources are opened again after the option changes, and only then is the row's exam
    // selected.
    f->openAll();
    f->sources->selectExam(exam);
    db::Dataset &d = f->ds(source);
    if (!locate.isEmpty()) {
        // Only the first '=' separates the key, and section(u'=', 1) keeps everything after it, so
        // a value that holds '=' or a quote stays whole.
        const QString key = locate.section(u'=', 0, 0);
        QVERIFY2(d.locate(key, locate.section(u'=', 1)), qPrintable(locate));
    } else {
        // Without a locate the current record is the first, so the source must have at least one.
        QVERIFY(!d.isEmpty());
    }
    const db::Value v = d.value(field);
    // NULL is mapped to the text <null>, so a NULL value and an empty string compare differently.
    QCOMPARE(v.isNull() ? QStringLiteral("<null>") : v.toString(), expected);
    // No calculation in these rows may show a message box.
    QCOMPARE(f->boxes.texts(), QStringList());
}

// The rule runs per requisition: moving to another requisition of the same source brings
// its own doctor and origin into the fields.
void TstReportCalculatedFields::guideFormReopensItsDetailsForEachRequisition()
{
    // A new set of sources, separate from the shared fixture's, so every dataset other than those
    // the rule opens starts closed.
    auto sources = f->newSources();
    db::Dataset &requisicoes = sources->dataset(u"quRequisicoes");
    // The dataset is detached from its master and given its own SQL, so it walks three
    // requisitions in NUMEXAME order.
    requisicoes.setMaster(nullptr);
    requisicoes.setSql(QStringLiteral("select * from REQUISICOES where NUMEXAME in ('GF/C', 'GF/N2', 'GF/X') "
                                      "order by NUMEXAME"));
    requisicoes.open();
    QStringList seen;
    // For each requisition, the CBOS is read from quMedicos, which must already follow the current
    // record.
    for (requisicoes.first(); !requisicoes.eof(); requisicoes.next())
        seen << requisicoes.text(u"cfCampo13") + u'|' + requisicoes.text(u"cfCampo14") + u'|'
                    + sources->dataset(u"quMedicos").text(u"cfCampo20CBOS");
    // GF/C and GF/N2 differ in CRM, name and CBOS, so stale details would repeat the first row's
    // values; GF/X takes fields 13 and 14 from its origin instead.
    QCOMPARE(seen, (QStringList{u"777|Dr. Guia Completo|225125"_qs, u"778|Dr. Sem Código|2231"_qs,
                                u"99.888.777/0001-66|Hospital Guia|225125"_qs}));
    // The rule opens these four details by itself, while quPacientes, which it does not read,
    // stays closed.
    for (const char *opened : {"quEmpresa", "quProcedencia", "quConvenios", "quMedicos"})
        QVERIFY2(sources->dataset(QString::fromUtf8(opened)).isOpen(), opened);
    QVERIFY(!sources->dataset(u"quPacientes").isOpen());
}

// Without the techniques table the slide count cannot be read: the box is shown, the
// multi-use transaction is rolled back, and the capsule count read before stays.
void TstReportCalculatedFields::batchCountFailureShowsMessageAndRollsBack()
{
    // The fixture is built with the statement that drops the techniques table, so the slide count
    // has nothing to read from.
    ReportFixture broken(QStringLiteral("DROP TABLE TEC_ADI_SOLICIT_E_RESULT;"));
    // One batch B1 with one detail row for exam 1, whose single fragment holds 3 capsules.
    testing::insertRow(broken.database.connection(), QStringLiteral("LOTES"),
                       {{"NOME", "B1"}, {"LOTE_DT_LOTE", QDateTime(QDate(2024, 8, 10), QTime(0, 0))}});
    testing::insertRow(broken.database.connection(), QStringLiteral("LOTESDET"),
                       {{"LOTENOME", "B1"}, {"NUMEXAME", "1"}, {"LOTEDATA", QDateTime(QDate(2024, 8, 10), QTime(0, 0))}});
    testing::insertRow(broken.database.connection(), QStringLiteral("FRAGMENTOS"),
                       {{"NUMEXAME", "1"}, {"MACROPECA", 1}, {"FRAG_NR_FRAGMENTO", 1}, {"CAPSQTD", 3}});
    db::Dataset &resumo = broken.ds(u"quLotesResu");
    resumo.open();
    // The failure does not lose the record: one summary row remains.
    QCOMPARE(resumo.recordCount(), 1);
    // The capsule count of 3, read before the failure, is kept, while the slide count stays NULL.
    QCOMPARE(resumo.value(u"nfQtdCaps").toInt(), 3);
    QVERIFY(resumo.value(u"nfQtdLamina").isNull());
    // Exactly one box is shown, with this text, the caption Erro and the error icon.
    QCOMPARE(broken.boxes.texts(), QStringList{u"Não foi possível saber a QtdCaps!"_qs});
    QCOMPARE(broken.boxes.boxes()[0].caption, QStringLiteral("Erro"));
    QCOMPARE(broken.boxes.boxes()[0].icon, platform::MessageIcon::Error);
    // After the rollback, trMultiUso has no open transaction.
    QVERIFY(!broken.dm.trMultiUso.inTransaction());
}

QTEST_GUILESS_MAIN(TstReportCalculatedFields)
#include "tst_report_calculated_fields.moc"
