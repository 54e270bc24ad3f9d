/*
 * Writes test rows into the lab database through statements with bound parameters. columnList
 * turns column name and value pairs into a name list and the numbered markers :P0, :P1 and onward,
 * and run binds each value to its marker by position and executes the statement in the caller's
 * transaction. insertRow builds a plain insert, and upsertRow builds an update-or-insert that
 * matches on the given key columns. insertExam writes one whole exam inside a single transaction,
 * reference rows first and the exam and its dependent rows after. The transaction is committed
 * only at the end, and insertExportRecord writes its one row in its own transaction.
 */
#include "support/LabRows.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "schema/generator/RtfText.h"

namespace corvelle::testing {

using db::Value;

namespace {

// markers must point to a list, and the markers are appended to it. For {{"SIGLA", …}, {"NOME",
// …}} the result is "SIGLA, NOME", and the markers are :P0 and :P1.
QString columnList(const Columns &columns, QStringList *markers)
{
    QStringList names;
    for (size_t i = 0; i < columns.size(); ++i) {
        names << columns[i].first;
        *markers << QStringLiteral(":P%1").arg(i);
    }
    return names.join(QStringLiteral(", "));
}

// Parameter names are bound without the colon, as "P0" and onward, and the order must match the
// order columnList numbered.
void run(db::Transaction &tx, const QString &sql, const Columns &columns)
{
    db::Statement statement(tx, sql);
    for (size_t i = 0; i < columns.size(); ++i)
        statement.set(QStringLiteral("P%1").arg(i), columns[i].second);
    statement.execute(tx);
}

// An empty string becomes a null Value, so optional exam fields are stored as NULL rather than as
// ''.
Value orNull(const QString &s) { return s.isEmpty() ? Value() : Value(s); }

} // namespace

void insertRow(db::Transaction &transaction, const QString &table, const Columns &columns)
{
    QStringList markers;
    const QString names = columnList(columns, &markers);
    run(transaction, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names, markers.join(u", ")),
        columns);
}

// The row is committed in a transaction of its own. If the insert throws, commit is never reached.
void insertRow(db::Connection &connection, const QString &table, const Columns &columns)
{
    db::Transaction tx(connection);
    insertRow(tx, table, columns);
    tx.commit();
}

// The key columns decide which existing row is updated. Each of them must also appear among the
// columns, since they are matched against the values given.
void upsertRow(db::Transaction &transaction, const QString &table, const Columns &columns, const QStringList &key)
{
    QStringList markers;
    const QString names = columnList(columns, &markers);
    run(transaction,
        QStringLiteral("update or insert into %1 (%2) values (%3) matching (%4)")
            .arg(table, names, markers.join(u", "), key.join(u", ")),
        columns);
}

QString rtf(const QStringList &paragraphs)
{
    return schema::talvoraRtf(paragraphs);
}

// Reference rows are upserted by their natural keys, so several exams can share a type, an
// insurer, an origin, a doctor, a patient or a signer. The exam itself, its requisition, its
// procedure link and its piece texts are plain inserts.
void insertExam(db::Connection &connection, const ExamRows &e)
{
    db::Transaction tx(connection);
    upsertRow(tx, QStringLiteral("TIPOSEXAME"), {{"SIGLA", e.sigla}, {"NOME", QStringLiteral("Anatomopatológico")}},
              {QStringLiteral("SIGLA")});
    upsertRow(tx, QStringLiteral("CONVENIOS"), {{"NOME", e.insurer}}, {QStringLiteral("NOME")});
    upsertRow(tx, QStringLiteral("PROCEDENCIAS"), {{"NOME", e.origin}}, {QStringLiteral("NOME")});
    if (e.withDoctor)
        upsertRow(tx, QStringLiteral("MEDICOS"),
                  {{"CRM", e.doctorCrm}, {"NOME", e.doctorName}, {"MEDI_TX_CRMSIGLA", "CRM"}, {"MEDI_TX_CRMUF", "SC"}},
                  {QStringLiteral("CRM")});
    if (e.withPatient)
        upsertRow(tx, QStringLiteral("PACIENTES"),
                  {{"PACI_NR_PACIENTE", e.patientId}, {"NOME", e.patientName}, {"SEXO", "F"},
                   {"DATANASCIMENTO", QDateTime(e.patientBirth, QTime(0, 0))}},
                  {QStringLiteral("PACI_NR_PACIENTE")});
    if (e.withSigner && !e.signer.isEmpty())
        upsertRow(tx, QStringLiteral("SEGUSUARIOS"),
                  {{"USUARIOID", e.signer}, {"NOME", e.signerName}, {"CRM", e.signerCrm},
                   {"USUA_TX_CRMSIGLA", "CRM"}, {"USUA_TX_CRMUF", "SC"}},
                  {QStringLiteral("USUARIOID")});
    // Stages E and T count as released. Only for those stages are the release date, when it is
    // valid, and the responsible name stored, and only they set the signed flag to "T". Every
    // other stage stores NULL and "F".
    const bool released = e.stage == u"E" || e.stage == u"T";
    insertRow(tx, QStringLiteral("EXAMES"),
              {{"NUMEXAME", e.number}, {"SIGLA", e.sigla}, {"ESTADO", e.stage},
               {"DATALIBERACAO", released && e.released.isValid() ? Value(e.released) : Value()},
               {"RESPONSAVELLIBERACAO", released ? Value(e.signerName) : Value()}, {"CONCRESP", orNull(e.signer)},
               {"MODELOIMPRESSO", orNull(e.modelPrinted)}, {"EXAM_TX_SENHA_INTERNET", orNull(e.webPassword)},
               {"EXAM_IN_ASSINADO", released ? "T" : "F"}});
    if (e.withRequisition)
        insertRow(tx, QStringLiteral("REQUISICOES"),
                  {{"NUMEXAME", e.number}, {"MEDICOREQUISITANTE", e.doctorCrm},
                   {"RECEPCAODATA", e.received.isValid() ? Value(e.received) : Value()},
                   {"PACIENTEID", e.patientId}, {"CONVENIO", e.insurer}, {"PROCEDENCIA", e.origin},
                   {"QTDPECAS", int(e.pieces.size())}, {"CONVENIOUSUARIOCOD", e.card},
                   {"DIAGNOSTICOCLINICO", e.clinicalDiagnosis}, {"REQU_IN_OP3031", "1"}});
    if (!e.procedure.isEmpty()) {
        upsertRow(tx, QStringLiteral("PROCEDIMENTOS"),
                  {{"SIGLA", e.procedure}, {"NOME", e.procedureName}, {"PROS_CD_AMB", e.procedureCode}},
                  {QStringLiteral("SIGLA")});
        insertRow(tx, QStringLiteral("PROCEDIMENTO"), {{"NUMEXAME", e.number}, {"SIGLA", e.procedure}, {"QTD", 1}});
    }
    for (size_t i = 0; i < e.pieces.size(); ++i) {
        const PieceRows &p = e.pieces[i];
        // Pieces are numbered from 1, so the third entry, at i = 2, is stored as PECA 3. A null
        // text skips that table's row for the piece.
        const int peca = int(i) + 1;
        if (!p.macroscopy.isNull())
            insertRow(tx, QStringLiteral("MACROSCOPIAS"),
                      {{"NUMEXAME", e.number}, {"PECA", peca}, {"DESCRICAO", p.macroscopy}});
        if (!p.microscopy.isNull())
            insertRow(tx, QStringLiteral("MICROSCOPIAS"),
                      {{"NUMEXAME", e.number}, {"PECA", peca}, {"DESCRICAO", p.microscopy}});
        if (!p.conclusion.isNull())
            insertRow(tx, QStringLiteral("CONCLUSOES"),
                      {{"NUMEXAME", e.number}, {"PECA", peca}, {"DESCRICAO", p.conclusion}});
    }
    // A single commit covers every row, so an exam is stored only when all of its rows could be
    // inserted.
    tx.commit();
}

void insertExportRecord(db::Connection &connection, const QString &exam, const QDateTime &when, const QString &tool,
                        const QString &type)
{
    // The recipient type and the user id are fixed, and the recipient is an empty string.
    insertRow(connection, QStringLiteral("EXAMES_IMPO_EXPO"),
              {{"NUMEXAME", exam}, {"DATA", when}, {"TIPO", type}, {"FERRAMENTA", tool},
               {"TIPO_DESTINATARIO", QStringLiteral("EXPORTADO UNIMED")}, {"DESTINATARIO", QString()},
               {"USUARIOID", QStringLiteral("INTERNO")}});
}

} // namespace corvelle::testing
