#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace corvelle::platform;
using namespace Qt::Literals::StringLiterals;

namespace {

ProcessResult shell(const QString &script, const QString &folder = {}, std::optional<int> timeoutMs = {})
{
    return ProcessRunner().run({u"sh"_s, {u"-c"_s, script}, folder, timeoutMs, {}});
}

} // namespace

class TstProcessRunner : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void outputAndErrorArriveInTheOrderWritten()
    {
        const ProcessResult r = shell(u"printf 'out 1\\n'; printf 'err 1\\n' >&2; printf 'out 2\\n';"
                                      " printf 'err 2\\n' >&2; printf '<ns0:mensagem_erro>x</ns0:mensagem_erro>'"_s);
        QVERIFY(r.started);
        QVERIFY(r.exitedNormally());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.output, QByteArray("out 1\nerr 1\nout 2\nerr 2\n<ns0:mensagem_erro>x</ns0:mensagem_erro>"));
        QCOMPARE(r.errorText, QString());
    }

    void outputLargerThanThePipeArrivesWhole()
    {
        // Zero bytes included: the sender's output is kept byte for byte.
        const ProcessResult r = shell(u"head -c 300000 /dev/zero; printf fim; head -c 70000 /dev/zero >&2"_s);
        QVERIFY(r.exitedNormally());
        QCOMPARE(r.output.size(), 370003);
        QCOMPARE(r.output.mid(300000, 3), QByteArray("fim"));
        QCOMPARE(r.output.count('\0'), 370000);
    }

    // A program that prints without end keeps only the limit in memory: its start, its end and
    // a line saying what was left out; an answer at the very end is still there to be judged.
    void outputPastTheLimitKeepsHeadAndTail()
    {
        ProcessRequest request{u"sh"_s, {u"-c"_s, u"printf inicio; head -c 50000000 /dev/zero;"
                                                   " printf '<ns0:mensagem_erro>fim</ns0:mensagem_erro>'"_s},
                               {}, {}, {}};
        request.outputLimit = 1024 * 1024;
        const ProcessResult r = ProcessRunner().run(request);
        QVERIFY(r.exitedNormally());
        QVERIFY(r.output.startsWith("inicio"));
        QVERIFY(r.output.endsWith("<ns0:mensagem_erro>fim</ns0:mensagem_erro>"));
        QVERIFY2(r.output.size() < 1024 * 1024 + 100, QByteArray::number(r.output.size()).constData());
        QCOMPARE(r.omittedBytes, qint64(50000000 + 6 + 42 - 1024 * 1024));
        QVERIFY(r.output.contains("[... " + QByteArray::number(r.omittedBytes) + " bytes omitidos ...]"));
    }

    // Ctrl+C in the terminal reaches the whole foreground group; the started program is in a
    // group of its own, so only the caller decides when it stops.
    void programRunsInItsOwnProcessGroup()
    {
        const ProcessResult r = shell(u"cut -d' ' -f5 /proc/$$/stat"_s);
        QVERIFY(r.exitedNormally());
        const qint64 group = r.output.trimmed().toLongLong();
        QVERIFY(group > 0);
        QVERIFY(group != qint64(::getpgrp()));
    }

    void exitStatus_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("success") << u"exit 0"_s << false << 0;
        QTest::newRow("failure") << u"echo falhou >&2; exit 3"_s << false << 3;
        QTest::newRow("killed by a signal") << u"kill -KILL $$"_s << true << -1;
    }

    void exitStatus()
    {
        QFETCH(QString, script);
        QFETCH(bool, crashed);
        QFETCH(int, exitCode);
        const ProcessResult r = shell(script);
        QVERIFY(r.started);
        QCOMPARE(r.crashed, crashed);
        QCOMPARE(r.exitedNormally(), !crashed);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.errorText.isEmpty(), !crashed);
    }

    void cannotStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not on the search path") << u"corvelle-no-such-sender"_s << QString()
                                                << u"programa não encontrado no caminho de busca"_s;
        QTest::newRow("path to nothing") << u"./nao-existe/java"_s << QString() << u"arquivo executável não encontrado"_s;
        QTest::newRow("file not executable") << u"<dir>/sender.jar"_s << QString()
                                             << u"arquivo executável não encontrado"_s;
        QTest::newRow("working folder missing") << u"sh"_s << u"<dir>/nao-existe"_s
                                                << u"a pasta de trabalho \"<dir>/nao-existe\" não existe"_s;
    }

    void cannotStart()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QFile jar(m_dir->filePath(u"sender.jar"_s));
        QVERIFY(jar.open(QIODevice::WriteOnly));
        jar.close();
        program.replace(u"<dir>"_s, m_dir->path());
        folder.replace(u"<dir>"_s, m_dir->path());
        reason.replace(u"<dir>"_s, m_dir->path());

        const ProcessResult r = ProcessRunner().run({program, {u"-c"_s, u"true"_s}, folder, {}, {}});
        QVERIFY(!r.started);
        QVERIFY(!r.exitedNormally());
        QCOMPARE(r.output, QByteArray());
        QCOMPARE(r.errorText, u"Não foi possível iniciar \""_s + program + u"\": "_s + reason);
    }

    // Each value reaches the program as one argument, and nothing in it is ever run.
    void argumentArrivesWhole_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("blank") << u"senha com espaço"_s;
        QTest::newRow("double quotes") << u"a\"b\" \"c"_s;
        QTest::newRow("single quote") << u"D'Ávila"_s;
        QTest::newRow("ampersand") << u"x & touch pwned"_s;
        QTest::newRow("semicolon") << u"x; touch pwned"_s;
        QTest::newRow("dollar") << u"$HOME $(touch pwned) ${PATH}"_s;
        QTest::newRow("backquote") << u"`touch pwned`"_s;
        QTest::newRow("pipe and redirection") << u"x | touch pwned > y < z"_s;
        QTest::newRow("glob") << u"*"_s;
        QTest::newRow("backslash and percent") << u"C:\\Temp\\%PATH%"_s;
        QTest::newRow("line break") << u"a\nb"_s;
        QTest::newRow("empty") << QString();
    }

    void argumentArrivesWhole()
    {
        QFETCH(QString, argument);
        const ProcessResult direct = ProcessRunner().run({u"printf"_s, {u"%s"_s, argument}, m_dir->path(), {}, {}});
        QVERIFY(direct.exitedNormally());
        QCOMPARE(QString::fromUtf8(direct.output), argument);

        // A shell given the value as a positional parameter sees exactly one, unchanged.
        const ProcessResult viaShell = ProcessRunner().run(
            {u"sh"_s, {u"-c"_s, u"printf '%s|' \"$#\" \"$1\""_s, u"_"_s, argument}, m_dir->path(), {}, {}});
        QCOMPARE(QString::fromUtf8(viaShell.output), u"1|"_s + argument + u'|');
        QVERIFY(!QFileInfo::exists(m_dir->filePath(u"pwned"_s)));
    }

    void runsInTheWorkingFolder()
    {
        const ProcessResult r = shell(u"pwd -P"_s, m_dir->path());
        QCOMPARE(r.output, QFileInfo(m_dir->path()).canonicalFilePath().toUtf8() + '\n');
    }

    // A relative path names a file from where the caller stands, whatever folder the program
    // is then started in: the file that was checked is the file that runs.
    void relativePathIsTheCallersFile()
    {
        QVERIFY(QDir().mkpath(m_dir->filePath(u"bin"_s)));
        QVERIFY(QDir().mkpath(m_dir->filePath(u"trabalho"_s)));
        QFile tool(m_dir->filePath(u"bin/ferramenta"_s));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\nprintf ferramenta\n");
        tool.close();
        QVERIFY(tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner));

        const QString caller = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        const ProcessResult r = ProcessRunner().run({u"bin/ferramenta"_s, {}, m_dir->filePath(u"trabalho"_s), {}, {}});
        QVERIFY(QDir::setCurrent(caller));
        QVERIFY2(r.started, qPrintable(r.errorText));
        QVERIFY(r.exitedNormally());
        QCOMPARE(r.output, QByteArray("ferramenta"));
    }

    void getsNoStandardInput()
    {
        // Guarded by a limit only so that a regression fails instead of hanging the suite.
        const ProcessResult r = ProcessRunner().run({u"cat"_s, {}, {}, 120000, {}});
        QVERIFY(!r.timedOut);
        QVERIFY(r.exitedNormally());
        QCOMPARE(r.output, QByteArray());
    }

    void timeLimitStopsTheProgram()
    {
        const ProcessResult r = shell(u"exec sleep 600"_s, {}, 500);
        QVERIFY(r.started);
        QVERIFY(r.timedOut);
        QVERIFY(!r.exitedNormally());
        QCOMPARE(r.errorText, u"\"sh\" não terminou em 500 ms e foi interrompido"_s);
    }

    // A file opened the way the embedded database engine opens its database (inheritable) stays
    // with this process: the started program neither holds it nor keeps its locks.
    void childInheritsNoOpenFile()
    {
        const QByteArray name = QFile::encodeName(m_dir->filePath(u"talvora-aberto.fdb"_s));
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        const auto closeIt = qScopeGuard([fd] { ::close(fd); });

        const ProcessResult r = shell(u"ls -l /proc/$$/fd"_s);
        QVERIFY(r.exitedNormally());
        // The listing itself worked: the program's standard input is there.
        QVERIFY2(r.output.contains("/dev/null"), r.output.constData());
        QVERIFY2(!r.output.contains("talvora-aberto.fdb"), r.output.constData());
        // Still open and usable here.
        QCOMPARE(::write(fd, "x", 1), ssize_t(1));
    }

private:
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TstProcessRunner)
#include "tst_processrunner.moc"
