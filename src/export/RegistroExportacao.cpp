#include "export/RegistroExportacao.h"

#include "db/DataModule.h"
#include "export/RunLog.h"
#include "platform/Error.h"

#include <exception>

namespace corvelle::exporting {
namespace {

const QString kArchive = QStringLiteral(" update EXAMES set ESTADO='T' where numexame=:NUMEXAME ");

// The composed text quotes the statement; with the exam in place of its placeholder the line
// says which exam it was about, as the statement once did with the number written in.
QString namingTheExam(QString text, const QString &n)
{
    return text.replace(QStringLiteral(":NUMEXAME"), u'\'' + n + u'\'');
}

} // namespace

bool EnviaArquivoMorto(db::TdmCorvelle &dm, RunLog &log, const QString &n)
{
    try {
        dm.ExecutaSQL(kArchive, {{QStringLiteral("NUMEXAME"), n}});
        return true;
    } catch (const std::exception &e) {
        const QString line = QStringLiteral("ERRO ao enviar exame para arquivo morto. Exame:") + n
            + QStringLiteral(" - Erro:") + namingTheExam(platform::errorText(e), n);
        log.summaryLine(line);
        log.errorLine(line);
        return false;
    }
}

} // namespace corvelle::exporting
