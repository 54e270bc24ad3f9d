/*
 * Builds the Portuguese message shown when the database cannot be opened. It picks a reason from
 * the error's gds code, names the configuration file that holds CaminhoBanco, and always ends with
 * the engine's own text after a blank line.
 */
#include "db/OpenFailure.h"

#include "db/Error.h"

#include <QDir>

#include <ibase.h>

namespace corvelle::db {
namespace {

QString reasonOf(const Error &error)
{
    // All four network codes map to one reason. Any code not listed, including 0 when no gds code
    // was read, gets the generic reason.
    switch (error.gdsCode()) {
    case isc_io_error:
        return QStringLiteral("o arquivo não existe, não pode ser lido ou está aberto por um programa que não "
                              "permite dividi-lo");
    case isc_bad_db_format:
        return QStringLiteral("o arquivo não é um banco de dados Firebird");
    case isc_login:
        return QStringLiteral("o servidor recusou o usuário e a senha do banco de dados");
    case isc_network_error:
    case isc_net_connect_err:
    case isc_net_read_err:
    case isc_net_write_err:
        return QStringLiteral("o servidor do banco de dados não respondeu");
    default:
        return QStringLiteral("o banco de dados não pôde ser aberto");
    }
}

} // namespace

QString openFailureText(const QString &database, const QString &iniFile, const Error &error)
{
    const QString where = QStringLiteral(" (CaminhoBanco em ") + QDir::toNativeSeparators(iniFile) + u')';
    // A blank path gets its own message, which points to the configuration tab, instead of a
    // reason taken from the code.
    if (database.trimmed().isEmpty())
        return QStringLiteral("O caminho do banco de dados não está preenchido") + where
            + QStringLiteral(". Preencha-o na aba \"Configuração\".\r\r") + error.text();
    return QStringLiteral("Não foi possível abrir o banco de dados \"") + database + u'"' + where
        + QStringLiteral(": ") + reasonOf(error) + QStringLiteral(".\r\r") + error.text();
}

} // namespace corvelle::db
