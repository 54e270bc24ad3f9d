/*
 * Small readers the layout handlers share: one follows a component's binding to the current value
 * of its pipeline, the other tests the exam's site flag.
 */
#include "reports/layouts/LayoutEvents.h"

#include "db/Dataset.h"
#include "reports/data/ReportDataSources.h"
#include "reports/engine/Component.h"
#include "reports/engine/Handlers.h"
#include "reports/engine/Pipeline.h"

namespace corvelle::reports {

QVariant boundValue(engine::EventContext &ctx, const QString &componentName)
{
    const engine::Component *c = ctx.component(componentName);
    // A component that is not data-bound has no field to read, so it yields an invalid QVariant,
    // as a missing one does.
    if (!c || !c->binding().isSet())
        return {};
    const engine::Pipeline *p = ctx.pipeline(c->binding().pipeline);
    return p ? p->value(c->binding().field) : QVariant();
}

bool patientWantsSite(const ReportDataSources &data)
{
    // Only an exact T counts; F, empty or a lower-case t all read as no.
    return data.dataset(u"quExames").text(u"EXAM_IN_PACQUERSITE") == QLatin1String("T");
}

} // namespace corvelle::reports
