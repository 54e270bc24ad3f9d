/*
 * Turns a run's summary and error memos into two log files under the program folder's Logs. Each
 * line ends in CR LF, the text is encoded as Windows-1252, and each file is written durably
 * through writeWholeFile.
 */
#include "export/GravaLogs.h"

#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/WholeFile.h"

#include <QDir>

namespace corvelle::exporting {
namespace {

void writeLog(const QString &path, const QStringList &lines)
{
    platform::writeWholeFile(path, logFileBytes(lines), platform::WriteMode::Durable);
}

} // namespace

QString logStamp(const platform::Clock &clock)
{
    return clock.now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QByteArray logFileBytes(const QStringList &lines)
{
    QString text;
    // Breaks inside a line are normalised in three passes: CR LF to LF, then a lone CR to LF, then
    // every LF to CR LF. So "a\r\nb" stays "a\r\nb" rather than becoming "a\r\n\r\nb".
    for (QString line : lines) {
        line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        line.replace(u'\r', u'\n');
        line.replace(u'\n', QStringLiteral("\r\n"));
        text += line + QStringLiteral("\r\n");
    }
    return platform::toCp1252(text);
}

void GravaLogs(const QString &programFolder, const platform::Clock &clock, const QStringList &summaryLines,
               const QStringList &errorLines)
{
    const QDir logs(QDir(programFolder).filePath(QStringLiteral("Logs")));
    // logStamp is read once for each file, so the two names can differ by a second when the clock
    // turns between the calls.
    writeLog(logs.filePath(QStringLiteral("Corvelle_") + logStamp(clock) + QStringLiteral(".log")), summaryLines);
    writeLog(logs.filePath(QStringLiteral("Corvelle_ERRO_") + logStamp(clock) + QStringLiteral(".log")), errorLines);
}

} // namespace corvelle::exporting
