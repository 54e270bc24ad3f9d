#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

} // namespace

ProcessResult ProcessRunner::run(const ProcessRequest &request) const
{
    ProcessResult result;
    const QString cannotStart = u"Cannot start \"%1\": "_s.arg(request.program);

    const QString executable = resolveProgram(request.program);
    if (executable.isEmpty()) {
        result.errorText = cannotStart
            + (request.program.contains(u'/') ? u"no such executable file"_s
                                              : u"program not found on the search path"_s);
        return result;
    }
    if (!request.workingFolder.isEmpty() && !QFileInfo(request.workingFolder).isDir()) {
        result.errorText = cannotStart + u"working folder \"%1\" does not exist"_s.arg(request.workingFolder);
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
    process.start(executable, request.arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        result.errorText = cannotStart + process.errorString();
        return result;
    }
    result.started = true;

    // waitForFinished keeps draining the pipe, so a talkative program never blocks on it.
    if (!process.waitForFinished(request.timeoutMs.value_or(-1))) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
            result.timedOut = true;
            result.errorText = u"\"%1\" did not end within %2 ms and was stopped"_s
                                   .arg(request.program).arg(*request.timeoutMs);
        }
    }
    result.output = process.readAll();
    if (!result.timedOut && process.exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        result.errorText = u"\"%1\" ended abnormally"_s.arg(request.program);
    }
    if (result.exitedNormally())
        result.exitCode = process.exitCode();
    return result;
}

} // namespace corvelle::platform
