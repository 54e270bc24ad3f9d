#pragma once
// Everything the writers of one exam share: the plan, its odd cases, its texts and the people
// and moments of its workflow.
#include "schema/generator/ExamPlan.h"
#include "schema/generator/ReportTexts.h"

#include <QDateTime>
#include <QString>

namespace corvelle::schema {

struct ExamContext {
    const ExamPlan *plan = nullptr;
    const PatientInfo *patient = nullptr;
    Quirks quirks;
    ExamTexts texts;
    QString insurer;
    QString origin;
    QString doctor;        // MEDICOREQUISITANTE
    QString signer;        // CONCRESP: the pathologist responsible for the conclusion
    int signerIndex = -1;  // in the catalogue's pathologists, -1 when signer is not one of them
    QDateTime macroAt;     // null when the stage has not reached it
    QDateTime microAt;
    QDateTime conclusionAt;
};

} // namespace corvelle::schema
