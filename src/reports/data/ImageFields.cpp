// The full path of each picture row's file, which the layouts' image components show.
#include "db/DataModule.h"
#include "db/Dataset.h"
#include "reports/data/CalcHandlers.h"
#include "reports/data/ConfiguredFolder.h"
#include "reports/data/ImageNames.h"
#include "reports/data/ReportDataSources.h"

namespace corvelle::reports {

namespace {

// fileName picks the naming rule. The result goes to the NomeImagem calc field, which
// quImagensConc and quImagens declare as t600 calc.
void setImagePath(db::Dataset &ds, ReportDataSources &sources, QString (*fileName)(const db::Dataset &))
{
    // The configured folder and the file name are joined as they stand, so any separator between
    // them must come from the folder text.
    ds.setCalc(u"NomeImagem", PastaConfigurada(u'I', sources.services().dm.programFolder()) + fileName(ds));
}

} // namespace

void quImagensMacroCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setImagePath(ds, sources, &NomeImagemMacro);
}

// Each TODAS variant names its files exactly as its single counterpart does.
void quImagensMacroTODASCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setImagePath(ds, sources, &NomeImagemMacro);
}

void quImagensMicroCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setImagePath(ds, sources, &NomeImagemMicro);
}

void quImagensMicroTODASCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setImagePath(ds, sources, &NomeImagemMicro);
}

void quImagensConcCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setImagePath(ds, sources, &NomeImagemConc);
}

void quImagensConcTODASCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setImagePath(ds, sources, &NomeImagemConc);
}

void quImagensCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setImagePath(ds, sources, &NomeImagemGeral);
}

} // namespace corvelle::reports
