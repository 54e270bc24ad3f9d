#pragma once
// What the run tells the disk before and after each send, so that an exam the service accepted
// is never forgotten: not when its record cannot be written (a full database, a lost
// connection), not when the program is killed or the power goes in between.
//
// One small text file in the program folder, "Corvelle_ENVIOS_PENDENTES.txt", only ever
// appended to, each line on the disk before the step it announces: "ENVIANDO" before the sender
// starts, "ACEITO" before the record is attempted, "REGISTRADO" once the record committed,
// "NAO_ACEITO" when the service refused or never answered. A run first settles what an earlier
// one left (ExportRun); the file is removed once nothing in it is pending.
//
// Several runs may share the program folder (the window and a scheduled job): every append
// and the clean-up hold an exclusive lock on the file, and an append that finds the file
// replaced under it starts again on the new one.
#include <QDateTime>
#include <QString>
#include <vector>

namespace corvelle::exporting {

inline constexpr char16_t SendJournalName[] = u"Corvelle_ENVIOS_PENDENTES.txt";

class SendJournal {
public:
    enum class Step { Sending, Accepted, NotAccepted, Recorded };

    // What an exam's last line says, for the exams that are not settled.
    struct Pending {
        QString exam;
        Step step = Step::Sending; // Sending: in flight, answer unknown; Accepted: not recorded
        QDateTime at;              // when the line was written, local time
        int recordsBefore = 0;     // the exam's send records before this send
    };

    explicit SendJournal(const QString &programFolder);

    QString path() const { return m_path; }

    // Appends one line and waits until it is on the disk. Throws Error (Portuguese, naming the
    // file) when it cannot.
    void write(Step step, const QString &exam, const QDateTime &at, int recordsBefore = 0) const;

    // The exams whose last line is "ENVIANDO" or "ACEITO", in the order they were first
    // pending. A missing file has none. Throws Error when the file exists but cannot be read.
    std::vector<Pending> pending() const;

    // Drops the settled lines: the file is removed when nothing is pending. Throws Error.
    void compact() const;

private:
    QString m_path;
};

} // namespace corvelle::exporting
