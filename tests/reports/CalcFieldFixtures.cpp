/*
 * Fills a test database with the exams that the calculated-field tests read. exec runs each
 * statement in its own committed transaction. ageExam and guideExam insert a standard exam through
 * testing::insertExam and then patch its patient or requisition columns. writeCalcExams works in
 * groups: pieces, ages, guide forms, procedures, then batches. Updates to CONVENIOS, MACROSCOPIAS
 * and PROCEDIMENTO come after the insertExam call that names the row they change.
 */
#include "CalcFieldFixtures.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/LabRows.h"

using namespace corvelle;
using corvelle::db::Value;
using corvelle::testing::insertRow;

namespace calcfixtures {

namespace {

// Only the hour can be set; minutes are always zero, and the default is midnight.
QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// Each call commits on its own, so every later statement sees what earlier ones wrote. Parameter
// names are given without the colon used in the SQL.
void exec(db::Connection &c, const QString &sql, std::initializer_list<std::pair<QString, Value>> params = {})
{
    db::Transaction tx(c);
    db::execute(tx, sql, params);
    tx.commit();
}

// A patient of their own, received on the given day.
void ageExam(db::Connection &c, const QString &number, int patient, const Value &birth, const QDateTime &received,
             const Value &declared = Value(), const Value &unit = Value(), const Value &ignored = Value())
{
    testing::ExamRows e;
    e.number = number;
    e.patientId = patient;
    e.received = received;
    // The exam goes in first. The update then targets the PACIENTES row whose number is the exam's
    // patientId.
    testing::insertExam(c, e);
    // Arguments left at their null Value default set the birth date, declared age, unit or ignored
    // mark to null.
    exec(c, QStringLiteral("update PACIENTES set DATANASCIMENTO = :B, IDADE1 = :I, IDADE1MEDIDA = :U, "
                           "IDADEIGNORADA = :G where PACI_NR_PACIENTE = :P"),
         {{"B", birth}, {"I", declared}, {"U", unit}, {"G", ignored}, {"P", patient}});
}

void guideExam(db::Connection &c, const QString &number, const QString &op, const QString &doctor,
               const QString &insurer)
{
    testing::ExamRows e;
    e.number = number;
    e.doctorCrm = doctor;
    e.withDoctor = false;
    e.origin = QStringLiteral("Hospital Guia");
    e.insurer = insurer;
    e.procedure.clear();
    testing::insertExam(c, e);
    // An empty op is stored as null, not as empty text, so GF/X is the case with no choice at all.
    exec(c, QStringLiteral("update REQUISICOES set REQU_IN_OP1314 = :O where NUMEXAME = :N"),
         {{"O", op.isEmpty() ? Value() : Value(op)}, {"N", number}});
}

} // namespace

void writeCalcExams(db::Connection &c)
{
    // Pieces: three with all sections and each representativeness mark.
    testing::ExamRows pieces;
    pieces.number = QStringLiteral("PC/1");
    pieces.pieces = {testing::PieceRows{}, testing::PieceRows{}, testing::PieceRows{}};
    testing::insertExam(c, pieces);
    // Piece 1 gets 'S', piece 2 gets 'T' and piece 3 stays null, so each mark appears once.
    exec(c, QStringLiteral("update MACROSCOPIAS set REPRESENTACAO = case PECA when 1 then 'S' when 2 then 'T' "
                           "else null end where NUMEXAME = 'PC/1'"));

    // Ages (patients 11 to 18); "today" is 01/06/2025.
    ageExam(c, "ID/1", 11, at(1980, 5, 10), at(2024, 8, 15, 9));
    // ID/2 was received a couple of months after birth, so the age is under one year.
    ageExam(c, "ID/2", 12, at(2024, 1, 1), at(2024, 3, 7, 9));
    // ID/3 has no birth date, only a declared age of 45 in the unit text "Ano(s)".
    ageExam(c, "ID/3", 13, Value(), at(2024, 8, 15, 9), 45, "Ano(s)");
    // ID/4 has neither a birth date nor a declared age.
    ageExam(c, "ID/4", 14, Value(), at(2024, 8, 15, 9));
    // ID/5 is ID/1 with the ignored mark set to "T".
    ageExam(c, "ID/5", 15, at(1980, 5, 10), at(2024, 8, 15, 9), Value(), Value(), "T");
    // ID/6 has a birth date more than a century before receipt.
    ageExam(c, "ID/6", 16, at(1900, 1, 1), at(2024, 12, 15, 9));
    // ID/7 was received on the day of birth, so the age is zero.
    ageExam(c, "ID/7", 17, at(2024, 3, 7), at(2024, 3, 7, 9));
    // ID/8 has both a birth date ten days before receipt and a declared age of 10 "Dias".
    ageExam(c, "ID/8", 18, at(2024, 3, 1), at(2024, 3, 11, 9), 10, "Dias");

    // Guide forms: the laboratory, an origin, two insurers and two doctors.
    insertRow(c, "EMPRESA", {{"EMPR_NR_CNPJ", "11.222.333/0001-44"}, {"EMPR_TX_RAZAO_SOCIAL", "Laboratório Corvelle Ltda"},
                             {"EMPR_TX_CAMPO4", "1"}, {"EMPR_NR_CNES", "1234567"}, {"EMPR_TX_PATRESP_CPF", "98765432100"}});
    insertRow(c, "PROCEDENCIAS", {{"NOME", "Hospital Guia"}, {"CNPJ", "99.888.777/0001-66"}, {"PROC_NR_CNES", "7654321"}});
    // Only this insurer has a provider code and the "O" options. GF/L and GF/L2 differ only in the
    // insurer.
    insertRow(c, "CONVENIOS", {{"NOME", "Convênio Prestador"}, {"CONV_IN_OP30", "O"}, {"CONV_CD_CODIGODOPRESTADOR", "PRESTADOR-1"},
                               {"CONV_IN_OP40A", "O"}, {"CONV_CD_NAOP_MEDEXE", "PAT-9"}});
    insertRow(c, "CONVENIOS", {{"NOME", "Convênio Simples"}});
    // Doctor 777 has CPF, operator code and CBOS, while 778 has only a name. GF/N and GF/N2 differ
    // only in the doctor.
    insertRow(c, "MEDICOS", {{"CRM", "777"}, {"NOME", "Dr. Guia Completo"}, {"MEDI_TX_CPF", "12345678901"},
                             {"MEDI_TX_CODIGO_NA_OPERADORA", "OP-777"}, {"MEDI_IN_CBOS", "225125"}});
    insertRow(c, "MEDICOS", {{"CRM", "778"}, {"NOME", "Dr. Sem Código"}});
    guideExam(c, "GF/M", "M", "777", "Convênio Simples");
    guideExam(c, "GF/L", "L", "777", "Convênio Prestador");
    guideExam(c, "GF/L2", "L", "777", "Convênio Simples");
    guideExam(c, "GF/N", "N", "777", "Convênio Simples");
    guideExam(c, "GF/N2", "N", "778", "Convênio Simples");
    guideExam(c, "GF/C", "C", "777", "Convênio Simples");
    guideExam(c, "GF/X", "", "777", "Convênio Simples");

    // Procedures: fee units at 0.5 each, and two money prices that fall half-way at the
    // fifth decimal.
    testing::ExamRows billed;
    billed.number = QStringLiteral("PR/1");
    billed.insurer = QStringLiteral("Convênio CH");
    billed.procedure = QStringLiteral("C1");
    testing::insertExam(c, billed);
    // The insurer row for this name must already exist, which is why this comes after insertExam.
    exec(c, QStringLiteral("update CONVENIOS set CONV_VL_CH = 0.5 where NOME = 'Convênio CH'"));
    // This gives two units of procedure C1, which is priced below at 10 in CH at 0.5 per CH.
    exec(c, QStringLiteral("update PROCEDIMENTO set QTD = 2 where NUMEXAME = 'PR/1'"));
    insertRow(c, "PROCEDIMENTOS", {{"SIGLA", "R1"}, {"NOME", "Exame em reais"}});
    insertRow(c, "PROCEDIMENTOS", {{"SIGLA", "R2"}, {"NOME", "Outro exame em reais"}});
    insertRow(c, "PROCEDIMENTO", {{"NUMEXAME", "PR/1"}, {"SIGLA", "R1"}, {"QTD", 1}});
    insertRow(c, "PROCEDIMENTO", {{"NUMEXAME", "PR/1"}, {"SIGLA", "R2"}, {"QTD", 1}});
    insertRow(c, "PROCEDIMENTOSCONVENIOS", {{"PROCEDIMENTO", "C1"}, {"CONVENIO", "Convênio CH"}, {"VALOR", 10.0}, {"CM", "CH"}});
    // 0.03125 and 0.09375 are exact in binary (1/32 and 3/32), so the half-way fifth decimal
    // survives as a double. The digit before it is even (2) in one and odd (7) in the other.
    insertRow(c, "PROCEDIMENTOSCONVENIOS", {{"PROCEDIMENTO", "R1"}, {"CONVENIO", "Convênio CH"}, {"VALOR", 0.03125},
                                            {"CM", "R$"}, {"PRCO_CD_TABELA", "22"}});
    insertRow(c, "PROCEDIMENTOSCONVENIOS", {{"PROCEDIMENTO", "R2"}, {"CONVENIO", "Convênio CH"}, {"VALOR", 0.09375},
                                            {"CM", "R$"}});

    // Batches: B1 holds exam "1" (the one the batch detail list is fixed to) and LT/2;
    // D'AV holds LT/3.
    for (const char *n : {"1", "LT/2", "LT/3"}) {
        testing::ExamRows e;
        e.number = QString::fromUtf8(n);
        e.pieces = {testing::PieceRows{}, testing::PieceRows{}};
        e.procedure.clear();
        testing::insertExam(c, e);
    }
    insertRow(c, "LOTES", {{"NOME", "B1"}, {"LOTE_DT_LOTE", at(2024, 8, 10)}, {"PATOLOGISTA", "HELENA"}});
    // The apostrophe in "D'AV" must survive any SQL built from the batch name.
    insertRow(c, "LOTES", {{"NOME", "D'AV"}, {"LOTE_DT_LOTE", at(2024, 8, 11)}, {"PATOLOGISTA", "HELENA"}});
    insertRow(c, "LOTESDET", {{"LOTENOME", "B1"}, {"NUMEXAME", "1"}, {"LOTEDATA", at(2024, 8, 10)}});
    insertRow(c, "LOTESDET", {{"LOTENOME", "B1"}, {"NUMEXAME", "LT/2"}, {"LOTEDATA", at(2024, 8, 10)}});
    insertRow(c, "LOTESDET", {{"LOTENOME", "D'AV"}, {"NUMEXAME", "LT/3"}, {"LOTEDATA", at(2024, 8, 11)}});
    // Exam "1" has two fragments with capsule counts 2 and 1, and the second has RECORTE "X". LT/2
    // has 2 and LT/3 has 4.
    insertRow(c, "FRAGMENTOS", {{"NUMEXAME", "1"}, {"MACROPECA", 1}, {"FRAG_NR_FRAGMENTO", 1}, {"CAPSQTD", 2}});
    insertRow(c, "FRAGMENTOS", {{"NUMEXAME", "1"}, {"MACROPECA", 2}, {"FRAG_NR_FRAGMENTO", 1}, {"CAPSQTD", 1},
                                {"RECORTE", "X"}});
    insertRow(c, "FRAGMENTOS", {{"NUMEXAME", "LT/2"}, {"MACROPECA", 1}, {"FRAG_NR_FRAGMENTO", 1}, {"CAPSQTD", 2}});
    insertRow(c, "FRAGMENTOS", {{"NUMEXAME", "LT/3"}, {"MACROPECA", 1}, {"FRAG_NR_FRAGMENTO", 1}, {"CAPSQTD", 4}});
    // i = 1 and 2 go to exam "1" and i = 3 goes to LT/2, so the two exams hold two requests and
    // one request.
    for (int i = 1; i <= 3; ++i)
        insertRow(c, "TEC_ADI_SOLICIT_E_RESULT", {{"NUMEXAME", i == 3 ? "LT/2" : "1"}, {"SOLI_NR_ORDEM", i}});
}

} // namespace calcfixtures
