#pragma once
// SIGTERM, SIGINT and SIGHUP during an export (a kill, Ctrl+C, the end of the session): the
// exam in flight is finished (sent, judged, recorded) and the run then stops with its lines
// and log files. Left to themselves, the embedded database engine would take these signals
// and close the connection under the run, so an exam the service had just accepted could not
// be recorded. Installed once the database is open, replacing the engine's handlers. The
// sender runs in its own process group, so Ctrl+C in the terminal does not reach it.
namespace corvelle::cli {

void installStopSignals();

// Whether one of the signals has arrived.
bool stopRequested();

} // namespace corvelle::cli
