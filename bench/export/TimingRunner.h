#pragma once
// The process runner with a stopwatch around every program it runs: the sender's share of the
// run, told apart from Corvelle's own, and the process's memory sampled between senders.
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

    platform::ProcessResult run(const platform::ProcessRequest &request) const override;

    struct Call {
        qint64 startNs;
        qint64 endNs;
        bool delivered;
    };
    const std::vector<Call> &calls() const { return m_calls; }
    // Resident memory before every hundredth sender.
    const std::vector<qint64> &rssSamplesKb() const { return m_rss; }

private:
    const QElapsedTimer &m_clock;
    mutable std::vector<Call> m_calls;
    mutable std::vector<qint64> m_rss;
};

} // namespace corvelle::bench
