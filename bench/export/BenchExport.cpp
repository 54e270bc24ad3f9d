// corvelle-bench-export: exports N exams whose signed 200 KB PDFs are archived, and prints per
// exam Corvelle's own time (everything but the sender: database, texts, PDF copy, message,
// files, judgement, records) and the sender's, and the process's memory over the run. With the
// real sender it also prints the floor: a jar with an empty main, started the same way right
// after every sender, so the sender's cost over a bare JVM start shows on the same machine and
// under the same load.
#include "BenchSetup.h"
#include "TimingRunner.h"

#include "settings/Registro.h"
#include "db/DataModule.h"
#include "export/ExportPorts.h"
#include "export/ExportRun.h"
#include "export/GeradorLaudo.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>

using namespace corvelle;

namespace {

// Mean of the export's own time per exam must stay under this many milliseconds; a mean at or
// above it prints MISSED and makes the exit code 1.
constexpr double kTargetOwnMs = 10.0;
// The sender may cost at most this many times a bare JVM start.
constexpr double kTargetSenderOverFloor = 2.0;

// Processor time of this process (every thread, the database engine's included; not the
// sender's), in milliseconds.
double processorMs()
{
    // User and system time are summed, each turned from seconds plus microseconds into
    // milliseconds; callers take the difference of two readings, so only the span between them
    // counts.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Figures {
    double mean = 0, median = 0, p95 = 0, max = 0;
};

// Takes the list by value so it sorts its own copy. The median is the upper middle element, and
// the 95th percentile is the element at index size × 0.95 rounded down, clamped to the last. With
// 1000 values these are indexes 500 and 950; with one value every figure is that value. An empty
// list gives all zeros.
Figures figures(std::vector<double> ms)
{
    Figures f;
    if (ms.empty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    f.median = ms[ms.size() / 2];
    f.p95 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
    f.max = ms.back();
    return f;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-26s mean %7.2f ms  median %7.2f ms  p95 %7.2f ms  max %7.2f ms\n", what, f.mean, f.median, f.p95,
                f.max);
}

// Walks the arguments after the program name. A flag that needs a value takes the next argument
// only when one exists; otherwise it falls through as unknown. An unknown flag, or a number toInt
// cannot read, sets *ok false and stops the walk.
bench::BenchOptions parse(const QStringList &args, bool *ok)
{
    bench::BenchOptions o;
    *ok = true;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--exams" && i + 1 < args.size())
            o.exams = args[++i].toInt(ok);
        else if (args[i] == u"--pdf-kb" && i + 1 < args.size())
            o.pdfKb = args[++i].toInt(ok);
        else if (args[i] == u"--real")
            o.realSender = true;
        else if (args[i] == u"--sender-jar" && i + 1 < args.size())
            o.senderJar = args[++i];
        else if (args[i] == u"--per-exam")
            o.perExam = true;
        else
            *ok = false;
        if (!*ok)
            break;
    }
    return o;
}

} // namespace

int main(int argc, char *argv[])
{
    // Uses the offscreen platform unless one was chosen, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    bool ok = false;
    const bench::BenchOptions options = parse(application.arguments(), &ok);
    // A bad option or fewer than one exam exits with 2, kept apart from the 1 used for missed
    // targets.
    if (!ok || options.exams < 1) {
        std::fprintf(stderr, "usage: corvelle-bench-export [--exams N] [--pdf-kb K] [--real [--sender-jar JAR]] "
                             "[--per-exam]\n");
        return 2;
    }

    std::printf("preparing %d exams with archived PDFs of %d KiB (%s sender)...\n", options.exams, options.pdfKb,
                options.realSender ? "unimed-1.0.jar + stand-in service" : "instant stand-in");
    if (options.realSender)
        std::printf("sender: %s\nfloor: java -jar %s\n",
                    qPrintable(options.senderJar.isEmpty() ? QStringLiteral("the built unimed-1.0.jar")
                                                           : options.senderJar),
                    CORVELLE_TRIVIAL_JAR);
    // Flushes before setup, which can take long (PDFs, rows, possibly a Java service), so the
    // header shows at once.
    std::fflush(stdout);
    bench::BenchLab lab(options);
    if (!lab.setUp()) {
        std::fprintf(stderr, "setup failed: %s\n", qPrintable(lab.error()));
        return 2;
    }

    const bench::Memory before = bench::memoryNow();
    QElapsedTimer clock;
    int exitCode = 0;
    {
        // Every message box gets Yes, so the export runs without anyone answering.
        platform::RecordingMessageService boxes;
        boxes.setDefaultAnswer(platform::MessageButton::Yes);
        platform::SystemClock systemClock;
        db::TdmCorvelle dm(boxes, lab.programFolder());
        dm.DataModuleCreate();
        settings::TRegistro registro(dm, boxes, lab.registryPath(), systemClock);
        exporting::ExportInputValues inputs;
        // Chosen in no particular order, as an operator's picks may be.
        inputs.examList = lab.exams();
        // The fixed seed gives the same shuffled order on every run, so runs can be compared.
        std::shuffle(inputs.examList.begin(), inputs.examList.end(), std::mt19937(7));
        inputs.urlText = lab.url();
        inputs.userText = QStringLiteral("laboratorio");
        inputs.passwordText = QStringLiteral("senha-de-teste");
        exporting::MemoryExportOutputs outputs;
        exporting::SemGeradorLaudo generator;
        bench::TimingRunner runner(clock);
        // Only the real sender gets a floor. Without floor arguments, each call's resume time
        // equals its end time and its floor time stays 0.
        if (options.realSender)
            runner.setFloorArguments({QStringLiteral("-jar"), QStringLiteral(CORVELLE_TRIVIAL_JAR)});

        // The processor reading and the stopwatch start right before the export, so setup and
        // opening the database stay out of both.
        const double processorBefore = processorMs();
        clock.start();
        // The whole export runs synchronously inside bbExportarClick. Every sender it launches
        // goes through runner.run, which records one call per launch against this same clock.
        const exporting::ExportReport report =
            exporting::ExportRun({dm, [&registro] { return &registro; }, boxes, systemClock, runner, generator,
                                  lab.programFolder()},
                                 inputs, outputs)
                .bbExportarClick();
        const qint64 totalNs = clock.nsecsElapsed();
        // Divided by the exams chosen, not by the senders launched.
        const double processorPerExam = (processorMs() - processorBefore) / double(options.exams);

        const auto &calls = runner.calls();
        std::vector<double> own, sender, floor, ratio, senderCpu, floorCpu, cpuRatio;
        qint64 previousResume = 0;
        bool floorFailed = false;
        // Own time of call i runs from the previous call's resume (0, the clock start, for the
        // first) to this call's start. Example: a sender runs from 5 ms to 40 ms, its floor ends
        // at 90 ms and the next sender starts at 96 ms; the second exam then gets 6 ms of its own.
        for (size_t i = 0; i < calls.size(); ++i) {
            sender.push_back(double(calls[i].endNs - calls[i].startNs) / 1e6);
            // Everything between two senders (past the floor run) is the next exam's own work
            // (and the previous exam's record); what follows the last sender is the last exam's.
            qint64 ownNs = calls[i].startNs - previousResume;
            // Only the last call also gets the time from its resume to the end of the run.
            if (i + 1 == calls.size())
                ownNs += totalNs - calls[i].resumeNs;
            own.push_back(double(ownNs) / 1e6);
            previousResume = calls[i].resumeNs;
            if (options.realSender) {
                floor.push_back(double(calls[i].floorNs) / 1e6);
                ratio.push_back(sender.back() / floor.back());
                senderCpu.push_back(calls[i].cpuMs);
                floorCpu.push_back(calls[i].floorCpuMs);
                // A floor with no measured processor time gives a ratio of 0 instead of a division
                // by zero.
                cpuRatio.push_back(floorCpu.back() > 0 ? senderCpu.back() / floorCpu.back() : 0.0);
                // One failed floor run anywhere marks the whole floor as failed.
                floorFailed = floorFailed || !calls[i].floorRan;
            }
        }
        // Per-exam lines are separated by semicolons. The name printed for call i is the i-th
        // accepted exam.
        if (options.perExam) {
            if (options.realSender) {
                std::printf("exam;corvelle_ms;sender_ms;floor_ms;sender_over_floor;sender_cpu_ms;floor_cpu_ms\n");
                for (size_t i = 0; i < calls.size(); ++i)
                    std::printf("%s;%.3f;%.3f;%.3f;%.2f;%.1f;%.1f\n", qPrintable(report.accepted.value(qsizetype(i))),
                                own[i], sender[i], floor[i], ratio[i], senderCpu[i], floorCpu[i]);
            } else {
                std::printf("exam;corvelle_ms;sender_ms\n");
                for (size_t i = 0; i < calls.size(); ++i)
                    std::printf("%s;%.3f;%.3f\n", qPrintable(report.accepted.value(qsizetype(i))), own[i], sender[i]);
            }
        }

        const bench::Memory after = bench::memoryNow();
        const Figures ownFigures = figures(own);
        std::printf("\nexams chosen %d, accepted %lld, refused %lld, not sent %lld, run %s\n", options.exams,
                    qint64(report.accepted.size()), qint64(report.refused.size()), qint64(report.notSent.size()),
                    report.end == exporting::ExportEnd::Finished ? "finished" : "did NOT finish");
        std::printf("archived PDF %lld bytes; run %.2f s in all\n", lab.pdfBytes(), double(totalNs) / 1e9);
        print("Corvelle's own, per exam:", ownFigures);
        const Figures senderFigures = figures(sender);
        print("sender, per exam:", senderFigures);
        bool senderMissed = false;
        if (options.realSender) {
            const Figures floorFigures = figures(floor);
            const Figures ratioFigures = figures(ratio);
            print("floor (empty jar), per exam:", floorFigures);
            std::printf("%-26s mean %7.2f     median %7.2f     p95 %7.2f     max %7.2f\n", "sender / floor, per exam:",
                        ratioFigures.mean, ratioFigures.median, ratioFigures.p95, ratioFigures.max);
            print("sender processor time:", figures(senderCpu));
            print("floor processor time:", figures(floorCpu));
            const Figures cpuRatioFigures = figures(cpuRatio);
            std::printf("%-26s mean %7.2f     median %7.2f     p95 %7.2f     max %7.2f\n",
                        "processor sender / floor:", cpuRatioFigures.mean, cpuRatioFigures.median, cpuRatioFigures.p95,
                        cpuRatioFigures.max);
            // The target is judged on the median ratio, so a few slow launches do not miss it,
            // while any failed floor run does.
            senderMissed = floorFailed || ratioFigures.median > kTargetSenderOverFloor;
            std::printf("target: sender at most %.0f times the floor: %s (median %.2f)%s\n", kTargetSenderOverFloor,
                        senderMissed ? "MISSED" : "met", ratioFigures.median,
                        floorFailed ? "; the floor jar did NOT run cleanly" : "");
        }
        std::printf("Corvelle's processor time, per exam: %.2f ms (the rest of its own time is waiting: disk, "
                    "other processes)\n",
                    processorPerExam);
        // There is one sample per hundred sender launches, taken before calls 0, 100, 200 and so
        // on, so 1000 exams print ten values.
        std::printf("resident memory, KiB, before every 100th sender:");
        for (qint64 kb : runner.rssSamplesKb())
            std::printf(" %lld", kb);
        std::printf("\nresident memory: %lld KiB before the run, %lld KiB after, peak %lld KiB\n", before.rssKb,
                    after.rssKb, after.peakKb);
        // The first three fields of /proc/loadavg are the load averages; if the file cannot be
        // opened, the line is left out.
        QFile loadavg(QStringLiteral("/proc/loadavg"));
        if (loadavg.open(QIODevice::ReadOnly))
            std::printf("machine load (1, 5, 15 min) at the end: %s\n",
                        loadavg.readAll().split(' ').mid(0, 3).join(", ").constData());
        // When no sender ran, own time is empty and its mean of 0 meets this target; the
        // accepted-count check below then fails the run instead.
        std::printf("target: Corvelle's own time under %.0f ms per exam: %s (mean %.2f ms)\n", kTargetOwnMs,
                    ownFigures.mean < kTargetOwnMs ? "met" : "MISSED", ownFigures.mean);
        // Chosen in more batches than one statement takes, the exams still go in key order.
        QStringList sorted = report.accepted;
        std::sort(sorted.begin(), sorted.end());
        // Setup pads exam numbers to five digits, so string order is numeric order: BE/00009 sorts
        // before BE/00010.
        if (sorted != report.accepted)
            std::printf("the exams were NOT sent in ascending order\n");
        // Exits 1 when any chosen exam was not accepted, when the own-time mean is at or over
        // target, when the order is not ascending, or when the sender target was missed.
        if (report.accepted.size() != options.exams || ownFigures.mean >= kTargetOwnMs || sorted != report.accepted
            || senderMissed)
            exitCode = 1;
    }
    return exitCode;
}
