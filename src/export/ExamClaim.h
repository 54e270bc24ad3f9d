#pragma once
// One exam held by this run while it is sent and recorded, so that two runs at once on the
// same database (two workstations, or the window and a scheduled job) never both send it.
//
// The hold is Firebird's own row lock: the exam's requisition row (REQUISICOES, one per exam,
// which every exported exam has) selected "with lock" in a no-wait transaction of its own, kept
// until the exam's record is committed in that same transaction. Not the EXAMES row: rendering
// the laudo stores the exam's web password there while the exam is held. Another run asking for the row meanwhile is refused at once and skips the exam;
// one asking after the commit finds the new send record. No lock server of our own, and a
// program that dies lets go of the lock with its connection.
#include "db/Transaction.h"

#include <QString>

namespace corvelle::db { class Connection; }
namespace corvelle::platform { class Clock; }

namespace corvelle::exporting {

// The values the export gives its record: type "S", tool "CORVELLE UNIMED", recipient type
// "EXPORTADO UNIMED", no recipient; user "INTERNO".
inline constexpr char16_t ExportRecordType[] = u"S";
inline constexpr char16_t ExportRecordTool[] = u"CORVELLE UNIMED";
inline constexpr char16_t ExportRecordRecipientType[] = u"EXPORTADO UNIMED";

// Corvelle's send records of exam n, as the search counts them (type "S", tool
// "CORVELLE UNIMED"). Throws db::Error.
int sentRecordCount(db::Transaction &transaction, const QString &n);

class ExamClaim {
public:
    // Starts the claim's transaction on connection. Throws db::Error.
    explicit ExamClaim(db::Connection &connection);

    // Locks exam n's requisition row. False when another transaction holds it (another run is sending
    // it); other database errors are thrown.
    bool take(const QString &n);

    // sentRecordCount as the database stands now, committed work of other runs included.
    int sentRecords(const QString &n);

    // Inserts the exam's export record (the clock's time, to the second) in the claim's
    // transaction and commits it, which also lets go of the row. Throws db::Error; nothing is
    // recorded then.
    void recordAndRelease(const platform::Clock &clock, const QString &n);

    // Lets go of the row without recording anything.
    void release();

private:
    db::Transaction m_tx;
};

} // namespace corvelle::exporting
