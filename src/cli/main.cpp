// corvelle-cli: the exam search and the export run without the window, for scheduled exports.
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/Console.h"

#include "platform/RuntimeFolder.h"
#include "reports/engine/FontSubstitutions.h"

#include <QGuiApplication>
#include <QDate>
#include <QFile>

int main(int argc, char *argv[])
{
    using namespace corvelle::cli;
    // No window ever shows, but laudos are rendered: fonts and PDF output need a GUI
    // application, which the offscreen platform gives without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    corvelle::platform::ensureRuntimeFolder();
    QGuiApplication application(argc, argv);
    corvelle::reports::engine::installFontSubstitutions();
    QCoreApplication::setApplicationName(QStringLiteral("corvelle-cli"));

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const ParseResult parsed = parseArguments(arguments, QDate::currentDate());
    if (!parsed.options) {
        printErr(parsed.error);
        return 2;
    }
    CliOptions options = *parsed.options;
    switch (options.command) {
    case Command::Help:
        std::fputs(helpText().toUtf8().constData(), stdout);
        return 0;
    case Command::Listar:
        return listar(options);
    case Command::Historico:
        return historico(options);
    case Command::Exportar:
    case Command::Verificar:
        if (options.readStandardInput) {
            QFile input;
            if (!input.open(stdin, QIODevice::ReadOnly)) {
                printErr(QStringLiteral("Não foi possível ler a entrada padrão."));
                return 2;
            }
            options.exams << examsFromLines(QString::fromUtf8(input.readAll()));
        }
        return options.command == Command::Verificar ? verificar(options) : exportar(options);
    }
    return 2;
}
