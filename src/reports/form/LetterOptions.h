#pragma once
// The settings options behind each report letter: the report kind, the template, the printer,
// copies, print dialog and collation (their numbers; 0 where a letter sets none).
#include <QString>

namespace corvelle::reports {

struct LetterOptions {
    int kind;
    int templateName;
    int printer;
    int copies;
    int printDialog;
    int collate;
};

bool letterOptions(const QString &letra, LetterOptions *out);

// The letter of one of the reports the preview's print button knows (ProtRep "P", RascRep "R",
// LaudoRep "L", DadosRep "D"); empty for the others, which keep their printer.
QString printLetterOf(const QString &reportName);

} // namespace corvelle::reports
