#include "export/ClinicalText.h"

#include "db/DataModule.h"
#include "export/RunLog.h"
#include "platform/Error.h"
#include "text/PlainText.h"
#include "text/BlankText.h"

#include <QStringList>
#include <exception>

namespace corvelle::exporting {
namespace {

// The exam with its type and clinical diagnosis. Talvora's statement, with the exam number
// bound instead of pasted in, so a number holding a quote cannot break the statement.
const QString kExamesExp = QStringLiteral(
    "select exames.numexame, exames.exam_nm_numexame_laborigem, pacientes.nome,exames.sigla, "
    "requisicoes.DIAGNOSTICOCLINICO, tiposexame.nome tipo, EXAMES.dataliberacao,requisicoes.recepcaodata, "
    "requisicoes.prontuario, medicos.crm, medicos.nome nomemedico "
    "from exames,pacientes,requisicoes, tiposexame, medicos "
    "where exames.numexame =:NUMEXAME and "
    "exames.numexame=requisicoes.numexame and "
    "requisicoes.pacienteid = pacientes.paci_nr_paciente and "
    "exames.sigla=tiposexame.sigla and medicos.crm=requisicoes.medicorequisitante "
    "order by exames.numexame ");

// The pieces that have all three descriptions. Pieces are numbered by their position in this
// result, so the order must not be left to the database's plan: without it a piece added or
// rewritten later comes first and "1)" of the message no longer is the first piece of the
// laudo it carries.
const QString kDescricoes = QStringLiteral(
    "select exames.numexame,macroscopias.peca, macroscopias.descricao macro,microscopias.descricao micro,"
    "conclusoes.descricao conc from exames,macroscopias,microscopias,conclusoes "
    "where exames.numexame=macroscopias.numexame and exames.numexame=microscopias.numexame and "
    "exames.numexame=conclusoes.numexame and macroscopias.numexame=microscopias.numexame and "
    "macroscopias.numexame=conclusoes.numexame and microscopias.numexame=conclusoes.numexame and "
    "macroscopias.peca=microscopias.peca and macroscopias.peca=conclusoes.peca and "
    "microscopias.peca=conclusoes.peca and exames.numexame=:NUMEXAME "
    "order by macroscopias.peca");

const QString kBlankLine = QStringLiteral(" ");
const QString kCv = QStringLiteral("CV");

void openFor(db::Dataset &query, const QString &sql, const QString &n)
{
    query.setSql(sql);
    query.setParam(QStringLiteral("NUMEXAME"), n);
    query.open();
}

// One section over the pieces. The heading belongs to the first row of the result, not to
// the first filled description: a first piece without text leaves the section unheaded.
void addPieces(db::Dataset &pieces, QStringView column, const QString &heading, bool withHeading,
               QStringList &lines)
{
    int number = 0;
    for (pieces.first(); !pieces.eof(); pieces.next()) {
        ++number;
        const QString text = text::TextoPlano(pieces.text(column));
        if (text::isBlankText(text))
            continue;
        if (number == 1 && withHeading)
            lines << kBlankLine << heading;
        lines << QString::number(number) + QStringLiteral(") ") + text;
    }
}

void closeQuietly(db::Dataset &query)
{
    try {
        query.close();
    } catch (...) {
    }
}

} // namespace

ClinicalSections ClinicalSections::fromSelector(QStringView selector)
{
    if (selector == u"T")
        return {true, true, true, true};
    return {selector.contains(u'D'), selector.contains(u'A'), selector.contains(u'I'), selector.contains(u'C')};
}

std::optional<QString> MontaTextoClinico(db::TdmCorvelle &dm, const QString &n, const QString &selector,
                                         RunLog &log)
{
    const ClinicalSections sections = ClinicalSections::fromSelector(selector);
    bool failed = false;
    QString failure;
    QStringList lines;
    try {
        openFor(dm.quExamesExp, kExamesExp, n);
        openFor(dm.quDescricoes, kDescricoes, n);
        const bool cv = dm.quExamesExp.text(u"SIGLA") == kCv;

        if (sections.clinicalData) {
            const QString clinical = text::TextoPlano(dm.quExamesExp.text(u"DIAGNOSTICOCLINICO"));
            if (!text::isBlankText(clinical)) {
                if (cv)
                    lines << clinical << kBlankLine;
                else
                    lines << dm.quExamesExp.text(u"TIPO") << kBlankLine << QStringLiteral("DADOS CLÍNICOS")
                          << clinical;
            }
        }
        if (sections.gross)
            addPieces(dm.quDescricoes, u"MACRO", QStringLiteral("EXAME MACROSCÓPICO"), true, lines);
        if (sections.microscopic)
            addPieces(dm.quDescricoes, u"MICRO", QStringLiteral("EXAME MICROSCÓPICO"), true, lines);
        if (sections.conclusion)
            addPieces(dm.quDescricoes, u"CONC", QStringLiteral("CONCLUSÃO"), !cv, lines);

        dm.quDescricoes.close();
        dm.quExamesExp.close();
    } catch (const std::exception &e) {
        failed = true;
        failure = platform::errorText(e);
    }
    if (failed) {
        closeQuietly(dm.quDescricoes);
        closeQuietly(dm.quExamesExp);
        log.summaryLine(QStringLiteral("Erro ao pesquisar conclusão do exame numero:") + n + QStringLiteral(" - ")
                        + failure);
        return std::nullopt;
    }

    QString result;
    for (const QString &line : lines)
        result += line + QStringLiteral("\r\n");
    return result;
}

} // namespace corvelle::exporting
