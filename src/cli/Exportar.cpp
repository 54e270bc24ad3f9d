#include "settings/Registro.h"
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "cli/StopSignals.h"
#include "cli/Session.h"
#include "platform/Error.h"
#include "export/ExportPorts.h"
#include "export/ExportRun.h"
#include "reports/form/LaudoGenerator.h"
#include "platform/IniFile.h"
#include "platform/ProcessRunner.h"

#include <exception>

namespace corvelle::cli {
int exportar(const CliOptions &options)
{
    Session session(options, options.confirm);
    if (!session.connect())
        return 2;

    settings::TRegistro registro(session.dm, session.messages, session.registryFile(), session.clock);

    // The values the window's "Configuração" tab holds, as it read them at start.
    const platform::IniFile ini(session.iniPath());
    exporting::ExportInputValues inputs;
    inputs.examList = options.exams;
    inputs.urlText = ini.readString(QStringLiteral("GERAL"), QStringLiteral("URL"));
    inputs.userText = ini.readString(QStringLiteral("GERAL"), QStringLiteral("USUARIO"));
    inputs.passwordText = ini.readString(QStringLiteral("GERAL"), QStringLiteral("SENHA"));
    inputs.archiveTicked = options.archive;
    if (options.model) {
        inputs.modelText = *options.model;
    } else {
        try {
            inputs.modelText = settings::defaultLaudoModelText(registro);
        } catch (const std::exception &e) {
            db::showStandardError(session.messages, platform::errorText(e));
        }
    }

    exporting::MemoryExportOutputs outputs;
    outputs.onSummary = printOut;
    outputs.onError = printErr;

    const platform::ProcessRunner runner;
    // The laudos the archive lacks are rendered here, offscreen, by the same report form as
    // the window's; its boxes are printed like every other.
    reports::LaudoGenerator gerador(
        {session.dm, registro, session.messages, session.clock, session.programFolder(), {}});
    exporting::ExportRun run({session.dm, [&registro] { return &registro; }, session.messages, session.clock,
                              runner, gerador, session.programFolder(), stopRequested,
                              options.senderTimeLimitSeconds ? *options.senderTimeLimitSeconds * 1000
                                                             : exporting::SenderTimeLimitMs},
                             inputs, outputs);
    const exporting::ExportReport report = run.bbExportarClick();
    // Unanswered, the question reads as No: say which option answers it.
    if (report.end == exporting::ExportEnd::NotConfirmed)
        printErr(QStringLiteral("Nada foi enviado: a pergunta só é respondida com Sim pela opção --sim."));
    return exportExitCode(report);
}

} // namespace corvelle::cli
