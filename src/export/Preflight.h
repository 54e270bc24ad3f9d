#pragma once
// "Verificar": what would keep each chosen exam from being sent, found without sending
// anything and without writing to the database — the checks the run makes (card, procedure,
// requisition, patient, requesting doctor, pathologist's user, laudo), whether it was sent
// already and when, and whether the service's address answers at all.
#include "export/ExamResult.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvelle::db { class TdmCorvelle; }

namespace corvelle::exporting {

struct PreflightReport {
    std::vector<ExamResult> exams; // one per distinct chosen exam, Ready or Blocked
    QString service;               // empty when the address answered; otherwise why not
};

// programFolder holds TALVORA.INI (whose PastaBase holds the archive of signed PDFs); url as
// typed.
PreflightReport verificarExames(db::TdmCorvelle &dm, const QString &programFolder, const QStringList &exams,
                                const QString &url);

// Whether something accepts connections at url's host and port (a few seconds at most):
// empty when it does, otherwise the reason in Portuguese.
QString serviceAnswers(const QString &url);

} // namespace corvelle::exporting
