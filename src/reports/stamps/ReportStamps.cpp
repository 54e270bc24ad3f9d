/*
 * Writes the stamp captions into a report. Each stamp is found by its label name and filled from
 * the current records of the data sources or through the data module. Each stamp runs as its own
 * guarded step, so one failure cannot block the others.
 */
#include "reports/stamps/ReportStamps.h"

#include "db/DataModule.h"
#include "db/Dataset.h"
#include "reports/data/ImageNames.h"
#include "reports/data/ReportDataSources.h"
#include "reports/engine/Component.h"
#include "reports/engine/Report.h"

#include <exception>

namespace corvelle::reports {

using engine::TextComponent;
using namespace Qt::StringLiterals;

namespace {

// A stamp that fails must not stop the report: the label keeps its design-time caption.
template <class Step>
void guarded(Step step)
{
    // Only exceptions derived from std::exception are swallowed here; any other kind still
    // propagates out of fillReportStamps.
    try {
        step();
    } catch (const std::exception &) {
    }
}

// Reads the field from whatever record the named dataset is on at the moment of the call.
QString currentText(const ReportDataSources &sources, QStringView source, QStringView field)
{
    return sources.dataset(source).text(field);
}

} // namespace

void fillReportStamps(engine::Report &report, const ReportDataSources &sources, db::TdmCorvelle &dm)
{
    // The exam number is read again inside each step, so a failure while reading it only affects
    // that step.
    const auto examNumber = [&sources] { return currentText(sources, u"quExames", u"NUMEXAME"); };

    guarded([&] {
        // lbcodigo and lbsenhainternet each call SenhaInternetExame themselves, so a layout with
        // both labels makes two calls.
        if (TextComponent *label = report.find<TextComponent>(u"lbcodigo"_s))
            label->setCaption(dm.SenhaInternetExame(examNumber()));
    });
    guarded([&] {
        if (TextComponent *label = report.find<TextComponent>(u"lbsenhainternet"_s))
            label->setCaption(dm.SenhaInternetExame(examNumber()));
    });
    guarded([&] {
        if (TextComponent *label = report.find<TextComponent>(u"lbChave"_s))
            label->setCaption(replaceForbiddenCharacters(examNumber(), u'-'));
    });
    guarded([&] {
        if (TextComponent *label = report.find<TextComponent>(u"lbHASH"_s)) {
            // The fields are joined in this fixed order with no separator; changing the order or
            // the set of fields changes every hash.
            const QString identity = examNumber() + currentText(sources, u"quPacientes", u"NOME")
                + currentText(sources, u"quMacroscopias", u"DESCRICAO")
                + currentText(sources, u"quMicroscopias", u"DESCRICAO")
                + currentText(sources, u"quConclusoes", u"DESCRICAO");
            label->setCaption(db::TdmCorvelle::HashMD5Hex(identity).toLower());
        }
    });
}

} // namespace corvelle::reports
