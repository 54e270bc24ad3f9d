#include "export/RegistroExportacao.h"

#include "db/DataModule.h"
#include "export/RunLog.h"
#include "platform/Clock.h"
#include "platform/Error.h"

#include <exception>

namespace corvelle::exporting {
namespace {

const QString kInsert = QStringLiteral(
    " INSERT INTO EXAMES_IMPO_EXPO(NUMEXAME, DATA, TIPO, FERRAMENTA, TIPO_DESTINATARIO, DESTINATARIO, USUARIOID) "
    "VALUES  (:NUMEXAME, :DATA, :TIPO,  :FERRAMENTA, :TIPO_DESTINATARIO, :DESTINATARIO, 'INTERNO') ");

const QString kArchive = QStringLiteral(" update EXAMES set ESTADO='T' where numexame=:NUMEXAME ");

// The time as the literal "mm/dd/yyyy hh:nn:ss" gave it to the database: to the second.
QDateTime toTheSecond(QDateTime time)
{
    const QTime t = time.time();
    time.setTime(QTime(t.hour(), t.minute(), t.second()));
    return time;
}

} // namespace

bool GeraExameEntradaSaida(db::TdmCorvelle &dm, const platform::Clock &clock, RunLog &log, const QString &n,
                           const QString &tipo, const QString &ferramenta, const QString &tipoDestinatario,
                           const QString &destinatario)
{
    try {
        dm.ExecutaSQL(kInsert, {{QStringLiteral("NUMEXAME"), n},
                                {QStringLiteral("DATA"), toTheSecond(clock.now())},
                                {QStringLiteral("TIPO"), tipo},
                                {QStringLiteral("FERRAMENTA"), ferramenta},
                                {QStringLiteral("TIPO_DESTINATARIO"), tipoDestinatario},
                                {QStringLiteral("DESTINATARIO"), destinatario}});
        return true;
    } catch (const std::exception &e) {
        const QString line = QStringLiteral("ERRO GeraExameEntradaSaida: - ") + platform::errorText(e);
        log.summaryLine(line);
        log.errorLine(line);
        return false;
    }
}

bool EnviaArquivoMorto(db::TdmCorvelle &dm, RunLog &log, const QString &n)
{
    try {
        dm.ExecutaSQL(kArchive, {{QStringLiteral("NUMEXAME"), n}});
        return true;
    } catch (const std::exception &e) {
        const QString line = QStringLiteral("ERRO ao enviar exame para arquivo morto. Exame:") + n
            + QStringLiteral(" - Erro:") + platform::errorText(e);
        log.summaryLine(line);
        log.errorLine(line);
        return false;
    }
}

} // namespace corvelle::exporting
