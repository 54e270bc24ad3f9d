/*
 * Runs the Java sender for one exam, interprets how it ended and keeps what it printed.
 * EnvioLaudos first checks that the jar is in the program folder, then runs it through
 * ExecutaComando. It decodes the raw output as Windows-1252 and uses failureOf to turn the result
 * into a one-line Portuguese reason, or into nothing on success. The reply file is written whether
 * or not the sender ran. When the jar is missing, that file holds only CR LF.
 */
#include "export/EnvioLaudos.h"

#include "export/NomeArquivoSeguro.h"
#include "platform/Cp1252.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvelle::exporting {
namespace {

// The sender's own reason is its last line; earlier lines are the service's answer body.
QString lastLine(const QString &text)
{
    // The lines are scanned from the end, and blank ones are skipped: "answer\nreason\n\n" gives
    // "reason", and text with no non-blank line gives an empty string.
    const QStringList lines = text.split(u'\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (!line.isEmpty())
            return line;
    }
    return {};
}

QString failureOf(const platform::ProcessResult &result, const QString &text, int timeLimitMs)
{
    if (!result.started)
        return result.errorText + u'.'; // already names the program and why, in Portuguese
    // A limit in whole minutes is reported in minutes, and any other limit in seconds with at most
    // one decimal: 600000 gives "10 minutos", 90000 gives "90 segundos", 1500 gives "1.5
    // segundos".
    if (result.timedOut)
        return timeLimitMs % 60000 == 0
            ? QStringLiteral("O enviador não terminou em %1 minutos e foi interrompido.").arg(timeLimitMs / 60000)
            : QStringLiteral("O enviador não terminou em %1 segundos e foi interrompido.")
                  .arg(QString::number(timeLimitMs / 1000.0, 'f', timeLimitMs % 1000 == 0 ? 0 : 1));
    // A crash is checked before the exit code, so a crashed sender never reports a code.
    if (result.crashed)
        return QStringLiteral("O enviador terminou de forma anormal.");
    if (result.exitCode != 0) {
        // A non-zero exit ends in its last printed line when there is one, as in "código 1:
        // reason", and in "código 1." when there is none.
        const QString reason = lastLine(text);
        return QStringLiteral("O enviador terminou com o código %1").arg(result.exitCode)
            + (reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason);
    }
    // An empty reason means success; EnvioLaudos sets delivered from exactly this.
    return {};
}

// The reply is a record of what the sender printed, not a setting a reader depends on: it is
// written straight into place, without waiting for the disk.
QString writeReplyFile(const QString &path, const QByteArray &output)
{
    // Only platform::FileError is turned into a returned reason; any other exception leaves this
    // function.
    try {
        // CR LF is appended even to empty output, so the reply file is never empty.
        platform::writeWholeFile(path, output + QByteArrayLiteral("\r\n"), platform::WriteMode::Direct);
    } catch (const platform::FileError &e) {
        return e.text();
    }
    return {};
}

} // namespace

platform::ProcessResult ExecutaComando(const platform::ProcessRunner &runner, const QString &program,
                                       const QStringList &arguments, const QString &folder, int timeLimitMs)
{
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.workingFolder = folder;
    request.timeoutMs = timeLimitMs;
    request.environment = platform::utf8LocaleSettings();
    return runner.run(request);
}

QString replyFilePath(const QString &programFolder, const QString &n)
{
    return QDir(programFolder).filePath(QStringLiteral("XML/") + NomeArquivoSeguro(n) + QStringLiteral(".xml"));
}

SendResult EnvioLaudos(const platform::ProcessRunner &runner, const QString &programFolder, const QString &n,
                       const QString &messageFile, const QString &user, const QString &password, const QString &url,
                       int timeLimitMs)
{
    SendResult reply;
    // The jar is looked for only in the program folder, which is also the sender's working folder.
    const QString jar = QDir(programFolder).filePath(QString::fromUtf16(SenderJarName));
    // java would only say it cannot access the jar file; the operator needs to know which one.
    if (!QFileInfo(jar).isFile()) {
        reply.failure = QStringLiteral("Enviador não encontrado: ") + QDir::toNativeSeparators(jar);
    } else {
        // The password and the other values are passed as list entries, each one a separate
        // argument.
        const platform::ProcessResult result = ExecutaComando(
            runner, QStringLiteral("java"), {QStringLiteral("-jar"), jar, messageFile, user, password, url},
            programFolder, timeLimitMs);
        // The raw bytes are kept for the reply file; only the decoded copy is used to derive the
        // reason.
        reply.output = result.output;
        reply.text = platform::fromCp1252(result.output);
        reply.failure = failureOf(result, reply.text, timeLimitMs);
        reply.delivered = reply.failure.isEmpty();
    }
    // Reached on both branches, so a missing sender also replaces the exam's reply file.
    const QString replyFile = replyFilePath(programFolder, n);
    reply.replyFileError = writeReplyFile(replyFile, reply.output);
    if (reply.replyFileError.isEmpty())
        QFile::setPermissions(replyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return reply;
}

} // namespace corvelle::exporting
