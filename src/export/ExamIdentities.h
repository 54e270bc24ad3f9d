#pragma once
// Who an exam is about, for the operator's table of results: the patient's name and the
// beneficiary card, as the requisition holds them.
#include <QHash>
#include <QString>
#include <QStringList>

namespace corvelle::db { class TdmCorvelle; }

namespace corvelle::exporting {

struct ExamIdentity {
    QString patient;
    QString card;
};

// By examKey; exams without a requisition are left out. Read in a read-only transaction of
// its own.
QHash<QString, ExamIdentity> examIdentities(db::TdmCorvelle &dm, const QStringList &exams);

} // namespace corvelle::exporting
