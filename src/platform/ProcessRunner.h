#pragma once
// Runs an outside program (the result sender) to its end and keeps everything it printed.
// The program is started directly, never through a command interpreter, so an argument is
// handed over as one whole value whatever blanks, quotes, &, ; or $ it holds.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvelle::platform {

struct ProcessRequest {
    QString program;        // a name looked up on the search path, or a path to the file
    QStringList arguments;
    QString workingFolder;  // empty: the caller's current folder
    std::optional<int> timeoutMs; // none: wait as long as the program runs
    // "NAME=value" settings laid over the caller's environment (the rest is inherited).
    QStringList environment;
    // The most output kept: its first and its last half. A program that prints without end
    // cannot fill the memory, and an answer at either end of a long output is still found.
    qsizetype outputLimit = DefaultOutputLimit;

    static constexpr qsizetype DefaultOutputLimit = 4 * 1024 * 1024;
};

struct ProcessResult {
    bool started = false;
    bool crashed = false;  // ended by a signal instead of exiting
    bool timedOut = false; // killed after the time limit
    int exitCode = -1;     // meaningful when it started, did not crash and did not time out
    // Standard output and standard error together, in the order they were written, byte for
    // byte (not decoded, zero bytes included).
    // Past the limit, the bytes in the middle are left out and a line saying how many stands
    // in their place.
    QByteArray output;
    qint64 omittedBytes = 0;
    QString errorText;     // why it did not start, crashed or was stopped; empty otherwise

    bool exitedNormally() const { return started && !crashed && !timedOut; }
};

// The settings to lay over a child's environment so that it decodes its arguments as UTF-8 (Qt
// hands them over in UTF-8): LC_ALL=C.UTF-8 when the effective locale (LC_ALL, else LC_CTYPE,
// else LANG) is not a UTF-8 one, nothing otherwise. environment: "NAME=value" entries; the
// process's own environment when omitted.
QStringList utf8LocaleSettings();
QStringList utf8LocaleSettings(const QStringList &environment);

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Blocks until the program has ended (or the time limit has passed). The program gets no
    // standard input, so it can neither wait for typing nor read the caller's own input. It
    // runs in a process group of its own, so Ctrl+C in the caller's terminal does not stop it
    // half-way (the caller decides), and it is killed when the caller dies, so it never goes
    // on as an orphan.
    virtual ProcessResult run(const ProcessRequest &request) const;
};

} // namespace corvelle::platform
