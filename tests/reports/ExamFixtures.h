#pragma once
// The exams the report data tests open, written into a lab database.
#include "db/Connection.h"

#include <QString>

namespace reportfixtures {

// AP24/00001 with everything the report sources join to: three pieces (the third with a
// macroscopy only), shown, hidden and unflagged images, techniques of the three kinds with
// hidden ones and out of order, two signers (the second without a council acronym), a
// designated pathologist, diary notes, a slide batch, a procedure priced in fee units,
// material, cytology, a financial entry, a workflow move, an export record and a message.
// The same patient's AP24/00002 has two conclusion pieces; patient 2's AP24/00003 one.
inline const QString fullExam = QStringLiteral("AP24/00001");
inline const QString samePatientExam = QStringLiteral("AP24/00002");
void writeFullExam(corvelle::db::Connection &connection);

// AP24/00009: its requisition names a doctor, an origin and an insurer that do not exist.
inline const QString orphanExam = QStringLiteral("AP24/00009");
void writeOrphanExam(corvelle::db::Connection &connection);

} // namespace reportfixtures
