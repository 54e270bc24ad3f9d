#pragma once
// What an accepted exam leaves in Talvora's database: an EXAMES_IMPO_EXPO event row, which is
// how the search tells sent exams from unsent ones, and, on request, the archive stage "T".
// Each statement is committed on its own (ExecutaSQL), so exams recorded before a later
// failure stay recorded. Both report their own database failure in the memos and raise
// nothing, so the run goes on with the next exam.
#include <QString>

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::platform { class Clock; }

namespace corvelle::exporting {

class RunLog;

// Inserts one event row: the exam, the clock's local time (whole seconds), the type, tool,
// recipient type and recipient given, user "INTERNO"; the key is left to the database. Every
// value is bound, so quotes in any of them are stored as they are. On failure the line
// "ERRO GeraExameEntradaSaida: - " + ExecutaSQL's composed text goes to the summary and then
// to the error memo, unstamped. Returns whether the row was inserted.
bool GeraExameEntradaSaida(db::TdmCorvelle &dm, const platform::Clock &clock, RunLog &log, const QString &n,
                           const QString &tipo, const QString &ferramenta, const QString &tipoDestinatario,
                           const QString &destinatario);

// Moves the exam to the archive stage "T". The exam number is bound, so one holding a quote is
// archived like any other. On failure the line "ERRO ao enviar exame para arquivo morto.
// Exame:" + n + " - Erro:" + the error's text goes to both memos, unstamped. Returns whether
// the statement ran.
bool EnviaArquivoMorto(db::TdmCorvelle &dm, RunLog &log, const QString &n);

} // namespace corvelle::exporting
