#pragma once
// The folders TALVORA.INI names for the report form: pictures (and the logo) and report
// templates. Read anew at every call, so a folder changed by hand counts from the next row.
#include <QChar>
#include <QString>

namespace corvelle::reports {

// "I" (either case): CaminhoImagens of section Geral; any other letter: CaminhoModelos. The
// value is a prefix, used as it stands (it should end with a separator); a missing file or
// key gives an empty text. programFolder is where TALVORA.INI lies (TdmCorvelle::programFolder).
QString PastaConfigurada(QChar letra, const QString &programFolder);

} // namespace corvelle::reports
