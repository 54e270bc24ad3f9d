#pragma once
// The two log files of a run, in the program folder's "Logs": "Corvelle_" + time stamp + ".log"
// with the summary memo and "Corvelle_ERRO_" + time stamp + ".log" with the error memo.
#include <QString>
#include <QStringList>

namespace corvelle::platform { class Clock; }

namespace corvelle::exporting {

// The file-name time stamp of now: "yyyymmddhhnnss", 24-hour clock.
QString logStamp(const platform::Clock &clock);

// The memo's lines, each followed by CR LF (a line that itself holds line breaks gets CR LF
// there too), in Windows-1252 without byte-order mark. An empty memo gives an empty file.
QByteArray logFileBytes(const QStringList &lines);

// Writes the summary file, then the error file, each named with its own reading of the clock,
// each replacing a file of that name. Throws Error when a file cannot be written; the other one
// may then be missing.
void GravaLogs(const QString &programFolder, const platform::Clock &clock, const QStringList &summaryLines,
               const QStringList &errorLines);

} // namespace corvelle::exporting
