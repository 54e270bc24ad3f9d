#pragma once
// Ctrl+C in the terminal, a kill or the end of the desktop session (SIGINT, SIGTERM, SIGHUP)
// end the program as closing its window does: the event loop ends and everything is closed in
// order. The embedded Firebird engine catches SIGINT and SIGTERM for itself once a database has
// been opened and then lets the program run on, so these handlers are installed after the data
// module has connected, and replace the engine's.
namespace corvelle::app {

// Needs the application object. Safe to call more than once.
void quitOnTerminationSignals();

// Whether one of the signals arrived; the program entry checks it before it runs the event
// loop, which a signal during start-up could not yet end.
bool terminationRequested();

} // namespace corvelle::app
