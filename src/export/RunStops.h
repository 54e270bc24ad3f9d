#pragma once
// The ways the run ends early besides an error, raised from inside one exam's steps and caught
// where the run ends.
#include <QString>

namespace corvelle::exporting {

// The reply file could not be written after the sender ran: the run ends at once.
struct SenderStepFailed {
    QString error;
    QString output;
};

// The service accepted the exam and its record could not be written: nothing more is sent
// until it is recorded (the send journal keeps it for the next run).
struct UnrecordedExam {
    QString exam;
    QString reason;
};

// Asked to stop (a termination signal) before nextExam was taken.
struct StopRequested {
    QString nextExam;
};

} // namespace corvelle::exporting
