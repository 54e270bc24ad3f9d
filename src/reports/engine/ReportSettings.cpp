/*
 * Converts between device types and the names layouts store. Lookup by name ignores case, so "pdf"
 * gives Pdf.
 */
#include "reports/engine/ReportSettings.h"

namespace corvelle::reports::engine {

QString deviceTypeName(DeviceType type)
{
    switch (type) {
    case DeviceType::Printer: return QStringLiteral("Printer");
    case DeviceType::Pdf: return QStringLiteral("PDF");
    case DeviceType::Screen: return QStringLiteral("Screen");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// On no match it returns false and leaves *type unchanged.
bool deviceTypeFromName(const QString &name, DeviceType *type)
{
    for (DeviceType t : {DeviceType::Printer, DeviceType::Pdf, DeviceType::Screen})
        if (name.compare(deviceTypeName(t), Qt::CaseInsensitive) == 0) {
            *type = t;
            return true;
        }
    return false;
}

} // namespace corvelle::reports::engine
