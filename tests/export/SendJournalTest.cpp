// The send journal alone: what it says is pending after each kind of line, a line cut short by a
// crash, the clean-up, and the file kept to its owner.
#include "export/SendJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using corvelle::exporting::SendJournal;
using Step = SendJournal::Step;

namespace {

// One fixed moment for every line, so the time stored in a pending entry can be compared exactly.
const QDateTime kAt(QDate(2026, 3, 5), QTime(14, 7, 9));

// Turns each pending entry into "exam step", where any step other than Sending shows as "aceito",
// so whole lists compare in one QCOMPARE.
QStringList pendingExams(const SendJournal &journal)
{
    QStringList exams;
    for (const SendJournal::Pending &p : journal.pending())
        exams << p.exam + (p.step == Step::Sending ? QStringLiteral(" enviando") : QStringLiteral(" aceito"));
    return exams;
}

} // namespace

class SendJournalTest : public QObject {
    Q_OBJECT
private slots:
    // Only the last line of each exam decides: AP/1 ends Accepted and stays pending with its
    // records count, AP/3 ends NotAccepted and drops out, and an exam name holding a tab and a
    // space survives the line format.
    void lastLineOfEachExamCounts()
    {
        QTemporaryDir dir;
        SendJournal journal(dir.path());
        QCOMPARE(journal.pending().size(), size_t(0));
        journal.write(Step::Sending, QStringLiteral("AP/1"), kAt, 2);
        journal.write(Step::Sending, QStringLiteral("AP\t2 com espaço"), kAt);
        journal.write(Step::Sending, QStringLiteral("AP/3"), kAt);
        journal.write(Step::Accepted, QStringLiteral("AP/1"), kAt, 2);
        journal.write(Step::NotAccepted, QStringLiteral("AP/3"), kAt);
        QCOMPARE(pendingExams(journal), QStringList({QStringLiteral("AP/1 aceito"), QStringLiteral("AP\t2 com espaço enviando")}));
        // AP/1 comes first although its last line was written after AP 2's, so the order of
        // pending entries is not the order of their last lines.
        const SendJournal::Pending first = journal.pending().front();
        QCOMPARE(first.at, kAt);
        QCOMPARE(first.recordsBefore, 2);

        // Recorded ends an exam's pending state.
        journal.write(Step::Recorded, QStringLiteral("AP/1"), kAt, 2);
        QCOMPARE(pendingExams(journal), QStringList{QStringLiteral("AP\t2 com espaço enviando")});
        // Sent again later: pending again.
        journal.write(Step::Sending, QStringLiteral("AP/1"), kAt, 3);
        // Sending AP/1 again makes it pending once more, now after AP 2, with the newer records
        // count.
        QCOMPARE(journal.pending().back().recordsBefore, 3);
    }

    // A crash can leave a last line without its newline; that fragment is ignored while the
    // complete line before it still counts.
    void lineCutShortIsIgnored()
    {
        QTemporaryDir dir;
        SendJournal journal(dir.path());
        journal.write(Step::Accepted, QStringLiteral("AP/1"), kAt);
        QFile file(journal.path());
        QVERIFY(file.open(QIODevice::Append));
        file.write("2026-03-05T14:07:09\tREGIST");
        file.close();
        QCOMPARE(pendingExams(journal), QStringList{QStringLiteral("AP/1 aceito")});
    }

    // compact rewrites the file with one line per pending exam: of the four lines only AP/1's
    // Accepted is left, and AP/2, which ended NotAccepted, is gone.
    void compactKeepsOnlyWhatIsPending()
    {
        QTemporaryDir dir;
        SendJournal journal(dir.path());
        journal.write(Step::Sending, QStringLiteral("AP/1"), kAt);
        journal.write(Step::Accepted, QStringLiteral("AP/1"), kAt);
        journal.write(Step::Sending, QStringLiteral("AP/2"), kAt);
        journal.write(Step::NotAccepted, QStringLiteral("AP/2"), kAt);
        journal.compact();
        QFile file(journal.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count('\n'), 1);
        QCOMPARE(pendingExams(journal), QStringList{QStringLiteral("AP/1 aceito")});
        // Readable by its owner only: it names exams of patients.
        QCOMPARE(QFile::permissions(journal.path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        // Once nothing is pending, compact deletes the file, and a second compact with no file
        // neither fails nor recreates it.
        journal.write(Step::Recorded, QStringLiteral("AP/1"), kAt);
        journal.compact();
        QVERIFY(!QFile::exists(journal.path()));
        journal.compact(); // nothing there: nothing to do
    }

    // Building the journal on a folder that does not exist does not fail; the first write does,
    // with a std::exception whose UTF-8 message begins with the Portuguese text below.
    void cannotWriteIsSaid()
    {
        QTemporaryDir dir;
        SendJournal journal(dir.filePath(QStringLiteral("nao-existe")));
        try {
            journal.write(Step::Sending, QStringLiteral("AP/1"), kAt);
            QFAIL("written into a folder that does not exist");
        } catch (const std::exception &e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível abrir o registro de envios ")),
                     e.what());
        }
    }
};

QTEST_GUILESS_MAIN(SendJournalTest)
#include "SendJournalTest.moc"
