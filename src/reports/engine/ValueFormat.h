#pragma once
// How a field's value becomes text: with the component's display format, else the field's,
// else a plain form. Formats are written as the layouts store them: "dd/mm/yyyy",
// "dd/mm/yy hh:nn:ss" for dates (mm after hh is minutes, nn is minutes), "#,##0.00" for numbers.
#include <QString>
#include <QVariant>

namespace corvelle::reports::engine {

QString formatValue(const QVariant &value, const QString &displayFormat);
// The Qt form of a date/time display format ("dd/mm/yy hh:nn" -> "dd/MM/yy HH:mm").
QString qtDateTimeFormat(const QString &displayFormat);

} // namespace corvelle::reports::engine
