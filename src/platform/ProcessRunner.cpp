#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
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
    closeInheritedDescriptorsOnExec();
    process.start(executable, request.arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        // Qt's own reason is English; it follows the operator's text for whoever reads the log.
        result.errorText = cannotStart + u"o sistema não o executou (%1)"_s.arg(process.errorString());
        return result;
    }
    result.started = true;

    // waitForFinished keeps draining the pipe, so a talkative program never blocks on it.
    if (!process.waitForFinished(request.timeoutMs.value_or(-1))) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
            result.timedOut = true;
            result.errorText = u"\"%1\" não terminou em %2 ms e foi interrompido"_s
                                   .arg(request.program).arg(*request.timeoutMs);
        }
    }
    result.output = process.readAll();
    if (!result.timedOut && process.exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        result.errorText = u"\"%1\" terminou de forma anormal"_s.arg(request.program);
    }
    if (result.exitedNormally())
        result.exitCode = process.exitCode();
    return result;
}

} // namespace corvelle::platform
