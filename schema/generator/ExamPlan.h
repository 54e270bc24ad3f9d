#pragma once
// What is decided about an exam before any of its rows is written: its number, type, stage,
// dates and patient. Plans are made first and numbered in reception order, as Talvora numbers
// exams when they arrive.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace corvelle::schema {

struct PatientInfo {
    int id = 0;          // PACI_NR_PACIENTE
    bool female = false;
    QDate birth;
    QString name;
};

struct ExamPlan {
    int index = 0;        // order of creation; drives the deliberate odd cases
    QString number;       // NUMEXAME
    QString sigla;        // exam type
    QChar stage;          // R A I C E T
    QDateTime reception;
    QDateTime release;    // null unless the exam is released (E, T)
    int patient = 0;      // index into the patient list
    int pieces = 1;
};

// The deliberately odd exams every demo database holds, chosen by creation index so that even
// a database of fifty exams has some of each.
struct Quirks {
    int wrongCard = -1;          // kind of beneficiary card the export must refuse, -1 none
    bool textOnlyProcedure = false;
    bool noProcedure = false;
    bool missingDoctor = false;  // the requisition names a CRM that is not in MEDICOS
    bool missingSigner = false;  // CONCRESP names no Talvora user
    bool sentTwice = false;      // two export rows of this program
};

inline Quirks quirksFor(int index)
{
    Quirks q;
    if (index % 19 == 5)
        q.wrongCard = (index / 19) % 5;
    q.textOnlyProcedure = index % 41 == 11;
    q.noProcedure = index % 53 == 17;
    q.missingDoctor = index % 61 == 29;
    q.missingSigner = index % 67 == 31;
    q.sentTwice = index % 43 == 13;
    return q;
}

inline bool isReleased(QChar stage) { return stage == u'E' || stage == u'T'; }
// Stages in workflow order; a later stage has every section of the earlier ones.
inline int stageRank(QChar stage) { return QStringLiteral("RAICET").indexOf(stage); }

} // namespace corvelle::schema
