#pragma once
// Handing one result message to the sender unimed-1.0.jar and keeping what it printed.
//
// The sender is started without a command interpreter: `java` from the search path, with
// "-jar" + the program folder's unimed-1.0.jar and the message file, user, password and URL as
// four separate arguments, so a password holding blanks, quotes, &, ; or $ reaches it whole and
// can never run a command. Standard output and error are captured together, in order.
#include "platform/ProcessRunner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvelle::exporting {

inline constexpr char16_t SenderJarName[] = u"unimed-1.0.jar";

// The whole exchange with the service is bounded by the sender's own time limits (30 s to
// connect, 5 min to answer); this is only the net beneath them, so a sender that hangs for
// any other reason cannot freeze the run for ever.
inline constexpr int SenderTimeLimitMs = 10 * 60 * 1000;

// Runs program with arguments in folder, hidden, waits for its end and returns what it
// printed (standard output and error together) with how it ended. Raises nothing: a program
// that cannot be started gives a result that says so, with an empty output.
platform::ProcessResult ExecutaComando(const platform::ProcessRunner &runner, const QString &program,
                                       const QStringList &arguments, const QString &folder,
                                       int timeLimitMs = SenderTimeLimitMs);

// What one sending left behind.
struct SendResult {
    QByteArray output;      // what the sender printed, in order (its start and end when very long)
    QString text;           // output read as Windows-1252, which is what the sender writes
    bool delivered = false; // the sender ran to its end and exited 0: the service answered HTTP 2xx
    QString failure;        // why not delivered (Portuguese, one line); empty when delivered
    QString replyFileError; // why the reply file could not be written; empty when it was
};

// The reply file of exam n: program folder + "XML/" + NomeArquivoSeguro(n) + ".xml".
QString replyFilePath(const QString &programFolder, const QString &n);

// Runs the sender for exam n from programFolder (its working folder) with the message file,
// user, password and URL, waits for it (at most timeLimitMs), and replaces the reply file,
// readable by its owner only, with the output followed by CR LF. A sender that is missing,
// cannot be started, crashes, is stopped or exits non-zero is reported in failure, never raised.
SendResult EnvioLaudos(const platform::ProcessRunner &runner, const QString &programFolder, const QString &n,
                       const QString &messageFile, const QString &user, const QString &password, const QString &url,
                       int timeLimitMs = SenderTimeLimitMs);

} // namespace corvelle::exporting
