// The billed procedure's total and the code of its price table.
#include "db/Dataset.h"
#include "reports/data/CalcHandlers.h"
#include "reports/data/ReportDataSources.h"

#include <cfenv>
#include <cmath>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {

// A currency value keeps four decimals; the product is rounded to them half to even, as
// the conversion of a floating value to currency has always done.
db::Value currency(double value)
{
    const double units = value * 10000.0;
    if (!std::isfinite(units) || std::fabs(units) >= 9.2e18)
        return {};
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(units);
    std::fesetround(mode);
    return db::Decimal{qint64(rounded), -4};
}

} // namespace

void quProcedimentoCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    const double qtd = double(ds.value(u"QTD").toInt64());
    const double valor = ds.value(u"VALOR_CAD").toDouble();
    // Fee units ("CH") are priced by the insurer's fee value.
    const double total = ds.text(u"CM") == u"CH"
        ? qtd * valor * sources.dataset(u"quConvenios").value(u"CONV_VL_CH").toDouble()
        : qtd * valor;
    ds.setCalc(u"VALOR_TOTAL", currency(total));
    const QString tabela = ds.text(u"PRCO_CD_TABELA");
    ds.setCalc(u"cfCampo25e54", tabela.isEmpty() ? u"00"_s : tabela);
}

} // namespace corvelle::reports
