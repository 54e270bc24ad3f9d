#pragma once
// What the report form remembers while it prints a slide batch report: the exams counted in
// the current batch and the last exam number counted, plus what our own handlers need to
// judge a row against the one before and to add up the capsules.
#include <QString>
#include <QVariant>

namespace corvelle::reports {

struct BatchReportState {
    int examCount = 0;         // exams counted in the current batch
    QString lastCountedExam;   // the last exam number counted

    int pass = 0;              // the layout pass these values belong to
    bool havePreviousRow = false;
    QString previousExam;
    QVariant previousPiece;
    bool haveBatch = false;
    QVariant previousBatchName, previousBatchDate;
    qint64 capsules = 0;       // capsules of the current batch

    // A new pass starts over: the first pass's counts must not carry into the second's (nor a
    // print's into the next, which the report's before-print takes care of).
    void startPass(int layoutPass)
    {
        if (layoutPass == pass)
            return;
        *this = BatchReportState{};
        pass = layoutPass;
    }
};

} // namespace corvelle::reports
