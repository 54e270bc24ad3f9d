#include "platform/ProcessRunner.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace corvelle::platform {
namespace {

QString resolveProgram(const QString &program)
{
    // Made absolute here: the started program would otherwise be looked for from the working
    // folder, not from where the check found it.
    if (program.contains(u'/')) {
        const QFileInfo file(program);
        return file.isExecutable() && !file.isDir() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// Every descriptor this process holds past the standard three is marked close-on-exec, so the
// started program does not inherit them. The embedded database engine keeps the database
// files open, with their locks: a sender that inherited them would hold the database after the
// program had closed it, and Qt 6.4's QProcess offers no way to close them in the child. Safe
// for the process itself (the flag only matters at exec) and done before QProcess makes its own
// pipes, which it hands to the child deliberately.
void closeInheritedDescriptorsOnExec()
{
    DIR *folder = opendir("/proc/self/fd");
    if (!folder)
        return;
    const int own = dirfd(folder);
    while (const dirent *entry = readdir(folder)) {
        char *end = nullptr;
        errno = 0;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (errno != 0 || end == entry->d_name || *end != '\0' || fd < 3 || fd == own)
            continue;
        const int flags = fcntl(int(fd), F_GETFD);
        if (flags != -1 && !(flags & FD_CLOEXEC))
            fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    closedir(folder);
}

// The first half of the limit as it came, the last half as a window that moves on.
class BoundedOutput {
public:
    explicit BoundedOutput(qsizetype limit) : m_half(std::max<qsizetype>(1, limit / 2)) {}

    void append(const QByteArray &bytes)
    {
        qsizetype from = 0;
        if (m_head.size() < m_half) {
            from = std::min(bytes.size(), m_half - m_head.size());
            m_head.append(bytes.left(from));
        }
        if (from == bytes.size())
            return;
        m_tail.append(bytes.mid(from));
        // Trimmed only now and then, so the window costs no more than copying what arrives.
        if (m_tail.size() > 2 * m_half) {
            m_omitted += m_tail.size() - m_half;
            m_tail.remove(0, m_tail.size() - m_half);
        }
    }

    qint64 omitted() const { return m_omitted + std::max<qsizetype>(0, m_tail.size() - m_half); }

    QByteArray take()
    {
        const qint64 left = omitted();
        if (left == 0)
            return m_head + m_tail;
        return m_head + "\n[... " + QByteArray::number(left) + " bytes omitidos ...]\n" + m_tail.right(m_half);
    }

private:
    qsizetype m_half;
    QByteArray m_head;
    QByteArray m_tail;
    qint64 m_omitted = 0;
};

QString environmentValue(const QStringList &environment, QStringView name)
{
    const QString prefix = name.toString() + u'=';
    for (const QString &setting : environment)
        if (setting.startsWith(prefix))
            return setting.mid(prefix.size());
    return {};
}

bool isUtf8Locale(const QString &locale)
{
    const QString codeset = locale.section(u'.', 1).section(u'@', 0, 0).toLower();
    return codeset == u"utf-8" || codeset == u"utf8";
}

} // namespace

ProcessResult ProcessRunner::run(const ProcessRequest &request) const
{
    ProcessResult result;
    const QString cannotStart = u"Não foi possível iniciar \"%1\": "_s.arg(request.program);

    const QString executable = resolveProgram(request.program);
    if (executable.isEmpty()) {
        result.errorText = cannotStart
            + (request.program.contains(u'/') ? u"arquivo executável não encontrado"_s
                                              : u"programa não encontrado no caminho de busca"_s);
        return result;
    }
    if (!request.workingFolder.isEmpty() && !QFileInfo(request.workingFolder).isDir()) {
        result.errorText = cannotStart + u"a pasta de trabalho \"%1\" não existe"_s.arg(request.workingFolder);
        return result;
    }

    QProcess process;
    // One pipe for both streams keeps their relative order, as the sender wrote it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
    if (!request.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &setting : request.environment)
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        process.setProcessEnvironment(environment);
    }
    const pid_t caller = ::getpid();
    process.setChildProcessModifier([caller] {
        // Only async-signal-safe calls here, between fork and exec.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != caller) // the caller died before the line above took effect
            ::_exit(127);
    });
    closeInheritedDescriptorsOnExec();
    process.start(executable, request.arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        // Qt's own reason is English; it follows the operator's text for whoever reads the log.
        result.errorText = cannotStart + u"o sistema não o executou (%1)"_s.arg(process.errorString());
        return result;
    }
    result.started = true;

    // Drained as it comes, so a talkative program never blocks on a full pipe, and kept within
    // the limit, so one that never stops printing cannot take the memory.
    BoundedOutput output(request.outputLimit);
    const QDeadlineTimer deadline = request.timeoutMs ? QDeadlineTimer(*request.timeoutMs) : QDeadlineTimer::Forever;
    constexpr int kSliceMs = 1000;
    for (;;) {
        output.append(process.readAll());
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            ::kill(-pid_t(process.processId()), SIGKILL);
            process.kill();
            process.waitForFinished(-1);
            output.append(process.readAll());
            result.timedOut = true;
            result.errorText = u"\"%1\" não terminou em %2 ms e foi interrompido"_s
                                   .arg(request.program).arg(*request.timeoutMs);
            break;
        }
        const qint64 remaining = deadline.remainingTime();
        const int slice = remaining < 0 ? kSliceMs : int(std::min<qint64>(remaining, kSliceMs));
        if (!process.waitForReadyRead(slice) && process.state() != QProcess::NotRunning)
            process.waitForFinished(slice); // output closed, the program still running
    }
    result.omittedBytes = output.omitted();
    result.output = output.take();
    if (!result.timedOut && process.exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        result.errorText = u"\"%1\" terminou de forma anormal"_s.arg(request.program);
    }
    if (result.exitedNormally())
        result.exitCode = process.exitCode();
    return result;
}

QStringList utf8LocaleSettings()
{
    return utf8LocaleSettings(QProcessEnvironment::systemEnvironment().toStringList());
}

QStringList utf8LocaleSettings(const QStringList &environment)
{
    for (const char16_t *name : {u"LC_ALL", u"LC_CTYPE", u"LANG"}) {
        const QString value = environmentValue(environment, name);
        if (!value.isEmpty())
            return isUtf8Locale(value) ? QStringList() : QStringList{QStringLiteral("LC_ALL=C.UTF-8")};
    }
    return {QStringLiteral("LC_ALL=C.UTF-8")};
}

} // namespace corvelle::platform
