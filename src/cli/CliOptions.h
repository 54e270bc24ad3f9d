#pragma once
// The command line of corvelle-cli, read into plain values. Nothing here touches the
// database; a mistake in the arguments is found before anything runs.
#include "export/SendHistory.h"
#include "search/SearchFilter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace corvelle::cli {

enum class Command { Help, Listar, Exportar, Historico, Verificar };

struct CliOptions {
    Command command = Command::Help;
    QString programFolder; // --pasta: empty for the executable's own folder
    QString registryFile;  // --registro (or CORVELLE_REGISTRO): empty for the user's file

    // listar: the filter panel's values, the window's start-up state changed by the options.
    search::SearchFilter filter;

    // exportar (verificar takes the exams the same way)
    bool archive = false;              // --arquivo-morto
    std::optional<QString> model;      // --modelo: absent keeps the window's default (option 180)
    bool confirm = false;              // --sim
    bool resend = false;               // --reenviar: exams already sent go again
    std::optional<int> senderTimeLimitSeconds; // --tempo-limite: the sender's time limit
    QStringList exams;                 // in the order given; "-" already replaced by standard input
    bool readStandardInput = false;    // "-" was given

    // historico: --de, --ate, --exame
    exporting::HistoryFilter history;
};

struct ParseResult {
    std::optional<CliOptions> options;
    QString error; // Portuguese, one line, when options is empty
};

// arguments without the program name. today is the date the default release range ends on.
ParseResult parseArguments(const QStringList &arguments, QDate today);

// The exam numbers of text, one per line; blanks around them and empty lines are dropped.
QStringList examsFromLines(const QString &text);

QString helpText();

} // namespace corvelle::cli
