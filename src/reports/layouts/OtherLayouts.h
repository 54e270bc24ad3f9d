#pragma once
// The names of the report form's built-in layouts besides the laudo. Their files are
// resources of this library, read through the same loader as the laudo's.
#include <QStringList>

namespace corvelle::reports {

// ProtRep, RascRep, DadosRep, EtqRep, RascRep2, RascMicroRep, LoteRep, LoteResuRep,
// ContRascRep and Blank.
const QStringList &otherLayoutNames();

} // namespace corvelle::reports
