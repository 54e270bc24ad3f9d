#pragma once
// The export run reports every step as a line in the summary memo (mmResumo) or the error
// memo (mmErro). The memos belong to the main window; the export's parts write through this
// log, which stamps the lines with the injected clock so tests see fixed times.
#include <QString>
#include <functional>

namespace corvelle::platform { class Clock; }

namespace corvelle::exporting {

class RunLog {
public:
    // Receives one finished line, without line break.
    using LineSink = std::function<void(const QString &line)>;

    RunLog(const platform::Clock &clock, LineSink summary, LineSink error);

    // The memo time stamp of now: "dd/mm/yyyy hh:nn:ss", 24-hour clock. The separators are
    // fixed characters, not the regional ones, so log files read the same on every machine.
    QString stamp() const;

    // stamp() + " - " + text. Every stamped line of the run has that shape.
    void summary(const QString &text);
    void error(const QString &text);
    // The same stamped line to the summary and then to the error memo (one stamp for both).
    void summaryAndError(const QString &text);

    // Lines written exactly as given (the failure lines that carry no time stamp).
    void summaryLine(const QString &line);
    void errorLine(const QString &line);

private:
    const platform::Clock &m_clock;
    LineSink m_summary;
    LineSink m_error;
};

} // namespace corvelle::exporting
