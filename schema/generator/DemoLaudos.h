#pragma once
// The archive of signed laudos a demo laboratory keeps beside Talvora: a small PDF for two of
// every three released exams, named as the export looks for it. The export copies those and
// renders the others with the report form, so the demo shows both roads. The texts come from
// the database itself, so a laudo always says what the exam's rows say.
#include "db/Connection.h"

#include <QString>

namespace corvelle::schema {

// Writes folder + NomeArquivoSeguro(NUMEXAME) + ".pdf" for the exams at stage E or T that
// archivedInDemo picks, each replacing a file of the same name; folder is a prefix ending with its separator, as
// PastaBase + "Laudos PDF/" is. Returns the number of files written. Throws
// std::runtime_error when a file cannot be written.
int writeDemoLaudos(db::Connection &connection, const QString &folder);

// Whether the released exam at this place (from 0, in exam-number order) has an archived PDF:
// every third one has none.
bool archivedInDemo(int releasedIndex);

} // namespace corvelle::schema
