/*
 * Measures each process the export launches. run wraps the base runner with the stopwatch main
 * started and reads the children's processor time before and after. When floor arguments are set,
 * it then launches the same request again with those arguments and times that run separately. Each
 * launch appends one Call, and every hundredth launch first samples resident memory; both vectors
 * are mutable because run is const.
 */
#include "TimingRunner.h"

#include <QFile>

#include <sys/resource.h>

namespace corvelle::bench {

Memory memoryNow()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS:   2048 kB" yields 2048: the text after the colon, trimmed, up to
        // the first space. An unreadable file leaves both values at 0.
        const auto kb = [&line] { return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toLongLong(); };
        if (line.startsWith("VmRSS:"))
            m.rssKb = kb();
        else if (line.startsWith("VmHWM:"))
            m.peakKb = kb();
    }
    return m;
}

namespace {

// Processor time of every child this process has waited for, in milliseconds.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

platform::ProcessResult TimingRunner::run(const platform::ProcessRequest &request) const
{
    // Sampled before calls 0, 100, 200 and so on, so the first launch is always sampled.
    if (m_calls.size() % 100 == 0)
        m_rss.push_back(memoryNow().rssKb);
    const double cpuBefore = childrenCpuMs();
    const qint64 start = m_clock.nsecsElapsed();
    platform::ProcessResult result = ProcessRunner::run(request);
    // Delivered means a normal exit with code 0.
    Call call{start, m_clock.nsecsElapsed(), result.exitedNormally() && result.exitCode == 0};
    call.cpuMs = childrenCpuMs() - cpuBefore;
    call.resumeNs = call.endNs;
    if (!m_floorArguments.isEmpty()) {
        platform::ProcessRequest floor = request;
        floor.arguments = m_floorArguments;
        const double floorCpuBefore = childrenCpuMs();
        const platform::ProcessResult floorResult = ProcessRunner::run(floor);
        call.floorCpuMs = childrenCpuMs() - floorCpuBefore;
        // With a floor, the export resumes only after the floor finishes, and floorNs spans from
        // the sender's end to that point.
        call.resumeNs = m_clock.nsecsElapsed();
        call.floorNs = call.resumeNs - call.endNs;
        call.floorRan = floorResult.exitedNormally() && floorResult.exitCode == 0;
    }
    m_calls.push_back(call);
    return result;
}

} // namespace corvelle::bench
