#pragma once
// The archive stage "T" an accepted exam moves to on request, once its EXAMES_IMPO_EXPO event
// row is committed (ExamClaim.h writes that row, in the transaction that holds the exam). The
// statement is committed on its own (ExecutaSQL); a failure is reported in the memos and
// raises nothing, so the run goes on with the next exam.
#include <QString>

namespace corvelle::db { class TdmCorvelle; }

namespace corvelle::exporting {

class RunLog;

// Moves the exam to the archive stage "T". The exam number is bound, so one holding a quote is
// archived like any other. On failure the line "ERRO ao enviar exame para arquivo morto.
// Exame:" + n + " - Erro:" + the error's text goes to both memos, unstamped. Returns whether
// the statement ran.
bool EnviaArquivoMorto(db::TdmCorvelle &dm, RunLog &log, const QString &n);

} // namespace corvelle::exporting
