/*
 * Runs the preflight check on the given exams against the INI's URL, prints one tab-separated line
 * per exam, and reports a service problem on standard error.
 */
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/Session.h"
#include "export/Preflight.h"
#include "platform/Error.h"
#include "platform/IniFile.h"

#include <exception>

namespace corvelle::cli {

int verificar(const CliOptions &options)
{
    Session session(options, false);
    if (!session.connect())
        return 2;
    const platform::IniFile ini(session.iniPath());
    exporting::PreflightReport report;
    try {
        report = exporting::verificarExames(session.dm, session.programFolder(), options.exams,
                                            ini.readString(QStringLiteral("GERAL"), QStringLiteral("URL")));
    } catch (const std::exception &e) {
        printErr(platform::errorText(e));
        return 2;
    }
    // A non-empty service text already makes the result 1. Every exam must also be Ready for 0,
    // and an empty exam list with a working service gives 0.
    bool ready = report.service.isEmpty();
    for (const exporting::ExamResult &r : report.exams) {
        printOut(r.exam + u'\t' + exporting::outcomeText(r.outcome) + u'\t' + r.reason);
        ready = ready && r.outcome == exporting::ExamOutcome::Ready;
    }
    if (!report.service.isEmpty())
        printErr(QStringLiteral("Serviço: ") + report.service);
    return ready ? 0 : 1;
}

} // namespace corvelle::cli
