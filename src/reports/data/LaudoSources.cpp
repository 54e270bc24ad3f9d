// The laudo's data sources: the exam and what the built-in laudo prints of it, and the
// company, origin and insurer its guide-form fields read.
#include "reports/data/SourceFamilies.h"
#include "reports/data/SourceSpec.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

// Built once, on the first call, as a function-local static, so every caller gets a reference to
// the same vector. The language makes that first initialisation thread-safe. Source names are also
// looked up by string elsewhere, as GuideFormFields does with quEmpresa, quProcedencia,
// quConvenios and quMedicos. Likewise, calcHandler names match handler functions such as
// quRequisicoesCalcFields and quImagensCalcFields. A rename on one side must therefore be made on
// the other too.
const std::vector<SourceSpec> &laudoSources()
{
    // Each parameter in an entry's SQL names a field declared by its master. :NUMEXAME comes from
    // quExames. :PACIENTEID, :MEDICOREQUISITANTE, :CONVENIO, :PROCEDENCIA and :REQU_IN_OP3031 come
    // from quRequisicoes. :PECA in the three image sources comes from quMacroscopias,
    // quMicroscopias and quConclusoes, which also declare NUMEXAME. The calc-marked fields match
    // what the handlers write. quRequisicoes declares cfCampo13, 14, 15, 30, 31, 40 and 40a, all
    // set by quRequisicoesCalcFields, and quMedicos declares cfCampo20CBOS, set by
    // quMedicosCalcFields.
    static const std::vector<SourceSpec> sources = {
        {.name = u"quExames"_s, .pipeline = u"PipeExames"_s,
         .sql = u"select a.*, b.NOME AS TIPOEXAME from EXAMES a LEFT JOIN TIPOSEXAME b ON (a.SIGLA = b.SIGLA)  "
                u"where NUMEXAME = :NUMEXAME  order by NUMEXAME"_s,
         .fields = u"nfLoteNome t20 lookup(LoteNome in quLotesDet by NumExame); "
                   u"nfLoteData d 'dd/mm/yy' lookup(LoteData in quLotesDet by NumExame); "
                   u"nfPatologista t20 lookup(PATOLOGISTA in quPatologista by NUMEXAME); "
                   u"NUMEXAME t14 req; SIGLA t2; ESTADO f1; DATALIBERACAO ts 'dd/mm/yy'; RESPONSAVELLIBERACAO t50; "
                   u"RECEPUSU, MACROUSU, MACRORESP, MACROAUX, CONCUSU, CONCRESP, ENTRUSU, ENTRRESP t15; "
                   u"ENTRDATA ts 'dd/mm/yy'; ENTRA t150; MATDEV t50; FATSITUACAO f1; FATMEDICO t15; ABERTO f1; "
                   u"MODELOIMPRESSO t60; EXAM_IN_PENDENTE f1; EXAM_TX_OBSERVACAO memo; TIPOEXAME t50; "
                   u"EXAM_NM_PENDENTERESP t15; EXAM_IN_ASSINADO, EXAM_IN_IMPRIMIR f1; EXAM_TX_LOCAL t15; "
                   u"EXAM_IN_BLOQUEADO, EXAM_IN_INTERNET f1; EXAM_NM_NUMEXAME_LABORIGEM t14; EXAM_NM_LABORIGEM t60; "
                   u"EXAM_NM_BLOQUEIORESP t15; RESPONSAVELLIBERACAO2 t50; CONCRESP2 t15; "
                   u"FATCONFERIDO, EXAM_IN_PACQUERSITE, EXAM_IN_PACQUEREMAIL f1; EX_NR_CODIGO_BARRA, SUBE_NR_ID i; "
                   u"EXAM_TX_SENHA_INTERNET t12; HASH_DATA_CRIACAO ts; HASH t200; "
                   u"EXAM_NR_TEMPO_RECEP, EXAM_NR_TEMPO_MACRO, EXAM_NR_TEMPO_MICRO, EXAM_NR_TEMPO_CONC i; "
                   u"CITOTECNICO t15; DUVIDA f1"_s},

        {.name = u"quRequisicoes"_s, .master = u"quExames"_s, .pipeline = u"PipeRequisicoes"_s,
         .pipelineMaster = u"PipeExames"_s, .calcHandler = u"quRequisicoesCalcFields"_s,
         .sql = u"select * from REQUISICOES where NUMEXAME =:NUMEXAME"_s,
         .fields = u"NUMEXAME t14; MEDICOREQUISITANTE t14; RECEPCAODATA ts 'dd/mm/yy'; PACIENTEID i; "
                   u"ENTREGADATA ts 'dd/mm/yy'; CONVENIO, PROCEDENCIA, PRONTUARIO t50; "
                   u"REQUISICAODATA, RETIRADAMATERIALDATA ts 'dd/mm/yy'; RETIRADAMATERIALHORA t5; QTDPECAS si; "
                   u"FIXADOR t50; DADOSCLINICOS, DIAGNOSTICOCLINICO, MATERIALESPECIFICADO, MATERIALRECEBIDO memo; "
                   u"CONVENIOGUIACODCONT t6; CONVENIOUSUARIOCOD t50; REQU_VL_TOTAL_PAGAR dbl; "
                   u"REQU_TX_MOTIVO_GLOSA t255; REQU_TX_CARTA_REMESSA t12; REQU_TX_DEPENDENTE t6; REQU_TX_CID t15; "
                   u"REQU_DT_EXPEDICAO_RG ts 'dd/mm/yy'; REQU_NR_CARTAO t20; REQU_DT_VALIDADE_CARTAO ts 'dd/mm/yy'; "
                   u"CONVENIOGUIANUM t20; REQU_IN_COBRARDE f1; CONVENIOGUIANUM_PRINCIPAL t20; REQU_TX_NOMEPLANO t40; "
                   u"REQU_DT_AUTORIZACAO, REQU_DT_VALIDADE_SENHA d; REQU_IN_OP1314 f1; "
                   u"cfCampo13 t50 calc; cfCampo14 t50 calc; cfCampo15 t14 calc; cfCampo30 t18 calc; "
                   u"cfCampo31 t60 calc; REQU_IN_OP3031 f1; cfCampo40a t18 calc; cfCampo40 t14 calc; "
                   u"REQU_TX_PAGADOR_NOME t50; REQU_TX_PAGADOR_CPF t11; REQU_TX_PAGADOR_DEP_RELACAO f2; "
                   u"REQU_IN_STATUSNOTA f1; REQU_TX_IDENTIFICACAONF t10; REQU_IN_TIPO_ATENDIMENTO t2; "
                   u"REQU_TX_SENHA t100; CONVENIOGUIAOPERADORA t30; MEDICOAUXILIAR t14"_s},

        {.name = u"quPacientes"_s, .master = u"quRequisicoes"_s, .pipeline = u"PipePacientes"_s,
         .pipelineMaster = u"PipeRequisicoes"_s, .calcHandler = u"quPacientesCalcFields"_s,
         .sql = u"select pacientes.*, (PACI_NM_BAIRRO||' - '||NATURALIDADE||' - '||PACI_NM_UF||' - '||PACI_NM_CEP) "
                u"PACI_BAIRRO_CIDADE_UF_CEP, (PACI_NM_LOGRADOURO||' - '||PACI_NM_NUMERO) PACI_LOGRADOURO_COMPL "
                u"from PACIENTES where PACI_NR_PACIENTE =:PACIENTEID"_s,
         .fields = u"nfIdade, nfIdadeATUAL t20 calc; PACI_NR_PACIENTE i; NOME t50; RG t16; CPF t11; SEXO f1; "
                   u"IDADE1 si; IDADE1MEDIDA t10; IDADE2 si; IDADE2MEDIDA t10; IDADEIGNORADA, ESTADOCIVIL t1; "
                   u"ENDERECO memo; TEMPORESIDENCIA t10; PROFISSAO, LOCALTRABALHO f30; "
                   u"TELEFONE1, TELEFONE2, TELEFONE3 t12; EMAIL t50; DATANASCIMENTO ts 'dd/mm/yy'; "
                   u"ORIGEM, NATURALIDADE, COR t50; RECEBER f1; PACI_NM_LOGRADOURO t80; PACI_NM_NUMERO t12; "
                   u"PACI_NM_BAIRRO t50; PACI_NM_CEP t8; PACI_NM_UF t2; PACI_LOGRADOURO_COMPL t95; "
                   u"PACI_BAIRRO_CIDADE_UF_CEP t119; PACI_NM_MAE, PACI_NM_RESPONSAVEL t50; PACI_NR_CNS t15; "
                   u"PACI_NR_PACIENTE_LABDESTINO i; PACI_NR_PASSAPORTE t30"_s},

        {.name = u"quMedicos"_s, .master = u"quRequisicoes"_s, .pipeline = u"PipeMedicos"_s,
         .pipelineMaster = u"PipeRequisicoes"_s, .calcHandler = u"quMedicosCalcFields"_s,
         .sql = u"select * from MEDICOS where CRM =:MEDICOREQUISITANTE"_s,
         .fields = u"NOME t50; EMAIL t400; ENDERECO memo; TELRES, TELCOM, TELCEL t12; ESPECIALIDADE t30; "
                   u"OBSERVACOES memo; RECEBER f1; CRM t14; MEDI_NM_CHAVE_SLINE t12; "
                   u"MEDI_IN_VISIVEL, MEDI_IN_INTERNET, MEDI_IN_SYNCSITE f1; MEDI_TX_CRMSIGLA t7; MEDI_TX_CRMUF t2; "
                   u"MEDI_TX_CPF t11; MEDI_IN_CBOS t10; cfCampo20CBOS t10 calc; MEDI_TX_CODIGO_NA_OPERADORA t50; "
                   u"SENHA t16"_s},

        {.name = u"quMacroscopias"_s, .master = u"quExames"_s, .pipeline = u"PipeMacroscopias"_s,
         .pipelineMaster = u"PipeExames"_s, .calcHandler = u"quMacroscopiasCalcFields"_s,
         .sql = u"select * from MACROSCOPIAS where NUMEXAME =:NUMEXAME order by PECA"_s,
         .fields = u"nfPeca t20 calc; nfRepresentacao t35 calc; NUMEXAME t14; PECA i; "
                   u"MACR_DT_EXAME ts 'dd/mm/yy hh:nn:ss'; CESTA t4; DESCRICAO memo; REPRESENTACAO t1"_s},

        {.name = u"quMicroscopias"_s, .master = u"quExames"_s, .pipeline = u"PipeMicroscopias"_s,
         .pipelineMaster = u"PipeExames"_s, .calcHandler = u"quMicroscopiasCalcFields"_s,
         .sql = u"select * from MICROSCOPIAS where NUMEXAME =:NUMEXAME order by PECA"_s,
         .fields = u"nfPeca t20 calc; NUMEXAME t14; PECA i; MICR_DT_EXAME ts 'dd/mm/yy'; DESCRICAO memo"_s},

        {.name = u"quConclusoes"_s, .master = u"quExames"_s, .pipeline = u"PipeConclusoes"_s,
         .pipelineMaster = u"PipeExames"_s, .calcHandler = u"quConclusoesCalcFields"_s,
         .sql = u"select * from CONCLUSOES where NUMEXAME =:NUMEXAME order by PECA"_s,
         .fields = u"nfPeca t20 calc; NUMEXAME t14; PECA i; CONC_DT_CONCLUSAO ts 'dd/mm/yy'; DESCRICAO memo; "
                   u"CODIGOTOP, TOPOGRAFIACODIGO t15; TOPOGRAFIA_TEXTO t255; CODIGOREG, REGIAOCODIGO t15; "
                   u"REGIAOTEXTO t255"_s},

        {.name = u"quImagensMacro"_s, .master = u"quMacroscopias"_s, .pipeline = u"PipeImagensMacro"_s,
         .pipelineMaster = u"PipeMacroscopias"_s,
         .calcHandler = u"quImagensMacroCalcFields"_s,
         .sql = u"select * from IMAGENSMACRO where NUMEXAME =:NUMEXAME and PECA =:PECA and "
                u"(IMMA_IN_EXIBIR is null or IMMA_IN_EXIBIR<>'F')"_s,
         .fields = imagemFields(u"IMMA_NR_IMAGEM"_s)},

        {.name = u"quImagensMicro"_s, .master = u"quMicroscopias"_s, .pipeline = u"PipeImagensMicro"_s,
         .pipelineMaster = u"PipeMicroscopias"_s,
         .calcHandler = u"quImagensMicroCalcFields"_s,
         .sql = u"select * from IMAGENSMICRO where NUMEXAME =:NUMEXAME and PECA =:PECA and "
                u"(IMMI_IN_EXIBIR is null or IMMI_IN_EXIBIR<>'F')"_s,
         .fields = imagemFields(u"IMMI_NR_IMAGEM"_s)},

        {.name = u"quImagensConc"_s, .master = u"quConclusoes"_s, .pipeline = u"PipeImagensConc"_s,
         .pipelineMaster = u"PipeConclusoes"_s,
         .calcHandler = u"quImagensConcCalcFields"_s,
         .sql = u"select * from IMAGENSCONC where NUMEXAME =:NUMEXAME and PECA =:PECA and "
                u"(IMCO_IN_EXIBIR is null or IMCO_IN_EXIBIR<>'F')"_s,
         .fields = u"NUMEXAME t14; PECA i; IMCO_NR_IMAGEM i; DESCRICAO memo; NomeImagem t600 calc"_s},

        {.name = u"quImagens"_s, .master = u"quExames"_s, .pipeline = u"PipeImagens"_s,
         .calcHandler = u"quImagensCalcFields"_s,
         .sql = u"select * from IMAGENS where NUMEXAME =:NUMEXAME and (IMCO_IN_EXIBIR is null or IMCO_IN_EXIBIR<>'F')"_s,
         .fields = u"NomeImagem t600 calc; IMAGENS_ID i; NUMEXAME t14; TIPO f2; PECA i; DESCRICAO memo; "
                   u"IMCO_IN_EXIBIR f1"_s},

        {.name = u"quAnticorpos"_s, .master = u"quExames"_s, .pipeline = u"ppAnticorpos"_s,
         .userName = u"PipeAnticorpos"_s,
         .sql = tecnicasSql(u'A'),
         .fields = u"TECN_TX_NOME, TECN_TX_CLONE t300; TECN_TX_DILUICAO i; RESU_TX_RESULTADO t80; "
                   u"SOLI_TX_PERCENTUAL t10; SOLI_TX_OBSERVACAO_PARA_TECNICO t300; SOLI_TX_BLOCO t80; "
                   u"SOLI_TX_TECNICO_RESP, SOLI_TX_SOLICITANTE t15; "
                   u"SOLI_DT_ENTREGAR_ATE, SOLI_DT_SOLICITACAO, SOLI_DT_REALIZADO ts; SOLI_TX_CONTROLE t80; "
                   u"SOLI_NR_ORDEM si; STAT_TX_LOCAL t50"_s},

        {.name = u"quDiarioExibirnolaudoAssinado"_s, .master = u"quExames"_s,
         .pipeline = u"pipeDiarioExibirnolaudoAssinado"_s,
         .sql = u"select DIARIO.*, SEGUSUARIOS.* from  DIARIO, SEGUSUARIOS where NUMEXAME=:NUMEXAME and "
                u"DIARIO.DIAR_TX_CONCRESP=SEGUSUARIOS.USUARIOID and DIAR_IN_EXIBIR_NO_LAUDO='T' and "
                u"DIAR_TX_CONCRESP<>'' order by DIAR_NR_ID"_s,
         .fields = diarioFields()
             + u"; USUARIOID t15; NOME t50; SENHA t8; CRM t14; IMAGEM_ASSINATURA blob; SEGU_TX_CPF t12; "
               u"SEGU_TX_OBSERVACAO t150; USUA_TX_CRMSIGLA t7; USUA_TX_CRMUF t2"_s},

        {.name = u"quAssinaturasMultiplas"_s, .master = u"quExames"_s, .pipeline = u"pipeAssinaturasMultiplas"_s,
         .sql = assinaturasSql(u"order by ASSINATURA_MULTIPLA.ORDEM"_s),
         .fields = assinaturaFields(73)},

        {.name = u"quEmpresa"_s, .master = u"quRequisicoes"_s, .pipeline = u"pipeEmpresa"_s,
         .sql = u"select * from EMPRESA where EMPR_TX_CAMPO4=:REQU_IN_OP3031"_s,
         .fields = u"EMPR_TX_RAZAO_SOCIAL, EMPR_TX_NOME_FANTASIA t60; EMPR_NR_CNPJ t18; EMPR_TX_ENDERECO memo; "
                   u"EMPR_NR_TELEFONE, EMPR_NR_TELFAX t12; "
                   u"EMPR_TX_CIDADE, EMPR_TX_ESTADO, EMPR_TX_CAMPO1, EMPR_TX_CAMPO2, EMPR_TX_CAMPO3, EMPR_TX_CAMPO4 t50; "
                   u"EMPR_NR_CNES t14; EMPR_TX_PATRESP_CPF t11; EMPR_TX_PATRESP_NOME t50; EMPR_TX_PATRESP_CRM t10; "
                   u"EMPR_TX_PATRESP_CRMUF t2"_s},

        {.name = u"quProcedencia"_s, .master = u"quRequisicoes"_s, .pipeline = u"pipeProcedencia"_s,
         .userName = u"PipeProcedencia"_s,
         .sql = u"select procedencias.*, (PROC_NM_BAIRRO||' - '||CIDADE||' - '||UF||' - '||PROC_NM_CEP) "
                u"PROC_BAIRRO_CIDADE_UF_CEP, (PROC_NM_LOGRADOURO||' - '||PROC_NM_NUMERO) PROC_LOGRADOURO_COMPL "
                u"from PROCEDENCIAS where NOME =:PROCEDENCIA"_s,
         .fields = u"NOME t50; SIGLA t2; EMAIL t400; ENDERECO memo; TELCOM, TELFAX t12; PESSOARESPONSAVEL, CNPJ t50; "
                   u"OBSERVACOES memo; RECEBER, PROC_IN_VISIVEL f1; PROC_NM_LOGRADOURO t80; PROC_NM_NUMERO t12; "
                   u"PROC_NM_BAIRRO t50; PROC_NM_CEP t8; UF t2; CIDADE t50; PROC_IN_TIPOPESSOA f1; "
                   u"PROC_NM_RAZAOSOCIAL t80; PROC_NM_SITE t50; PROC_NM_INSCMUNICIPAL t20; PROC_NM_CLIENTEEM ts; "
                   u"PROC_NM_STATUSCONTRATO f1; PROC_NM_MOTIVOSUSPENCAO t80; PROC_NM_LABPARCEIRO f1; "
                   u"PROC_LOGRADOURO_COMPL t95; PROC_BAIRRO_CIDADE_UF_CEP t119; PROC_NM_CHAVE_SLINE t12; "
                   u"PROC_IN_COBRARDE f1; PROC_NR_CNES t14; PROC_IN_INTERNET, PROC_IN_SYNCSITE f1"_s},

        {.name = u"quConvenios"_s, .master = u"quRequisicoes"_s, .pipeline = u"pipeConvenios"_s,
         .sql = u"select * from CONVENIOS where NOME =:CONVENIO"_s,
         .fields = u"NOME t50; SIGLA t2; EMAIL t50; ENDERECO memo; TELCOM, TELFAX t12; "
                   u"PESSOARESPONSAVEL, CNPJ, TABELAUTILIZADA t50; OBSERVACOES memo; "
                   u"CONV_NR_LIMITE_DIAS_ENTREGA, CONV_NR_PRAZO i; CONV_FM_VALOR_LIQUIDO t30; CONV_VL_CH dbl; "
                   u"CONV_IN_MANUAL, CONV_IN_VISIVEL f1; CONV_NR_ULTIMAGUIAUSADA, CONV_NR_MAXGUIA i; "
                   u"CONV_CD_CODIGODOPRESTADOR t20; CONV_CD_REGISTROANS t12; CONV_IN_OP1314 f1; CONV_IN_OP30 f1; "
                   u"CONV_IN_OP40A f1; CONV_CD_NAOP_MEDEXE t20; CONV_LT_CAMPOSOBRIGATORIOS t255; "
                   u"CONV_IN_CAMPOSOBRIGATORIOS t50; CONV_IN_OP3031 f1"_s},
    };
    // quExames's three lookups name quLotesDet and quPatologista, which are not among these
    // entries. They resolve only once this list is combined with the others, as allSources does.
    // quImagens has no pipelineMaster, unlike the other image sources, and filters by exam alone.
    // Its TIPO and IMAGENS_ID are the fields NomeImagemGeral builds its file name from. Designated
    // initialisers must follow SourceSpec's member order, so any member added to an entry goes in
    // that order.
    return sources;
}

} // namespace corvelle::reports
