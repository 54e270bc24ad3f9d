/*
 * Builds log lines and sends them to the summary and error sinks. The stamped methods prefix the
 * injected clock's time and " - ". The unstamped methods pass lines through as given. Every path
 * ends in summaryLine or errorLine.
 */
#include "export/RunLog.h"

#include "platform/Clock.h"

namespace corvelle::exporting {

RunLog::RunLog(const platform::Clock &clock, LineSink summary, LineSink error)
    : m_clock(clock), m_summary(std::move(summary)), m_error(std::move(error))
{
}

QString RunLog::stamp() const
{
    // The clock is read once per line, so date and time come from the same instant.
    const QDateTime now = m_clock.now();
    return now.date().toString(QStringLiteral("dd/MM/yyyy")) + u' '
        + now.time().toString(QStringLiteral("HH:mm:ss"));
}

void RunLog::summary(const QString &text)
{
    summaryLine(stamp() + QStringLiteral(" - ") + text);
}

void RunLog::error(const QString &text)
{
    errorLine(stamp() + QStringLiteral(" - ") + text);
}

void RunLog::summaryAndError(const QString &text)
{
    // Stamped once so both memos show the identical line.
    const QString line = stamp() + QStringLiteral(" - ") + text;
    summaryLine(line);
    errorLine(line);
}

void RunLog::summaryLine(const QString &line)
{
    // A sink left empty drops the line without error.
    if (m_summary)
        m_summary(line);
}

void RunLog::errorLine(const QString &line)
{
    if (m_error)
        m_error(line);
}

} // namespace corvelle::exporting
