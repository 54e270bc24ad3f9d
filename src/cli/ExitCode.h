#pragma once
// What corvelle-cli exportar's exit code says, for a scheduled job that must tell how a run went
// without reading its lines. The numbers are told in --help.
namespace corvelle::exporting { struct ExportReport; }

namespace corvelle::cli {

enum ExportExitCode {
    ExitAllSent = 0,      // every exam accepted and recorded, or none given
    ExitSomeNotSent = 1,  // some skipped or refused, or the question answered No
    ExitError = 2,        // the run ended on an error, could not start, or left something undone
    ExitUnrecorded = 3,   // an exam the service accepted could not be recorded: the run stopped
    ExitStopped = 4,      // stopped by a termination signal between two exams
};

int exportExitCode(const exporting::ExportReport &report);

} // namespace corvelle::cli
