#pragma once
// What the handlers of the built-in layouts read: the value a data-aware component shows, and
// whether the patient wants the laboratory's site.
#include <QString>
#include <QVariant>

namespace corvelle::reports::engine { class EventContext; }

namespace corvelle::reports {

class ReportDataSources;

// The current value of the field a component prints, through its own pipeline; invalid when
// the component or its pipeline is missing.
QVariant boundValue(engine::EventContext &ctx, const QString &componentName);

// The patient asked for the laudo on the laboratory's site (EXAM_IN_PACQUERSITE of the exam).
bool patientWantsSite(const ReportDataSources &data);

} // namespace corvelle::reports
