// The exam's other details: none of them is printed by the built-in laudo; templates and the
// other built-in layouts print them.
#include "reports/data/SourceFamilies.h"
#include "reports/data/SourceSpec.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

// Describes every exam detail source for the report form: its name, the master it follows, its
// pipeline name, its SQL and its field list. Each SQL's parameters (:NUMEXAME, :PECA, :PACIENTEID,
// :MEDICOAUXILIAR) are the link to the row of the source named in .master. Members an entry leaves
// out, such as .calcHandler, .pipelineMaster, .userName or, for quPatologista, .pipeline, keep
// SourceSpec's defaults.
const std::vector<SourceSpec> &examDetailSources()
{
    // Every .calcHandler here names an entry of the events table in CalcHandlers.cpp, and the
    // fields marked calc (NomeImagem, nfPeca, VALOR_TOTAL, cfCampo25e54) belong to sources that
    // have one. quAssinatura and quAssinatura2 share one query and differ only by the ORDEM filter
    // passed to assinaturasSql; quColocaracaoEspecial and quOutrasTecnicas share one field list
    // and differ only by the letter passed to tecnicasSql.
    static const std::vector<SourceSpec> sources = {
        // The form sets this text when it is created; it is the only text the source ever has.
        {.name = u"quFragmentos"_s, .master = u"quMacroscopias"_s, .pipeline = u"PipeFragmentos"_s,
         .pipelineMaster = u"PipeMacroscopias"_s,
         .sql = u"select CAPSQTD, DESCRICAO, FRAG_NR_FRAGMENTO, GRUPO, MACROPECA, NUMEXAME, QTD, REGIAO, "
                u"(CASE RECORTE WHEN 'X' THEN 'Sim' ELSE 'Não' END) AS RECORTE, DESCRICAO1, DESCRICAO2  "
                u"from FRAGMENTOS where NUMEXAME =:NUMEXAME and MACROPECA =:PECA order by FRAG_NR_FRAGMENTO "_s,
         .fields = u"NUMEXAME t14; MACROPECA i; GRUPO t30; REGIAO t4; RECORTE t3; FRAG_NR_FRAGMENTO i; "
                   u"DESCRICAO t30; QTD, CAPSQTD si; DESCRICAO1, DESCRICAO2 t2000"_s},

        {.name = u"quImagensMacroTODAS"_s, .master = u"quMacroscopias"_s, .pipeline = u"PipeImagensMacroTODAS"_s,
         .calcHandler = u"quImagensMacroTODASCalcFields"_s,
         .sql = u"select * from IMAGENSMACRO where NUMEXAME =:NUMEXAME and PECA =:PECA"_s,
         .fields = imagemFields(u"IMMA_NR_IMAGEM"_s) + u"; IMMA_IN_EXIBIR f1"_s},
        {.name = u"quImagensMicroTODAS"_s, .master = u"quMicroscopias"_s, .pipeline = u"PipeImagensMicroTODAS"_s,
         .calcHandler = u"quImagensMicroTODASCalcFields"_s,
         .sql = u"select * from IMAGENSMICRO where NUMEXAME =:NUMEXAME and PECA =:PECA"_s,
         .fields = imagemFields(u"IMMI_NR_IMAGEM"_s) + u"; IMMI_IN_EXIBIR f1"_s},
        {.name = u"quImagensConcTODAS"_s, .master = u"quConclusoes"_s, .pipeline = u"PipeImagensConcTODAS"_s,
         .calcHandler = u"quImagensConcTODASCalcFields"_s,
         .sql = u"select * from IMAGENSCONC where NUMEXAME =:NUMEXAME and PECA =:PECA"_s,
         .fields = u"NUMEXAME t14; PECA i; IMCO_NR_IMAGEM i; DESCRICAO memo; NomeImagem t600 calc; "
                   u"IMCO_IN_EXIBIR f1"_s},

        {.name = u"quMorfo"_s, .master = u"quConclusoes"_s, .pipeline = u"pipeMorfo"_s,
         .sql = u"select * from MORFOLOGIA where NUMEXAME =:NUMEXAME and PECA =:PECA"_s,
         .fields = u"NUMEXAME t14; PECA i; CODIGO, MORFOLOGIACODIGO t15; MORFOLOGIATEXTO t255"_s},

        {.name = u"quDescricaoPorPeca"_s, .master = u"quExames"_s, .pipeline = u"pipeDescricaoPorPeca"_s,
         .pipelineMaster = u"PipeExames"_s, .calcHandler = u"quDescricaoPorPecaCalcFields"_s,
         .sql = u"select macroscopias.peca, macroscopias.descricao macro, microscopias.descricao micro, "
                u"conclusoes.descricao conc, fragmentos.grupo LocalFragmento from macroscopias inner join microscopias "
                u"on(macroscopias.numexame=microscopias.numexame and macroscopias.peca=microscopias.peca) "
                u"inner join conclusoes on (macroscopias.numexame=conclusoes.numexame and "
                u"macroscopias.peca=conclusoes.peca) left join fragmentos on "
                u"(macroscopias.numexame=fragmentos.numexame and macroscopias.peca=fragmentos.macropeca) "
                u"where ((fragmentos.frag_nr_fragmento=1) or (fragmentos.frag_nr_fragmento is null)) and "
                u"(macroscopias.NUMEXAME =:NUMEXAME ) order by macroscopias.PECA"_s,
         .fields = u"nfPeca t20 calc; PECA i; MACRO, MICRO, CONC memo; LOCALFRAGMENTO t30"_s},

        // Nothing supplies CAMPO, GRUPO or CODIGO (the exam has no such fields): no rows.
        {.name = u"quDescCod"_s, .master = u"quExames"_s, .pipeline = u"pipeDescCod"_s,
         .sql = u"select DESCRICAO from DESCCOD where CAMPO =:CAMPO and GRUPO =:GRUPO and CODIGO =:CODIGO"_s,
         .fields = u"DESCRICAO memo"_s},

        {.name = u"quColocaracaoEspecial"_s, .master = u"quExames"_s, .pipeline = u"ppColocaracaoEspecial"_s,
         .userName = u"PipeColocaracaoEspecial"_s, .sql = tecnicasSql(u'C'), .fields = tecnicasFields()},
        {.name = u"quOutrasTecnicas"_s, .master = u"quExames"_s, .pipeline = u"ppOutrasTecnicas"_s,
         .userName = u"PipeOutrasTecnicas"_s, .sql = tecnicasSql(u'O'), .fields = tecnicasFields()},

        {.name = u"quMedicoAuxiliar"_s, .master = u"quRequisicoes"_s, .pipeline = u"pipeMedicoAuxiliar"_s,
         .sql = u"select * from MEDICOS where CRM =:MEDICOAUXILIAR"_s,
         .fields = u"CRM t14; NOME t50; EMAIL t400; ENDERECO memo; TELRES, TELCOM, TELCEL t12; ESPECIALIDADE t30; "
                   u"OBSERVACOES memo; RECEBER f1; SENHA t16; MEDI_IN_VISIVEL f1; MEDI_NM_CHAVE_SLINE t12; "
                   u"MEDI_IN_INTERNET, MEDI_IN_SYNCSITE f1; MEDI_TX_CRMSIGLA t7; MEDI_TX_CRMUF t2; MEDI_TX_CPF t11; "
                   u"MEDI_IN_CBOS t10; MEDI_TX_CODIGO_NA_OPERADORA t50; MEDI_DT_CLIENTE_DESDE d"_s},

        {.name = u"quAssinatura"_s, .master = u"quExames"_s, .pipeline = u"pipeAssinatura"_s,
         .sql = assinaturasSql(u"and ASSINATURA_MULTIPLA.ORDEM=0"_s), .fields = assinaturaFields(73)},
        {.name = u"quAssinatura2"_s, .master = u"quExames"_s, .pipeline = u"pipeAssinatura2"_s,
         .sql = assinaturasSql(u"and ASSINATURA_MULTIPLA.ORDEM=1"_s), .fields = assinaturaFields(73)},

        {.name = u"quPatologistaDesignado"_s, .master = u"quExames"_s, .pipeline = u"pipePatologistaDesignado"_s,
         .sql = u"select NOME, CRM, IMAGEM_ASSINATURA, (NOME||' - ' || usua_tx_crmsigla || ' - '||CRM) nfAssinatura, "
                u"SEGU_TX_CPF, SEGU_TX_OBSERVACAO, USUA_TX_CRMSIGLA, USUA_TX_CRMUF from SEGUSUARIOS,  EXAMES  "
                u"where SEGUSUARIOS.USUARIOID = EXAMES.CONCRESP2 and EXAMES.NUMEXAME =:NUMEXAME"_s,
         .fields = assinaturaFields(77)},

        {.name = u"quDiario"_s, .master = u"quExames"_s, .pipeline = u"pipeDiario"_s,
         .sql = u"select * from DIARIO where NUMEXAME=:NUMEXAME"_s, .fields = diarioFields()},

        {.name = u"quLotesDet"_s, .master = u"quExames"_s, .pipeline = u"pipeLaudosDet"_s,
         .pipelineMaster = u"PipeExames"_s,
         .sql = u"select * from LOTESDET  where NUMEXAME =:NUMEXAME order by NUMEXAME"_s,
         .fields = u"LOTENOME t6; NUMEXAME t14; LOTEDATA ts 'dd/mm/yy'; QTD i; ARQESP, LAMARQ t1"_s},

        // Feeds the lookup nfPatologista of the exam; no layout prints it directly.
        {.name = u"quPatologista"_s, .master = u"quExames"_s,
         .sql = u"Select ldet.NumExame, l.Patologista from Lotes l, LotesDet ldet WHERE ldet.NumExame =:NumExame and "
                u"ldet.LoteNome=l.Nome AND ldet.LoteData=l.Lote_dt_lote order by numExame"_s,
         .fields = u"NUMEXAME t14; PATOLOGISTA t15"_s},

        {.name = u"quProcedimento"_s, .master = u"quExames"_s, .pipeline = u"pipeProcedimentos"_s,
         .calcHandler = u"quProcedimentoCalcFields"_s,
         .sql = u"select P.*, Ps.NOME, ps.pros_cd_amb, Pc.CM, pc.valor valor_cad , pc.PRCO_CD_TABELA from "
                u"PROCEDIMENTO P, PROCEDIMENTOS Ps, procedimentosconvenios pc, requisicoes re where P.SIGLA=Ps.SIGLA "
                u"and p.sigla=pc.procedimento and ps.sigla=pc.procedimento and re.convenio=pc.convenio and "
                u"re.numexame=p.numexame and p.NUMEXAME =:NUMEXAME"_s,
         .fields = u"NUMEXAME t14; SIGLA t2; QTD si; NOME t90; PROC_NM_MEDICO t15; PROS_CD_AMB t12; VALOR_CAD dbl; "
                   u"VALOR_PAGO, VALOR_GLOSADO dec2; VALOR_COBRADO dec4; QTD_AUTORIZADA i; VALOR_TOTAL cur calc; "
                   u"CM t2; PRCO_CD_TABELA f2; cfCampo25e54 t2 calc; COD_AUTORIZACAO t250"_s},

        {.name = u"quQtdProcedimentos"_s, .master = u"quExames"_s, .pipeline = u"pipeQtdProcedimentos"_s,
         .sql = u"select  sum(qtd) SomaQtd from PROCEDIMENTO where NUMEXAME =:NUMEXAME"_s,
         .fields = u"SOMAQTD i64"_s},

        {.name = u"quMateriais"_s, .master = u"quExames"_s, .pipeline = u"pipeMateriais"_s,
         .sql = u"select MATERIAIS.*, MATERIAL.mate_material OBS_CAD from MATERIAIS, MATERIAL where "
                u"MATERIAIS.mate_material=MATERIAL.mate_material AND MATERIAIS.NUMEXAME =:NUMEXAME"_s,
         .fields = u"NUMEXAME t14; MATE_NR_ID i; MATE_MATERIAL t90; MATE_QTD i; MATE_IDENTIFICACAO t14; "
                   u"MATE_STATUS f1; MATE_ARQLOCAL t30; MATE_ARQDATA, MATE_DATA_DEV ts; MATE_OBSERVACAO t120; "
                   u"MATE_QTD_BLOCOS, MATE_QTD_LAMINAS, MATE_QTD_BLOCOS_DEV, MATE_QTD_LAMINAS_DEV i; OBS_CAD t90; "
                   u"PROD_NR_ID, PROD_QTDE i"_s},

        {.name = u"quCitologia"_s, .master = u"quExames"_s, .pipeline = u"pipeCitologia"_s,
         .sql = u"select * from CITOLOGIAS where NUMEXAME=:NUMEXAME"_s,
         .fields = u"NUMEXAME t14; C01, C02, C03, C04, C05, C06, C07, C08, C09, C10, C11, C12, C13 f1; C14 t120; "
                   u"C15, C16, C17, C18, C19, C20, C21, C22, C23, C24, C25, C26, C27 f1; C28 t120; "
                   u"C29, C30, C31, C32, C33, C34, C35, C36 f1; C37 t120; "
                   u"C38, C39, C40, C41, C42, C43, C44, C45, C46, C47, C48, C49, C50, C51 f1; C52 t120; C53 f1; "
                   u"C54 memo; CITOTECNICA t15"_s},

        {.name = u"quLancamentos"_s, .master = u"quExames"_s, .pipeline = u"pipeLancamentos"_s,
         .sql = u"select * from LANCAMENTOS where NUMEXAME=:NUMEXAME"_s,
         .fields = u"LANC_CD_LANCAMENTO i; LANC_DT_LANCAMENTO ts; LANC_NR_HIST_PARCELA si; LANC_DT_HIST_PREVISTO ts; "
                   u"LANC_VL_LANCAMENTO dec2; LANC_TP_PERIODICIDADE f3; LANC_DT_HIST_EFETUADO ts; "
                   u"LANC_TX_OBSERVACAO t255; LANC_NR_HIST_DOCUMENTO t20; LANC_IN_PERIODICIDADE_ATIVA f1; "
                   u"LANC_IN_HIST_ESPECIE f3; AGRU_TX_GRUPO t80; LANC_IN_ESTADO, LANC_IN_OPERACAO f1; "
                   u"LANC_NM_ENVOLVIDO t250; LANC_VL_SALDO_ATUAL dbl; CONT_NM_CONTA_TRANSFERENCIA, CONT_NM_CONTA t30; "
                   u"NUMEXAME t14; COMP_NR_ID i; LANC_TX_TIPO_RETIRADA f1; SIGLA t2; LANC_DT_REFERENTE_A ts; "
                   u"LANC_TX_SUBCATEGORIA t80"_s},

        {.name = u"quEnvioSubetapa"_s, .master = u"quExames"_s, .pipeline = u"pipeEnvioSubetapa"_s,
         .sql = u"select    exame_subetapa.numexame, subetapas1.sube_tx_descricao,    "
                u"subetapas2.sube_tx_descricao sube_tx_descricao_saida,    exame_subetapa.exsu_data_envio, "
                u"exame_subetapa.exsu_tx_usuario from exame_subetapa inner join subetapas subetapas1 on "
                u"(subetapas1.sube_nr_id = exame_subetapa.exsu_nr_sube_anterior) inner join subetapas subetapas2 on "
                u"(subetapas2.sube_nr_id = exame_subetapa.exsu_nr_sube_atual) where exame_subetapa.numexame=:numexame "
                u"order by exame_subetapa.exsu_data_envio"_s,
         .fields = u"NUMEXAME t14; SUBE_TX_DESCRICAO, SUBE_TX_DESCRICAO_SAIDA t50; EXSU_DATA_ENVIO ts; "
                   u"EXSU_TX_USUARIO t15"_s},

        {.name = u"quExamesEntradaSaida"_s, .master = u"quExames"_s, .pipeline = u"pipeExamesEntradaSaida"_s,
         .sql = u"select * from EXAMES_IMPO_EXPO where  NUMEXAME=:NUMEXAME"_s,
         .fields = u"EXAMES_IMPO_EXPO_ID i; NUMEXAME t14; DATA ts; TIPO t2; FERRAMENTA t100; TIPO_DESTINATARIO t300; "
                   u"DESTINATARIO t400; USUARIOID t15"_s},

        {.name = u"quExamesMensagem"_s, .master = u"quExames"_s, .pipeline = u"pipeExamesMensagem"_s,
         .sql = u"select * from EXAMES_MENSAGEM where  NUMEXAME=:NUMEXAME"_s,
         .fields = u"EXAMES_MENSAGEM_ID i; NUMEXAME t14; DATA ts; MENSAGEM t500; USUARIOID t15"_s},

        {.name = u"quPacienteExames"_s, .master = u"quRequisicoes"_s, .pipeline = u"ppPacienteExames"_s,
         .userName = u"PacienteExames"_s,
         .sql = u"select PACIENTEID, NUMEXAME from REQUISICOES where PACIENTEID =:PACIENTEID and "
                u"NUMEXAME<>:NUMEXAME order by NUMEXAME"_s,
         .fields = u"PACIENTEID i; NUMEXAME t14"_s},

        {.name = u"quConclusoesAnteriores"_s, .master = u"quRequisicoes"_s, .pipeline = u"ppConclusoesAnteriores"_s,
         .userName = u"PacienteExames1"_s,
         .sql = u"select PACIENTEID, REQUISICOES.NUMEXAME from REQUISICOES,CONCLUSOES where PACIENTEID =:PACIENTEID "
                u"and REQUISICOES.NUMEXAME<>:NUMEXAME AND REQUISICOES.NUMEXAME = CONCLUSOES.NUMEXAME "
                u"order by REQUISICOES.NUMEXAME, CONCLUSOES.PECA"_s,
         .fields = u"PACIENTEID i; NUMEXAME t14"_s},
    };
    // The vector is built on the first call only; every later call returns the same one, which
    // lives until the program ends.
    return sources;
}

} // namespace corvelle::reports
