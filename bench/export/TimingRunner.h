#pragma once
// The process runner with a stopwatch around every program it runs: the sender's share of the
// run, told apart from Corvelle's own, and the process's memory sampled between senders.
// With a floor program, that program runs right after every sender, under the same launcher,
// folder and environment, and its time is kept apart from both.
#include "platform/ProcessRunner.h"

#include <QElapsedTimer>
#include <vector>

namespace corvelle::bench {

// Resident and peak resident memory of this process, in KiB (from /proc/self/status).
struct Memory {
    qint64 rssKb = 0;
    qint64 peakKb = 0;
};
Memory memoryNow();

class TimingRunner final : public platform::ProcessRunner {
public:
    explicit TimingRunner(const QElapsedTimer &clock) : m_clock(clock) {}
    // Arguments of the floor program, run with the sender's launcher; empty: no floor.
    void setFloorArguments(const QStringList &arguments) { m_floorArguments = arguments; }

    platform::ProcessResult run(const platform::ProcessRequest &request) const override;

    struct Call {
        qint64 startNs;
        qint64 endNs;
        bool delivered;
        qint64 floorNs = 0;  // the floor program's run, 0 without one
        // Processor time (user + system, every thread) of the program and of the floor: what
        // they cost whatever else the machine is doing. The service's share is not in it.
        double cpuMs = 0;
        double floorCpuMs = 0;
        qint64 resumeNs = 0; // when the export got control back (endNs without a floor)
        bool floorRan = true;
    };
    const std::vector<Call> &calls() const { return m_calls; }
    // Resident memory before every hundredth sender.
    const std::vector<qint64> &rssSamplesKb() const { return m_rss; }

private:
    const QElapsedTimer &m_clock;
    QStringList m_floorArguments;
    mutable std::vector<Call> m_calls;
    mutable std::vector<qint64> m_rss;
};

} // namespace corvelle::bench
