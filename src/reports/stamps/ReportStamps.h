#pragma once
// The stamps a report prints from outside its data: the exam's web password (protocol and
// general-data reports), the protocol's access key, and the laudo footer's verification hash.
// Each is a label a layout may or may not have; a layout without one has no such stamp.
namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::reports::engine { class Report; }

namespace corvelle::reports {

class ReportDataSources;

// Sets the captions of the stamp labels of report, by their names, in this order:
//   lbcodigo, lbsenhainternet  the web password of quExames' exam (SenhaInternetExame, which
//                              may create and store one and show it in a box)
//   lbChave                    the exam number with each forbidden picture-name character as "-"
//   lbHASH                     lower-case HashMD5Hex of exam number + quPacientes NOME +
//                              DESCRICAO of quMacroscopias, quMicroscopias and quConclusoes,
//                              each from whatever record is current
// Each step is guarded on its own: an error (the exam locked, the database gone) leaves that
// label as it was and the next step still runs; nothing is thrown. A missing label skips its
// step, so a layout without lbHASH computes no hash.
// Run it whenever the preview viewer reports a change of status and before every print, so
// the printed stamps follow the current exam.
void fillReportStamps(engine::Report &report, const ReportDataSources &sources, db::TdmCorvelle &dm);

} // namespace corvelle::reports
