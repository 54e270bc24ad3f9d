/*
 * Stores each summary or error line in memory, then passes it to the optional onSummary or onError
 * callback; startProgress zeroes the progress and marks the gauge shown.
 */
#include "export/ExportPorts.h"

namespace corvelle::exporting {

void MemoryExportOutputs::addSummary(const QString &line)
{
    m_summary << line;
    if (onSummary)
        onSummary(line);
}

void MemoryExportOutputs::addError(const QString &line)
{
    m_errors << line;
    if (onError)
        onError(line);
}

void MemoryExportOutputs::startProgress(int maximum, const QString &caption)
{
    m_progress = 0;
    m_maximum = maximum;
    m_caption = caption;
    m_shown = true;
}

} // namespace corvelle::exporting
