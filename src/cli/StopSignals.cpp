/*
 * Turns SIGINT, SIGTERM and SIGHUP into a flag the export polls through stopRequested(); the
 * handler only stores a sig_atomic_t.
 */
#include "cli/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace corvelle::cli {
namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void onStopSignal(int)
{
    g_stop = 1;
}

} // namespace

void installStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes interrupted system calls instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

bool stopRequested()
{
    return g_stop != 0;
}

} // namespace corvelle::cli
