#pragma once
// The calculation events of the report data sources, named as the form binds them. Each
// runs when its source makes a record current and sets that record's calculated fields
// (a value longer than its field is cut to the field's width).
#include "db/Dataset.h"

#include <QString>

namespace corvelle::reports {

class ReportDataSources;

// The event of that name bound to sources; an empty handler for a name that is not one.
db::Dataset::CalcHandler calcHandler(const QString &name, ReportDataSources &sources);

// Piece labels (nfPeca) by option 173, the representativeness phrase and the cut mark.
void quMacroscopiasCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quMicroscopiasCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quConclusoesCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quDescricaoPorPecaCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quLotesCalcFields(db::Dataset &ds, ReportDataSources &sources);
// The patient's age at reception (nfIdade) and today (nfIdadeATUAL).
void quPacientesCalcFields(db::Dataset &ds, ReportDataSources &sources);
// The insurer's guide-form fields; they may open quEmpresa, quProcedencia, quConvenios and
// quMedicos, which then stay open.
void quRequisicoesCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quMedicosCalcFields(db::Dataset &ds, ReportDataSources &sources);
// The procedure total and the price table code.
void quProcedimentoCalcFields(db::Dataset &ds, ReportDataSources &sources);
// The batch's capsule and slide counts, read on the multi-use trio.
void quLotesResuCalcFields(db::Dataset &ds, ReportDataSources &sources);
// The full path of the row's picture file (NomeImagem): the images folder of TALVORA.INI,
// read for every row, followed by the file name of reports/data/ImageNames.h.
void quImagensMacroCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quImagensMacroTODASCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quImagensMicroCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quImagensMicroTODASCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quImagensConcCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quImagensConcTODASCalcFields(db::Dataset &ds, ReportDataSources &sources);
void quImagensCalcFields(db::Dataset &ds, ReportDataSources &sources);

} // namespace corvelle::reports
