#pragma once
// Rows a test decides, written into a Talvora database: any row of any table, and a whole
// exam with everything the export and the reports join to, each piece of which a test can
// change or leave out to build the odd case it needs.
#include "db/Connection.h"
#include "db/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace corvelle::db { class Transaction; }

namespace corvelle::testing {

class TempDatabase;

using Columns = std::vector<std::pair<QString, db::Value>>;

// INSERT of one row with the given columns (the others stay NULL or take their default).
void insertRow(db::Transaction &transaction, const QString &table, const Columns &columns);
// The same in a transaction of its own, committed.
void insertRow(db::Connection &connection, const QString &table, const Columns &columns);
// UPDATE OR INSERT matching the key columns: for catalogue rows several exams share.
void upsertRow(db::Transaction &transaction, const QString &table, const Columns &columns, const QStringList &key);

// Talvora's rich text for the given paragraphs (Windows-1252 characters as \'hh escapes).
QString rtf(const QStringList &paragraphs);
inline QString rtf(const QString &paragraph) { return rtf(QStringList{paragraph}); }

struct PieceRows {
    // A NULL value leaves the section's row out; texts are stored as given (RTF or plain).
    db::Value macroscopy = rtf(QStringLiteral("Fragmento de pele medindo 1,2 x 0,8 cm, pardo-claro."));
    db::Value microscopy = rtf(QStringLiteral("Proliferação de células basaloides em ninhos."));
    db::Value conclusion = rtf(QStringLiteral("Carcinoma basocelular nodular. Margens livres."));
};

// An exam the export can send as it stands: released ("E"), a 17-character Unimed card, a
// procedure with a dotted code, a requesting doctor, a patient and a responsible pathologist
// that exist, one piece with all three sections. Change any field to make the case at hand.
struct ExamRows {
    QString number = QStringLiteral("AP24/00001");
    QString sigla = QStringLiteral("AP");                       // TIPOSEXAME row written with it
    QString stage = QStringLiteral("E");
    QDateTime released = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0));
    QDateTime received = QDateTime(QDate::currentDate().addDays(-8), QTime(9, 30));
    db::Value card = QStringLiteral("00321234567890123");       // CONVENIOUSUARIOCOD
    QString insurer = QStringLiteral("Unimed");
    QString origin = QStringLiteral("Clínica D'Ávila");
    db::Value clinicalDiagnosis = rtf(QStringLiteral("Lesão nodular em região malar."));
    QString modelPrinted;                                       // MODELOIMPRESSO, NULL when empty
    QString webPassword;                                        // EXAM_TX_SENHA_INTERNET, NULL when empty

    QString doctorCrm = QStringLiteral("12345");
    QString doctorName = QStringLiteral("Dr. João Gonçalves");
    bool withDoctor = true;                                     // MEDICOS row

    int patientId = 1;
    QString patientName = QStringLiteral("Maria da Conceição Simões");
    QDate patientBirth = QDate(1960, 5, 10);
    bool withPatient = true;                                    // PACIENTES row

    QString signer = QStringLiteral("HELENA");                  // CONCRESP, NULL when empty
    QString signerName = QStringLiteral("Dra. Helena Magalhães Tavares");
    QString signerCrm = QStringLiteral("9876");
    bool withSigner = true;                                     // SEGUSUARIOS row

    QString procedure = QStringLiteral("01");                   // PROCEDIMENTO row, none when empty
    QString procedureName = QStringLiteral("Procedimento diagnóstico em peça anatômica ou cirúrgica simples");
    QString procedureCode = QStringLiteral("40.60.101-0");      // PROS_CD_AMB

    bool withRequisition = true;                                // REQUISICOES row
    std::vector<PieceRows> pieces = {PieceRows{}};              // PECA 1, 2, …
};

// Writes the exam and what it joins to; catalogue rows (doctor, patient, user, insurer,
// origin, exam type, procedure) are inserted or updated, so exams may share them.
void insertExam(db::Connection &connection, const ExamRows &exam);

// An EXAMES_IMPO_EXPO row as the export writes it (by default), the key left to the database.
void insertExportRecord(db::Connection &connection, const QString &exam,
                        const QDateTime &when = QDateTime::currentDateTime(),
                        const QString &tool = QStringLiteral("CORVELLE UNIMED"),
                        const QString &type = QStringLiteral("S"));

} // namespace corvelle::testing
