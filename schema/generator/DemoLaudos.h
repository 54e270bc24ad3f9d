#pragma once
// The archive of signed laudos a demo laboratory keeps beside Talvora: one small PDF per
// released exam, named as the export looks for it, so the demo can send exams before the
// report form exists. The texts come from the database itself, so a laudo always says what
// the exam's rows say.
#include "db/Connection.h"

#include <QString>

namespace corvelle::schema {

// Writes folder + NomeArquivoSeguro(NUMEXAME) + ".pdf" for every exam at stage E or T, each
// replacing a file of the same name; folder is a prefix ending with its separator, as
// PastaBase + "Laudos PDF/" is. Returns the number of files written. Throws
// std::runtime_error when a file cannot be written.
int writeDemoLaudos(db::Connection &connection, const QString &folder);

} // namespace corvelle::schema
