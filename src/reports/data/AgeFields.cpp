// The patient's age at reception and today, as the laudo prints it.
#include "db/CalculaIdade.h"
#include "db/Dataset.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "platform/StrToInt.h"
#include "reports/data/CalcHandlers.h"
#include "reports/data/ReportDataSources.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {

QDate dayOf(const db::Value &v)
{
    if (v.isNull())
        return {};
    return v.toDateTime().date();
}

QString formata(const db::Idade &idade, bool ignorada)
{
    if (ignorada)
        return idade.anos + u" Ano(s) "_s;
    if (platform::strToInt(idade.anos) != 0)
        return idade.anos + u" Ano(s) "_s + idade.meses + u" Mês(es)"_s;
    return idade.meses + u" Mês(es) "_s + idade.dias + u" Dia(s)"_s;
}

// What an unknown age looks like once formatted; the laudo prints a dash instead.
bool semIdade(const QString &texto)
{
    static const QStringList vazias = {u"0 Mês(es) 0 Dia(s)"_s, u"0 Ano(s) 0 Mês(es)"_s, u"*0 Mês(es) "_s,
                                       u"*0 Ano(s) "_s, u"0 Mês(es) "_s, u"0 Ano(s) "_s};
    return vazias.contains(texto);
}

} // namespace

void quPacientesCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    const ReportServices &s = sources.services();
    try {
        const QDate nascimento = dayOf(ds.value(u"DATANASCIMENTO"));
        const QDate recepcao = dayOf(sources.dataset(u"quRequisicoes").value(u"RECEPCAODATA"));
        const bool ignorada = ds.text(u"IDADEIGNORADA") == u"T";

        const db::Idade atual = db::CalculaIdade(nascimento, s.clock.today(), s.clock, s.messages);
        ds.setCalc(u"nfIdadeATUAL", formata(atual, ignorada));
        const db::Idade idade = db::CalculaIdade(nascimento, recepcao, s.clock, s.messages);
        ds.setCalc(u"nfIdade", formata(idade, ignorada));

        // Material received on the day of birth: the routine's year and month correction
        // would print "-1 Ano(s) -1 Mês(es)"; the patient is zero days old.
        if (nascimento.isValid() && nascimento == recepcao) {
            ds.setCalc(u"nfIdade", u"0 Mês(es) 0 Dia(s)"_s);
            return;
        }
        if (idade.meses == u"0" && idade.anos == u"0" && ds.value(u"IDADE1").toInt() != 0) {
            const QString declarada = u"*"_s + QString::number(ds.value(u"IDADE1").toInt()) + u' '
                + ds.text(u"IDADE1MEDIDA");
            ds.setCalc(u"nfIdade", declarada);
            ds.setCalc(u"nfIdadeATUAL", declarada);
        }
        if (semIdade(ds.text(u"nfIdade")))
            ds.setCalc(u"nfIdade", u"-"_s);
    } catch (const std::exception &e) {
        s.messages.show({u"Erro"_s, u"fmRelatorio: Erro no cálculo da idade "_s + platform::errorText(e),
                         platform::MessageIcon::Error, int(platform::MessageButton::Ok)});
    }
}

} // namespace corvelle::reports
