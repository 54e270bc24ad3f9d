/*
 * Turns an export run's report into the exit code a scheduled job reads. How the run ended decides
 * first, and only a finished run is judged further, by its log error, its options errors and its
 * exams.
 */
#include "cli/ExitCode.h"

#include "export/ExportRun.h"

namespace corvelle::cli {

int exportExitCode(const exporting::ExportReport &report)
{
    using exporting::ExportEnd;
    switch (report.end) {
    case ExportEnd::NoExams:
        return ExitAllSent;
    case ExportEnd::NotConfirmed:
        return ExitSomeNotSent;
    case ExportEnd::NoUrl:
    case ExportEnd::UnknownModel:
    case ExportEnd::SenderError:
    case ExportEnd::Error:
        return ExitError;
    case ExportEnd::Unrecorded:
        return ExitUnrecorded;
    case ExportEnd::Stopped:
        return ExitStopped;
    case ExportEnd::Finished:
        break;
    }
    // Options left forced or logs not written: the run's own work is not done.
    if (!report.logError.isEmpty() || !report.optionsErrors.isEmpty())
        return ExitError;
    // clean() chooses between 0 and 1 only after both error texts have proved empty.
    return report.clean() ? ExitAllSent : ExitSomeNotSent;
}

} // namespace corvelle::cli
