/*
 * Builds the SQL texts and compact field-list texts that several data sources share, varied by
 * technique type, trailing clause, name width or picture-number column. Both SQL texts here select
 * the exam through the :NUMEXAME parameter, and the field lists use the same compact syntax as the
 * fields of a SourceSpec.
 */
#include "reports/data/SourceFamilies.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

QString tecnicasSql(QChar tipo)
{
    // tipo is placed inside the quoted literal by arg() rather than bound as a parameter; rows
    // whose visibility flag is 'F' are left out, while a NULL flag counts as visible.
    return u"select TECN_TX_NOME, TECN_TX_CLONE, TECN_TX_DILUICAO, RESU_TX_RESULTADO, SOLI_TX_PERCENTUAL, "
           u"STAT_TX_LOCAL,SOLI_TX_OBSERVACAO_PARA_TECNICO,SOLI_TX_BLOCO,SOLI_TX_TECNICO_RESP,SOLI_TX_SOLICITANTE, "
           u"SOLI_DT_ENTREGAR_ATE,SOLI_DT_SOLICITACAO,SOLI_DT_REALIZADO,SOLI_TX_CONTROLE,"
           u"TEC_ADI_SOLICIT_E_RESULT.SOLI_NR_ORDEM from TEC_ADI_SOLICIT_E_RESULT, TEC_ADI_TECNICA where "
           u"TEC_ADI_SOLICIT_E_RESULT.NUMEXAME=:NUMEXAME and "
           u"TEC_ADI_SOLICIT_E_RESULT.TECN_NR_ID=TEC_ADI_TECNICA.TECN_NR_ID and TECN_TX_TIPO='%1' and "
           u"(SOLI_TX_VISIVEL_NO_LAUDO<>'F' or SOLI_TX_VISIVEL_NO_LAUDO is null) "
           u"order by TEC_ADI_SOLICIT_E_RESULT.SOLI_NR_ORDEM"_s.arg(tipo);
}

QString tecnicasFields()
{
    return u"TECN_TX_NOME, TECN_TX_CLONE t300; TECN_TX_DILUICAO i; RESU_TX_RESULTADO t80; SOLI_TX_PERCENTUAL t10; "
           u"STAT_TX_LOCAL f1; SOLI_TX_OBSERVACAO_PARA_TECNICO t300; SOLI_TX_BLOCO t80; "
           u"SOLI_TX_TECNICO_RESP, SOLI_TX_SOLICITANTE t15; "
           u"SOLI_DT_ENTREGAR_ATE, SOLI_DT_SOLICITACAO, SOLI_DT_REALIZADO ts; SOLI_TX_CONTROLE t80; "
           u"SOLI_NR_ORDEM si"_s;
}

QString assinaturasSql(const QString &tail)
{
    // The base text ends with a space, so tail can begin directly with its own keyword.
    // nfAssinatura is joined by the server from the name, the CRM prefix and CRM with ' - ', and
    // under standard SQL a NULL in any part makes it NULL.
    return u"select NOME, CRM, IMAGEM_ASSINATURA, (NOME||' - ' || usua_tx_crmsigla || ' - '||CRM) nfAssinatura, "
           u"SEGU_TX_CPF, SEGU_TX_OBSERVACAO, USUA_TX_CRMSIGLA, USUA_TX_CRMUF from SEGUSUARIOS,  ASSINATURA_MULTIPLA  "
           u"where SEGUSUARIOS.USUARIOID = ASSINATURA_MULTIPLA.CONCRESP and ASSINATURA_MULTIPLA.NUMEXAME =:NUMEXAME "_s
        + tail;
}

QString assinaturaFields(int nameWidth)
{
    // Only the width of NFASSINATURA varies; e.g. 120 gives "NFASSINATURA t120".
    return u"NOME t50; IMAGEM_ASSINATURA blob; CRM t14; NFASSINATURA t%1; SEGU_TX_CPF t12; "
           u"SEGU_TX_OBSERVACAO t150; USUA_TX_CRMSIGLA t7; USUA_TX_CRMUF t2"_s.arg(nameWidth);
}

QString diarioFields()
{
    return u"NUMEXAME t14; DIAR_NR_ID i; DIAR_TX_RESUMO t90; DIAR_TX_DESCRICAO memo; DIAR_TX_USUARIO t15; "
           u"DIAR_DT_DATA ts; DIAR_TX_NOMEARQUIVO t90; DIAR_IN_EXIBIR_ALERTA f1; DIAR_TX_CONCRESP t15; "
           u"DIAR_IN_STATUS f1; DIAR_TX_CABECALHO t255; DIAR_IN_EXIBIR_NO_LAUDO f1"_s;
}

QString imagemFields(const QString &number)
{
    // number becomes the name of an integer field between PECA and DESCRICAO; e.g. "NUMIMAGEM"
    // gives "…; PECA i; NUMIMAGEM i; DESCRICAO memo". NomeImagem is marked calc, so the select
    // does not fill it.
    return u"NomeImagem t600 calc; NUMEXAME t14; PECA i; %1 i; DESCRICAO memo"_s.arg(number);
}

} // namespace corvelle::reports
