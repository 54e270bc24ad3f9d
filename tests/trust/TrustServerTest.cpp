// Faults that need the database through the loopback Firebird server: a connection cut from
// the server's side during a send, and two runs at once on one database. These cases run last:
// once the database has gone to the server, the embedded engine keeps away from its file.
#include "TrustTest.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

using namespace corvelle;
using namespace trust_test;

namespace {

QStringList sentIn(const CliRun &run)
{
    QStringList sent;
    for (const QString &line : run.out) {
        const qsizetype at = line.indexOf(QStringLiteral(" - Enviando Exame:"));
        if (at >= 0)
            sent << line.mid(at + 18);
    }
    return sent;
}

} // namespace

bool TrustTest::openThroughServer(QString *why)
{
    if (m_server)
        return true;
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), 3050);
    if (!probe.waitForConnected(2000)) {
        *why = QStringLiteral("No Firebird server on 127.0.0.1:3050 (scripts/firebird-server starts one)");
        return false;
    }
    probe.close();
    // The server runs as its own user: the file and the folders above it must be its to reach.
    m_fx.db.close();
    const QString path = m_fx.db.path();
    QFile::setPermissions(m_fx.db.folder(), QFile::permissions(m_fx.db.folder()) | QFile::ExeOther | QFile::ReadOther
                                                | QFile::WriteOther);
    if (QProcess::execute(QStringLiteral("chown"), {QStringLiteral("firebird:firebird"), path}) != 0) {
        *why = QStringLiteral("cannot give the database file to the server's user");
        m_fx.db.reopen();
        return false;
    }
    try {
        m_server.emplace(db::Connection::open(QStringLiteral("localhost:") + path));
    } catch (const std::exception &e) {
        *why = QStringLiteral("the server cannot open the database: ") + QString::fromUtf8(e.what());
        m_fx.db.reopen();
        return false;
    }
    platform::IniFile(m_fx.programFolder() + QStringLiteral("TALVORA.INI"))
        .writeString(QStringLiteral("GERAL"), QStringLiteral("CaminhoBanco"), QStringLiteral("localhost:") + path);
    return true;
}

void TrustTest::connectionKilledDuringASend()
{
    QString why;
    if (!openThroughServer(&why))
        QSKIP(qPrintable(why));
    QVERIFY2(useDelayedService(2000), qPrintable(m_delayed->error()));
    const QStringList exams = addExams(QStringLiteral("CK"), 2);

    std::unique_ptr<QProcess> process = start(exams);
    QVERIFY(waitUntilReceived(exams.first()));
    {
        // The server ends the program's attachment while the sender waits for the answer.
        db::Transaction tx(*m_server);
        const qint64 killed = db::execute(tx, QStringLiteral("delete from MON$ATTACHMENTS where MON$REMOTE_PID = :PID"),
                                          {{QStringLiteral("PID"), qint64(process->processId())}});
        tx.commit();
        QVERIFY(killed >= 1);
    }
    const CliRun run = finish(*process);

    QCOMPARE(run.exitCode, 3);
    QCOMPARE(received(exams.at(0)), 1);
    QCOMPARE(received(exams.at(1)), 0);
    QCOMPARE(records(exams.at(0)), 0);
    // Every line about it names it, none the next exam.
    QVERIFY2(run.err.join(u'\n').contains(QStringLiteral("Exame ") + exams.at(0)
                                          + QStringLiteral(" aceito pelo serviço, mas não registrado como exportado: ")),
             qPrintable(run.err.join(u'\n')));
    QVERIFY(!run.err.join(u'\n').contains(exams.at(1)));

    resetUrl();
    const CliRun next = exportar({exams.at(1)});
    QVERIFY2(next.exitCode == 0, qPrintable((next.out + next.err).join(u'\n')));
    verifyInvariant(exams, {exams.at(0), exams.at(1)});
}

void TrustTest::twoRunsAtOnceSendEachExamOnce()
{
    QString why;
    if (!openThroughServer(&why))
        QSKIP(qPrintable(why));
    QVERIFY2(useDelayedService(200), qPrintable(m_delayed->error()));
    const QStringList exams = addExams(QStringLiteral("CC"), 20);

    std::unique_ptr<QProcess> first = start(exams);
    std::unique_ptr<QProcess> second = start(exams);
    const CliRun a = finish(*first);
    const CliRun b = finish(*second);

    QVERIFY2(a.exitCode == 0 || a.exitCode == 1, qPrintable(a.err.join(u'\n')));
    QVERIFY2(b.exitCode == 0 || b.exitCode == 1, qPrintable(b.err.join(u'\n')));
    QStringList sent = sentIn(a) + sentIn(b);
    sent.sort();
    QCOMPARE(sent, exams);
    verifyInvariant(exams, QSet<QString>(exams.begin(), exams.end()));
}
