/*
 * Builds the data for the report tests. writeFullExam inserts a richly filled exam, an earlier
 * exam that keeps the default patient, and one exam for patient 2. It then adds, in one
 * transaction, the rows that hang off the full exam, and inserts the export record after the
 * commit. writeOrphanExam inserts an exam whose doctor is never added and whose origin and insurer
 * rows are deleted. Several lists are inserted out of order, with mixed T/F/null flags.
 */
#include "ExamFixtures.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "support/LabRows.h"

using namespace corvelle;
using corvelle::db::Value;
using corvelle::testing::insertRow;

namespace reportfixtures {

namespace {

// Unlike the helper in CalcFieldFixtures, this one also takes minutes.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// Each image table names its number and display-flag columns differently, so the caller passes
// both names. Each row is for fullExam and the given piece, and is described as "Foto n".
void images(db::Transaction &tx, const QString &table, const QString &numberColumn, const QString &flagColumn,
            int peca, const QList<QPair<int, Value>> &rows)
{
    for (const auto &[n, flag] : rows)
        insertRow(tx, table,
                  {{"NUMEXAME", fullExam}, {"PECA", peca}, {numberColumn, n}, {"DESCRICAO", QStringLiteral("Foto %1").arg(n)},
                   {flagColumn, flag}});
}

} // namespace

void writeFullExam(db::Connection &connection)
{
    testing::ExamRows exam;
    exam.number = fullExam;
    exam.pieces = {testing::PieceRows{}, testing::PieceRows{},
                   testing::PieceRows{testing::rtf(QStringLiteral("Terceira peça.")), Value(), Value()}};
    testing::insertExam(connection, exam);

    testing::ExamRows earlier;
    // No patientId is set here, unlike the exam below, which sets patient 2.
    earlier.number = samePatientExam;
    earlier.pieces = {testing::PieceRows{}, testing::PieceRows{}};
    testing::insertExam(connection, earlier);

    testing::ExamRows other;
    other.number = QStringLiteral("AP24/00003");
    other.patientId = 2;
    other.patientName = QStringLiteral("Outra Paciente");
    testing::insertExam(connection, other);

    db::Transaction tx(connection);
    // ENTRA gets 200 characters. CONCRESP2 names PEDRO, whose user row below has a CRM.
    db::execute(tx, QStringLiteral("update EXAMES set CONCRESP2 = 'PEDRO', ENTRA = :E where NUMEXAME = :N"),
                {{"E", QString(200, u'x')}, {"N", fullExam}});
    db::execute(tx, QStringLiteral("update REQUISICOES set MEDICOAUXILIAR = '55555' where NUMEXAME = :N"),
                {{"N", fullExam}});
    db::execute(tx, QStringLiteral("update CONVENIOS set CONV_VL_CH = 0.5 where NOME = 'Unimed'"));
    insertRow(tx, "MEDICOS", {{"CRM", "55555"}, {"NOME", "Dra. Ana Auxiliar"}});
    insertRow(tx, "SEGUSUARIOS", {{"USUARIOID", "PEDRO"}, {"NOME", "Dr. Pedro Sem Sigla"}, {"CRM", "4321"}});
    // Order 1 is inserted before order 0, so insertion order differs from the ORDEM column.
    insertRow(tx, "ASSINATURA_MULTIPLA", {{"NUMEXAME", fullExam}, {"ORDEM", 1}, {"CONCRESP", "PEDRO"}});
    insertRow(tx, "ASSINATURA_MULTIPLA", {{"NUMEXAME", fullExam}, {"ORDEM", 0}, {"CONCRESP", "HELENA"}});
    insertRow(tx, "EMPRESA", {{"EMPR_NR_CNPJ", "11.222.333/0001-44"}, {"EMPR_TX_RAZAO_SOCIAL", "Laboratório Corvelle"},
                              {"EMPR_TX_CAMPO4", "1"}, {"EMPR_NR_CNES", "1234567"}});

    // Piece 1 has one image each with a null, "F" and "T" flag. The other tables mix the flags the
    // same way.
    images(tx, "IMAGENSMACRO", "IMMA_NR_IMAGEM", "IMMA_IN_EXIBIR", 1, {{1, Value()}, {2, "F"}, {3, "T"}});
    images(tx, "IMAGENSMACRO", "IMMA_NR_IMAGEM", "IMMA_IN_EXIBIR", 2, {{1, "F"}});
    images(tx, "IMAGENSMICRO", "IMMI_NR_IMAGEM", "IMMI_IN_EXIBIR", 1, {{1, Value()}, {2, "F"}});
    images(tx, "IMAGENSCONC", "IMCO_NR_IMAGEM", "IMCO_IN_EXIBIR", 1, {{1, "F"}, {2, "T"}});
    // Rows in the generic IMAGENS table use type "G" and the IMCO_IN_EXIBIR flag column.
    insertRow(tx, "IMAGENS", {{"IMAGENS_ID", 1}, {"NUMEXAME", fullExam}, {"TIPO", "G"}, {"IMCO_IN_EXIBIR", Value()}});
    insertRow(tx, "IMAGENS", {{"IMAGENS_ID", 2}, {"NUMEXAME", fullExam}, {"TIPO", "G"}, {"IMCO_IN_EXIBIR", "F"}});

    // Fragment 2 is inserted before fragment 1, and only fragment 1 has RECORTE "X".
    insertRow(tx, "FRAGMENTOS", {{"NUMEXAME", fullExam}, {"MACROPECA", 1}, {"FRAG_NR_FRAGMENTO", 2}, {"GRUPO", "Margem"}});
    insertRow(tx, "FRAGMENTOS",
              {{"NUMEXAME", fullExam}, {"MACROPECA", 1}, {"FRAG_NR_FRAGMENTO", 1}, {"GRUPO", "Pele"}, {"RECORTE", "X"}});
    insertRow(tx, "MORFOLOGIA", {{"NUMEXAME", fullExam}, {"PECA", 1}, {"MORFOLOGIATEXTO", "Carcinoma basocelular"}});

    // Four techniques of types A, A, C and O.
    const QList<std::tuple<int, QString, QString>> tecnicas = {
        {1, "Ki-67", "A"}, {2, "CD20", "A"}, {3, "PAS", "C"}, {4, "FISH", "O"}};
    for (const auto &[id, nome, tipo] : tecnicas)
        insertRow(tx, "TEC_ADI_TECNICA", {{"TECN_NR_ID", id}, {"TECN_TX_NOME", nome}, {"TECN_TX_TIPO", tipo}});
    // Requests by technique and order, inserted out of order, with visibility "T", "F" or null.
    const QList<std::tuple<int, int, Value>> pedidos = {
        {2, 2, Value()}, {1, 1, "T"}, {1, 3, "F"}, {3, 1, "F"}, {3, 2, Value()}, {4, 1, Value()}};
    for (const auto &[tecnica, ordem, visivel] : pedidos)
        insertRow(tx, "TEC_ADI_SOLICIT_E_RESULT",
                  {{"NUMEXAME", fullExam}, {"TECN_NR_ID", tecnica}, {"SOLI_NR_ORDEM", ordem},
                   {"SOLI_TX_VISIVEL_NO_LAUDO", visivel}, {"STAT_TX_LOCAL", "Bancada"}});

    // Notes go in as ids 3, 1, 2, 4, 5. Note 2 is hidden with "F", note 4 has an empty
    // responsible, and note 5 has a responsible other than HELENA.
    const QList<std::tuple<int, QString, Value>> notas = {
        {3, "T", "HELENA"}, {1, "T", "HELENA"}, {2, "F", "HELENA"}, {4, "T", ""}, {5, "T", "NINGUEM"}};
    for (const auto &[id, exibir, resp] : notas)
        insertRow(tx, "DIARIO", {{"NUMEXAME", fullExam}, {"DIAR_NR_ID", id}, {"DIAR_TX_RESUMO", QStringLiteral("Nota %1").arg(id)},
                                 {"DIAR_IN_EXIBIR_NO_LAUDO", exibir}, {"DIAR_TX_CONCRESP", resp}});

    insertRow(tx, "LOTES", {{"NOME", "L1"}, {"LOTE_DT_LOTE", at(2024, 8, 10)}, {"PATOLOGISTA", "HELENA"}, {"ESTADO", "A"}});
    insertRow(tx, "LOTESDET", {{"LOTENOME", "L1"}, {"NUMEXAME", fullExam}, {"LOTEDATA", at(2024, 8, 10)}, {"QTD", 2}});

    insertRow(tx, "PROCEDIMENTOSCONVENIOS",
              {{"PROCEDIMENTO", "01"}, {"CONVENIO", "Unimed"}, {"VALOR", 10.0}, {"CM", "CH"}, {"PRCO_CD_TABELA", "22"}});
    insertRow(tx, "MATERIAL", {{"MATE_MATERIAL", "Pele"}});
    insertRow(tx, "MATERIAIS", {{"NUMEXAME", fullExam}, {"MATE_NR_ID", 1}, {"MATE_MATERIAL", "Pele"}, {"MATE_QTD", 1}});
    insertRow(tx, "CITOLOGIAS", {{"NUMEXAME", fullExam}, {"C01", "X"}, {"C14", "Amostra satisfatória"}});
    insertRow(tx, "LANCAMENTOS", {{"LANC_CD_LANCAMENTO", 7}, {"NUMEXAME", fullExam}, {"LANC_VL_LANCAMENTO", db::Decimal{12050, -2}}});
    insertRow(tx, "SUBETAPAS", {{"SUBE_NR_ID", 1}, {"SUBE_TX_DESCRICAO", "Recepção"}});
    insertRow(tx, "SUBETAPAS", {{"SUBE_NR_ID", 2}, {"SUBE_TX_DESCRICAO", "Macroscopia"}});
    insertRow(tx, "EXAME_SUBETAPA", {{"NUMEXAME", fullExam}, {"EXSU_NR_SUBE_ANTERIOR", 1}, {"EXSU_NR_SUBE_ATUAL", 2},
                                     {"EXSU_DATA_ENVIO", at(2024, 8, 9, 11)}, {"EXSU_TX_USUARIO", "ANA"}});
    insertRow(tx, "EXAMES_MENSAGEM", {{"EXAMES_MENSAGEM_ID", 1}, {"NUMEXAME", fullExam}, {"MENSAGEM", "Ligar para o médico"}});
    // Committed first, because insertExportRecord takes the connection rather than tx.
    tx.commit();
    testing::insertExportRecord(connection, fullExam, at(2024, 8, 20, 9));
}

// Inserts an exam whose references have no rows behind them, for tests of missing lookups.
void writeOrphanExam(db::Connection &connection)
{
    testing::ExamRows exam;
    exam.number = orphanExam;
    // No MEDICOS row is inserted for this CRM.
    exam.doctorCrm = QStringLiteral("99999");
    exam.withDoctor = false;
    exam.patientId = 3;
    exam.patientName = QStringLiteral("Paciente Sem Médico");
    exam.origin = QStringLiteral("Origem Apagada");
    exam.insurer = QStringLiteral("Convênio Apagado");
    exam.procedure.clear();
    testing::insertExam(connection, exam);
    db::Transaction tx(connection);
    // The origin and insurer rows are deleted by name after the insert, so the exam keeps the
    // names with no rows behind them.
    db::execute(tx, QStringLiteral("delete from PROCEDENCIAS where NOME = :N"), {{"N", exam.origin}});
    db::execute(tx, QStringLiteral("delete from CONVENIOS where NOME = :N"), {{"N", exam.insurer}});
    tx.commit();
}

} // namespace reportfixtures
