/*
 * Prints the send history as tab-separated lines of date and time, exam and protocol, in the order
 * sendHistory returns them, after the connection every command makes.
 */
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/Session.h"
#include "export/SendHistory.h"
#include "platform/Error.h"

#include <exception>

namespace corvelle::cli {

int historico(const CliOptions &options)
{
    Session session(options, false);
    if (!session.connect())
        return 2;
    // Any failure while reading the history puts its reason on standard error and gives exit code
    // 2; lines already printed stay.
    try {
        for (const exporting::SentExam &sent :
             exporting::sendHistory(session.dm.dbFBTalvora, session.programFolder(), options.history))
            printOut(sent.when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u'\t' + sent.exam + u'\t'
                     + sent.protocol);
    } catch (const std::exception &e) {
        printErr(platform::errorText(e));
        return 2;
    }
    return 0;
}

} // namespace corvelle::cli
