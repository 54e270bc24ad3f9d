#pragma once
// What the handlers of the built-in layouts do to the report that raised the event: find a
// component by name or user name (a stored template may lack it), read the value a data-aware
// component shows, and hide or show by name.
#include <QString>
#include <QVariant>

namespace corvelle::reports::engine { class EventContext; }

namespace corvelle::reports {

class ReportDataSources;

// Shows or hides the band or component; nothing when the layout has no such object.
void setVisibleIfPresent(engine::EventContext &ctx, const QString &name, bool visible);
// Sets the caption of the text component; nothing when the layout has none.
void setCaptionIfPresent(engine::EventContext &ctx, const QString &name, const QString &caption);
// The current value of the field a component prints, through its own pipeline; invalid when
// the component or its pipeline is missing.
QVariant boundValue(engine::EventContext &ctx, const QString &componentName);

// The patient asked for the laudo on the laboratory's site (EXAM_IN_PACQUERSITE of the exam).
bool patientWantsSite(const ReportDataSources &data);

} // namespace corvelle::reports
