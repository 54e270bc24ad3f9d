/*
 * Holds, in one constant array of name and SQL pairs, the statements the program issues, grouped
 * by the part of the program that sends them: start-up data sets, the settings store and
 * permission check, the exam search, the export run, the report form and the report data sources.
 * Each entry is a label and the statement text, kept with its own line breaks, spacing and letter
 * case. Some statements bind named parameters written as :NAME. Others are complete, with literal
 * values written into the text. Nothing here runs anything; code that includes this header walks
 * the array.
 */
#pragma once
// Statements the program sends to Talvora's database, as it writes them. Each must run on a
// database made from the schema: a missing table or column, or a type the server cannot
// compare, fails here long before an export or a laudo would.
#include <utility>

namespace corvelle::schema::testing {

// One statement the program sends: a label to report it by and the text itself. Both are plain
// pointers to string literals, so the whole table can be built at compile time.
struct ProgramQuery {
    // A label unique within the table. Where one part of the program sends several statements, a
    // suffix such as " insert", " update" or " (report)" keeps each label distinct, for example
    // "quEmpresa" and "quEmpresa (report)".
    const char *name;
    // The statement exactly as the program writes it, embedded newlines included. Statements with
    // :NAME placeholders, such as "quExames", need those parameters bound before they can be
    // executed. Preparing them needs no values, but it still checks every table and column they
    // name.
    const char *sql;
};

// inline constexpr gives one definition shared by every file that includes the header, and the
// unsized array takes its length from the entries. Several statements compare or insert dates as
// quoted strings, for example the search and the export record. Running them therefore also checks
// that the server converts those strings to its date and time types.
inline constexpr ProgramQuery kProgramQueries[] = {
    // Start-up data sets and shared queries of the data module.
    {"dtsExame", "select ABERTO, CONCRESP, CONCRESP2, CONCUSU, DATALIBERACAO, ENTRA, ENTRDATA, ENTRRESP, ENTRUSU, "
                 "ESTADO, EX_NR_CODIGO_BARRA, EXAM_IN_ASSINADO, EXAM_IN_BLOQUEADO, EXAM_IN_IMPRIMIR, EXAM_IN_INTERNET, "
                 "EXAM_IN_PACQUEREMAIL, EXAM_IN_PACQUERSITE, EXAM_IN_PENDENTE, EXAM_NM_BLOQUEIORESP, EXAM_NM_LABORIGEM, "
                 "EXAM_NM_NUMEXAME_LABORIGEM, EXAM_NM_PENDENTERESP, EXAM_TX_LOCAL, EXAM_TX_OBSERVACAO, FATCONFERIDO, "
                 "FATMEDICO, FATSITUACAO, MACROAUX, MACRORESP, MACROUSU, MATDEV, MODELOIMPRESSO, NUMEXAME, RECEPUSU, "
                 "RESPONSAVELLIBERACAO, RESPONSAVELLIBERACAO2, SIGLA from EXAMES\nWHERE NUMEXAME = :NUMEXAME"},
    {"dtsMedicos", "select CRM, EMAIL, ENDERECO, ESPECIALIDADE, MEDI_IN_CBOS, MEDI_IN_INTERNET, MEDI_IN_SYNCSITE, "
                   "MEDI_IN_VISIVEL, MEDI_NM_CHAVE_SLINE, MEDI_TX_CPF, MEDI_TX_CRMSIGLA, MEDI_TX_CRMUF, NOME, "
                   "OBSERVACOES, RECEBER, SENHA, TELCEL, TELCOM, TELRES from MEDICOS\nWHERE CRM = '0'"},
    {"dtsPacientes", "select COR, CPF, DATANASCIMENTO, EMAIL, ENDERECO, ESTADOCIVIL, IDADE1, IDADE1MEDIDA, IDADE2, "
                     "IDADE2MEDIDA, IDADEIGNORADA, LOCALTRABALHO, NATURALIDADE, NOME, ORIGEM, PACI_NM_BAIRRO, "
                     "PACI_NM_CEP, PACI_NM_LOGRADOURO, PACI_NM_MAE, PACI_NM_NUMERO, PACI_NM_RESPONSAVEL, PACI_NM_UF, "
                     "PACI_NR_CNS, PACI_NR_PACIENTE, PACI_NR_PACIENTE_LABDESTINO, PROFISSAO, RECEBER, RG, SEXO, "
                     "TELEFONE1, TELEFONE2, TELEFONE3, TEMPORESIDENCIA from PACIENTES\nWHERE PACI_NR_PACIENTE = -1"},
    {"dtsRequisicoes", "select CONVENIO, CONVENIOGUIACODCONT, CONVENIOGUIANUM, CONVENIOGUIANUM_PRINCIPAL, "
                       "CONVENIOUSUARIOCOD, DADOSCLINICOS, DIAGNOSTICOCLINICO, ENTREGADATA, FIXADOR, IDADE1, "
                       "IDADE1MEDIDA, IDADE2, IDADE2MEDIDA, MATERIALESPECIFICADO, MATERIALRECEBIDO, "
                       "MEDICOREQUISITANTE, NUMEXAME, PACIENTEID, PROCEDENCIA, PRONTUARIO, QTDPECAS, RECEPCAODATA, "
                       "REQU_DT_AUTORIZACAO, REQU_DT_EXPEDICAO_RG, REQU_DT_VALIDADE_CARTAO, REQU_DT_VALIDADE_SENHA, "
                       "REQU_IN_COBRARDE, REQU_IN_OP1314, REQU_IN_OP3031, REQU_NR_CARTAO, REQU_TX_CARTA_REMESSA, "
                       "REQU_TX_CID, REQU_TX_DEPENDENTE, REQU_TX_MOTIVO_GLOSA, REQU_TX_NOMEPLANO, REQU_TX_SENHA, "
                       "REQU_VL_TOTAL_PAGAR, REQUISICAODATA, RETIRADAMATERIALDATA, RETIRADAMATERIALHORA "
                       "from REQUISICOES\nWHERE NUMEXAME =:NUMEXAME"},
    {"quSiglas", "select * from SIGLAS"},
    {"quConvenios", "SELECT NOME, SIGLA FROM CONVENIOS\nORDER BY NOME"},
    {"quModelos", "select * from OPCOES where CHAVE in (select SIGLA from TIPOSEXAME)"},
    {"quProcedencias", "SELECT NOME FROM PROCEDENCIAS\nORDER BY NOME"},
    {"quEmpresa", "select * from empresa\nwhere EMPR_TX_CAMPO4 = '1'"},
    {"quModeloLaudo", "select NOME from TEMPLATES where TIPO=3 order by NOME"},

    // Settings store and permission check.
    {"LerOpcaoBanco", "select Chave, Valor from Opcoes where Chave = 'rcModLaud'"},
    {"GravarOpcaoBanco insert", "insert into OPCOES (CHAVE,VALOR) values('rcModLaud','')"},
    {"GravarOpcaoBanco update", "update OPCOES set VALOR ='Laudo Mama' where Chave = 'rcModLaud'"},
    {"TemPermissao", "select segusuariosgrupos.usuarioid from segusuariosgrupos inner join segpermissoes on "
                     "(segusuariosgrupos.grupoid = segpermissoes.grupoid) where (segusuariosgrupos.usuarioid = "
                     "'Administrador') and (segpermissoes.acaoid = 'RelAltCmd') "},

    // Exam search with every filter ticked.
    {"bbPreencherClick", "SELECT EXAMES.NUMEXAME from EXAMES INNER JOIN REQUISICOES ON "
                         "(REQUISICOES.NUMEXAME=EXAMES.NUMEXAME) LEFT OUTER JOIN EXAMES_IMPO_EXPO IE ON "
                         "(EXAMES.NUMEXAME=IE.NUMEXAME AND IE.TIPO='S' AND IE.FERRAMENTA='CORVELLE UNIMED') where "
                         "EXAMES.NUMEXAME<>'' and (EXAMES.SIGLA = 'AP') and (REQUISICOES.CONVENIO = 'Unimed') and "
                         "(REQUISICOES.Procedencia = 'Hospital') and (REQUISICOES.medicorequisitante = '12345') and "
                         "(IE.NUMEXAME is null) and (estado || '' = 'E' or estado || '' = 'T') and RecepcaoData >= "
                         "'03/18/18 00:00:00' And RecepcaoData <= '03/18/18 23:59:59' and DataLiberacao >= "
                         "'03/18/18 00:00:00' And DataLiberacao <= '03/18/18 23:59:59' GROUP by Exames.NumExame "
                         "Order by Exames.NumExame"},

    // Export run, clinical texts, records and archive.
    {"quPesqExames", "select e.NUMEXAME, r.CONVENIOUSUARIOCOD, r.DIAGNOSTICOCLINICO, r.RECEPCAODATA, e.DATALIBERACAO, "
                     "u.NOME MED_RESP_NOME, u.CRM MED_RESP_CRM, u.USUA_TX_CRMSIGLA MED_RESP_SIGLA, "
                     "u.USUA_TX_CRMUF MED_RESP_UF, p.NOME, m.NOME   from exames e  inner join requisicoes r on "
                     "(e.numexame=r.numexame)  inner join pacientes p on (r.PACIENTEID=p.PACI_NR_PACIENTE)  inner "
                     "join medicos m on (r.medicorequisitante=m.CRM)  inner join segusuarios u on (u.usuarioid = "
                     "e.concresp)  where r.numexame IN ('2024/1','2024/2')  order by e.NUMEXAME "},
    {"quMultiUso1", "select first 1 * from procedimento p inner join procedimentos pc on (p.sigla = pc.sigla) where "
                    "numexame='2024/1'"},
    {"quExamesExp", "select exames.numexame, exames.exam_nm_numexame_laborigem, pacientes.nome,exames.sigla, "
                    "requisicoes.DIAGNOSTICOCLINICO, tiposexame.nome tipo, EXAMES.dataliberacao,requisicoes.recepcaodata, "
                    "requisicoes.prontuario, medicos.crm, medicos.nome nomemedico from exames,pacientes,requisicoes, "
                    "tiposexame, medicos where exames.numexame ='2024/1' and exames.numexame=requisicoes.numexame and "
                    "requisicoes.pacienteid = pacientes.paci_nr_paciente and exames.sigla=tiposexame.sigla and "
                    "medicos.crm=requisicoes.medicorequisitante order by exames.numexame "},
    {"quDescricoes", "select exames.numexame,macroscopias.peca, macroscopias.descricao macro,microscopias.descricao "
                     "micro,conclusoes.descricao conc from exames,macroscopias,microscopias,conclusoes where "
                     "exames.numexame=macroscopias.numexame and exames.numexame=microscopias.numexame and "
                     "exames.numexame=conclusoes.numexame and macroscopias.numexame=microscopias.numexame and "
                     "macroscopias.numexame=conclusoes.numexame and microscopias.numexame=conclusoes.numexame and "
                     "macroscopias.peca=microscopias.peca and macroscopias.peca=conclusoes.peca and "
                     "microscopias.peca=conclusoes.peca and exames.numexame='2024/1'"},
    {"GeraExameEntradaSaida", " INSERT INTO EXAMES_IMPO_EXPO(NUMEXAME, DATA, TIPO, FERRAMENTA, TIPO_DESTINATARIO, "
                              "DESTINATARIO, USUARIOID) VALUES  ('2024/1', '03/05/2024 14:07:09', 'S',  'CORVELLE "
                              "UNIMED', 'EXPORTADO UNIMED', '', 'INTERNO') "},
    {"EnviaArquivoMorto", " update EXAMES set ESTADO='T' where numexame='2024/1' "},

    // Report form: templates, web password.
    {"quTemplates select", "select NOME, TIPO from TEMPLATES where TIPO =:TIPO\norder by NOME"},
    {"quTemplates insert", "insert into TEMPLATES\n  (NOME, TIPO)\nvalues\n  (:NOME, :TIPO)"},
    {"quTemplates update", "update TEMPLATES\nset\n  NOME = :NOME,\n  TIPO = :TIPO\nwhere\n  NOME = :OLD_NOME and\n"
                           "  TIPO = :OLD_TIPO"},
    {"quTemplates delete", "delete from TEMPLATES\nwhere\n  NOME = :OLD_NOME and\n  TIPO = :OLD_TIPO"},
    {"quTemplates refresh", "Select \n  NOME,\n  TIPO\nfrom TEMPLATES \nwhere\n  NOME = :NOME and\n  TIPO = :TIPO"},
    {"SenhaInternetExame select", "select numexame,exames.exam_tx_senha_internet from exames where numexame='2024/1'"},
    {"SenhaInternetExame update", "update exames set EXAM_TX_SENHA_INTERNET='abcd1234' where numexame='2024/1'"},

    // Report data sources.
    {"quExames", "select a.*, b.NOME AS TIPOEXAME from EXAMES a LEFT JOIN TIPOSEXAME b ON (a.SIGLA = b.SIGLA)  "
                 "where NUMEXAME = :NUMEXAME  order by NUMEXAME"},
    {"quRequisicoes", "select * from REQUISICOES where NUMEXAME =:NUMEXAME"},
    {"quPacientes", "select pacientes.*, (PACI_NM_BAIRRO||' - '||NATURALIDADE||' - '||PACI_NM_UF||' - '||PACI_NM_CEP) "
                    "PACI_BAIRRO_CIDADE_UF_CEP, (PACI_NM_LOGRADOURO||' - '||PACI_NM_NUMERO) PACI_LOGRADOURO_COMPL from "
                    "PACIENTES where PACI_NR_PACIENTE =:PACIENTEID"},
    {"quMedicos", "select * from MEDICOS where CRM =:MEDICOREQUISITANTE"},
    {"quMacroscopias", "select * from MACROSCOPIAS where NUMEXAME =:NUMEXAME order by PECA"},
    {"quMicroscopias", "select * from MICROSCOPIAS where NUMEXAME =:NUMEXAME order by PECA"},
    {"quConclusoes", "select * from CONCLUSOES where NUMEXAME =:NUMEXAME order by PECA"},
    {"quImagensMacro", "select * from IMAGENSMACRO where NUMEXAME =:NUMEXAME and PECA =:PECA and (IMMA_IN_EXIBIR is "
                       "null or IMMA_IN_EXIBIR<>'F')"},
    {"quImagensMicro", "select * from IMAGENSMICRO where NUMEXAME =:NUMEXAME and PECA =:PECA and (IMMI_IN_EXIBIR is "
                       "null or IMMI_IN_EXIBIR<>'F')"},
    {"quImagensConc", "select * from IMAGENSCONC where NUMEXAME =:NUMEXAME and PECA =:PECA and (IMCO_IN_EXIBIR is "
                      "null or IMCO_IN_EXIBIR<>'F')"},
    {"quImagens", "select * from IMAGENS where NUMEXAME =:NUMEXAME and (IMCO_IN_EXIBIR is null or IMCO_IN_EXIBIR<>'F')"},
    {"quAnticorpos", "select TECN_TX_NOME, TECN_TX_CLONE, TECN_TX_DILUICAO, RESU_TX_RESULTADO, SOLI_TX_PERCENTUAL, "
                     "STAT_TX_LOCAL,SOLI_TX_OBSERVACAO_PARA_TECNICO,SOLI_TX_BLOCO,SOLI_TX_TECNICO_RESP,"
                     "SOLI_TX_SOLICITANTE, SOLI_DT_ENTREGAR_ATE,SOLI_DT_SOLICITACAO,SOLI_DT_REALIZADO,SOLI_TX_CONTROLE,"
                     "TEC_ADI_SOLICIT_E_RESULT.SOLI_NR_ORDEM from TEC_ADI_SOLICIT_E_RESULT, TEC_ADI_TECNICA where "
                     "TEC_ADI_SOLICIT_E_RESULT.NUMEXAME=:NUMEXAME and "
                     "TEC_ADI_SOLICIT_E_RESULT.TECN_NR_ID=TEC_ADI_TECNICA.TECN_NR_ID and TECN_TX_TIPO='A' and "
                     "(SOLI_TX_VISIVEL_NO_LAUDO<>'F' or SOLI_TX_VISIVEL_NO_LAUDO is null) order by "
                     "TEC_ADI_SOLICIT_E_RESULT.SOLI_NR_ORDEM"},
    {"quDiarioExibirnolaudoAssinado", "select DIARIO.*, SEGUSUARIOS.* from  DIARIO, SEGUSUARIOS where "
                                      "NUMEXAME=:NUMEXAME and DIARIO.DIAR_TX_CONCRESP=SEGUSUARIOS.USUARIOID and "
                                      "DIAR_IN_EXIBIR_NO_LAUDO='T' and DIAR_TX_CONCRESP<>'' order by DIAR_NR_ID"},
    {"quAssinaturasMultiplas", "select NOME, CRM, IMAGEM_ASSINATURA, (NOME||' - ' || usua_tx_crmsigla || ' - '||CRM) "
                               "nfAssinatura, SEGU_TX_CPF, SEGU_TX_OBSERVACAO, USUA_TX_CRMSIGLA, USUA_TX_CRMUF from "
                               "SEGUSUARIOS,  ASSINATURA_MULTIPLA  where SEGUSUARIOS.USUARIOID = "
                               "ASSINATURA_MULTIPLA.CONCRESP and ASSINATURA_MULTIPLA.NUMEXAME =:NUMEXAME order by "
                               "ASSINATURA_MULTIPLA.ORDEM"},
    {"quAssinatura", "select NOME, CRM, IMAGEM_ASSINATURA, (NOME||' - ' || usua_tx_crmsigla || ' - '||CRM) "
                     "nfAssinatura, SEGU_TX_CPF, SEGU_TX_OBSERVACAO, USUA_TX_CRMSIGLA, USUA_TX_CRMUF from "
                     "SEGUSUARIOS,  ASSINATURA_MULTIPLA  where SEGUSUARIOS.USUARIOID = ASSINATURA_MULTIPLA.CONCRESP "
                     "and ASSINATURA_MULTIPLA.NUMEXAME =:NUMEXAME and ASSINATURA_MULTIPLA.ORDEM=0"},
    {"quEmpresa (report)", "select * from EMPRESA where EMPR_TX_CAMPO4=:REQU_IN_OP3031"},
    {"quProcedencia", "select procedencias.*, (PROC_NM_BAIRRO||' - '||CIDADE||' - '||UF||' - '||PROC_NM_CEP) "
                      "PROC_BAIRRO_CIDADE_UF_CEP, (PROC_NM_LOGRADOURO||' - '||PROC_NM_NUMERO) PROC_LOGRADOURO_COMPL "
                      "from PROCEDENCIAS where NOME =:PROCEDENCIA"},
    {"quConvenios (report)", "select * from CONVENIOS where NOME =:CONVENIO"},
    {"quFragmentos", "select CAPSQTD, DESCRICAO, FRAG_NR_FRAGMENTO, GRUPO, MACROPECA, NUMEXAME, QTD, REGIAO, (CASE "
                     "RECORTE WHEN 'X' THEN 'Sim' ELSE 'Não' END) AS RECORTE, DESCRICAO1, DESCRICAO2  from FRAGMENTOS "
                     "where NUMEXAME =:NUMEXAME and MACROPECA =:PECA order by FRAG_NR_FRAGMENTO "},
    {"quImagensMacroTODAS", "select * from IMAGENSMACRO where NUMEXAME =:NUMEXAME and PECA =:PECA"},
    {"quMorfo", "select * from MORFOLOGIA where NUMEXAME =:NUMEXAME and PECA =:PECA"},
    {"quDescricaoPorPeca", "select macroscopias.peca, macroscopias.descricao macro, microscopias.descricao micro, "
                           "conclusoes.descricao conc, fragmentos.grupo LocalFragmento from macroscopias inner join "
                           "microscopias on(macroscopias.numexame=microscopias.numexame and "
                           "macroscopias.peca=microscopias.peca) inner join conclusoes on "
                           "(macroscopias.numexame=conclusoes.numexame and macroscopias.peca=conclusoes.peca) left join "
                           "fragmentos on (macroscopias.numexame=fragmentos.numexame and "
                           "macroscopias.peca=fragmentos.macropeca) where ((fragmentos.frag_nr_fragmento=1) or "
                           "(fragmentos.frag_nr_fragmento is null)) and (macroscopias.NUMEXAME =:NUMEXAME ) order by "
                           "macroscopias.PECA"},
    {"quDescCod", "select DESCRICAO from DESCCOD where CAMPO =:CAMPO and GRUPO =:GRUPO and CODIGO =:CODIGO"},
    {"quMedicoAuxiliar", "select * from MEDICOS where CRM =:MEDICOAUXILIAR"},
    {"quPatologistaDesignado", "select NOME, CRM, IMAGEM_ASSINATURA, (NOME||' - ' || usua_tx_crmsigla || ' - '||CRM) "
                               "nfAssinatura, SEGU_TX_CPF, SEGU_TX_OBSERVACAO, USUA_TX_CRMSIGLA, USUA_TX_CRMUF from "
                               "SEGUSUARIOS,  EXAMES  where SEGUSUARIOS.USUARIOID = EXAMES.CONCRESP2 and "
                               "EXAMES.NUMEXAME =:NUMEXAME"},
    {"quDiario", "select * from DIARIO where NUMEXAME=:NUMEXAME"},
    {"quLotesDet", "select * from LOTESDET  where NUMEXAME =:NUMEXAME order by NUMEXAME"},
    {"quPatologista", "Select ldet.NumExame, l.Patologista from Lotes l, LotesDet ldet WHERE ldet.NumExame =:NumExame "
                      "and ldet.LoteNome=l.Nome AND ldet.LoteData=l.Lote_dt_lote order by numExame"},
    {"quProcedimento", "select P.*, Ps.NOME, ps.pros_cd_amb, Pc.CM, pc.valor valor_cad , pc.PRCO_CD_TABELA from "
                       "PROCEDIMENTO P, PROCEDIMENTOS Ps, procedimentosconvenios pc, requisicoes re where "
                       "P.SIGLA=Ps.SIGLA and p.sigla=pc.procedimento and ps.sigla=pc.procedimento and "
                       "re.convenio=pc.convenio and re.numexame=p.numexame and p.NUMEXAME =:NUMEXAME"},
    {"quQtdProcedimentos", "select  sum(qtd) SomaQtd from PROCEDIMENTO where NUMEXAME =:NUMEXAME"},
    {"quMateriais", "select MATERIAIS.*, MATERIAL.mate_material OBS_CAD from MATERIAIS, MATERIAL where "
                    "MATERIAIS.mate_material=MATERIAL.mate_material AND MATERIAIS.NUMEXAME =:NUMEXAME"},
    {"quCitologia", "select * from CITOLOGIAS where NUMEXAME=:NUMEXAME"},
    {"quLancamentos", "select * from LANCAMENTOS where NUMEXAME=:NUMEXAME"},
    {"quEnvioSubetapa", "select    exame_subetapa.numexame, subetapas1.sube_tx_descricao,    "
                        "subetapas2.sube_tx_descricao sube_tx_descricao_saida,    exame_subetapa.exsu_data_envio, "
                        "exame_subetapa.exsu_tx_usuario from exame_subetapa inner join subetapas subetapas1 on "
                        "(subetapas1.sube_nr_id = exame_subetapa.exsu_nr_sube_anterior) inner join subetapas subetapas2 "
                        "on (subetapas2.sube_nr_id = exame_subetapa.exsu_nr_sube_atual) where "
                        "exame_subetapa.numexame=:numexame order by exame_subetapa.exsu_data_envio"},
    {"quExamesEntradaSaida", "select * from EXAMES_IMPO_EXPO where  NUMEXAME=:NUMEXAME"},
    {"quExamesMensagem", "select * from EXAMES_MENSAGEM where  NUMEXAME=:NUMEXAME"},
    {"quPacienteExames", "select PACIENTEID, NUMEXAME from REQUISICOES where PACIENTEID =:PACIENTEID and "
                         "NUMEXAME<>:NUMEXAME order by NUMEXAME"},
    {"quConclusoesAnteriores", "select PACIENTEID, REQUISICOES.NUMEXAME from REQUISICOES,CONCLUSOES where PACIENTEID "
                               "=:PACIENTEID and REQUISICOES.NUMEXAME<>:NUMEXAME AND REQUISICOES.NUMEXAME = "
                               "CONCLUSOES.NUMEXAME order by REQUISICOES.NUMEXAME, CONCLUSOES.PECA"},
    {"quEtqLam", "SELECT Fragmentos.*, Macroscopias.MACR_DT_EXAME, Requisicoes.QtdPecas FROM  ( ( Fragmentos INNER "
                 "JOIN Macroscopias ON  (Fragmentos.NumExame = Macroscopias.NumExame)  AND  (Fragmentos.MacroPeca = "
                 "Macroscopias.Peca) ) INNER JOIN Requisicoes ON (Fragmentos.NumExame = Requisicoes.NumExame) ) order "
                 "by Fragmentos.NumExame, Fragmentos.Macropeca"},
    {"quLotes", "SELECT Lotes.Estado, Lotes.Nome, Lotes.LOTE_DT_LOTE , Lotes.Patologista, Macroscopias.NumExame, "
                "Macroscopias.Peca, Fragmentos.MacroPeca, Fragmentos.Recorte, Fragmentos.Regiao, Fragmentos.Qtd, "
                "Fragmentos.CapsQtd, Requisicoes.EntregaData, DATALIBERACAO FROM Lotes, LotesDet, Requisicoes, "
                "Macroscopias, Fragmentos, Exames WHERE (LotesDet.NumExame=Requisicoes.NumExame) And "
                "(Requisicoes.NumExame=Macroscopias.NumExame) And (Lotes.LOTE_DT_LOTE=LotesDet.LoteData) And "
                "(Lotes.Nome=LotesDet.LoteNome) And (Macroscopias.Peca=Fragmentos.MacroPeca) And "
                "(Macroscopias.NumExame=Fragmentos.NumExame) And (Exames.NumExame=Requisicoes.NumExame) and "
                "Requisicoes.NumExame = '1' ORDER BY Lotes.Nome, "
                "Lotes.LOTE_DT_LOTE, Requisicoes.EntregaData, Macroscopias.NumExame, Macroscopias.Peca"},
    {"quLotesResu", "SELECT Lotes.Estado, Lotes.LOTE_DT_LOTE, Lotes.Nome, Lotes.Patologista, "
                    "CAST(Count(LotesDet.NumExame) AS INTEGER) AS QtdExames, sum(requisicoes.qtdpecas) QtdPecas FROM "
                    "Lotes LEFT JOIN LotesDet ON (Lotes.LOTE_DT_LOTE = LotesDet.LoteData) AND (Lotes.Nome = "
                    "LotesDet.LoteNome) left join requisicoes on(requisicoes.numexame=lotesdet.numexame) GROUP BY "
                    "Lotes.Estado, Lotes.LOTE_DT_LOTE, Lotes.Nome, Lotes.Patologista ORDER BY Lotes.LOTE_DT_LOTE, "
                    "Lotes.Patologista, Lotes.Nome"},
    {"quRelatorioPendentes", "select REQUISICOES.ENTREGADATA, EXAMES.ESTADO, EXAMES.NUMEXAME  from EXAMES, "
                             "REQUISICOES where EXAMES.ESTADO <> 'T' and REQUISICOES.ENTREGADATA > '09/07/98'"},
    {"quExamesAntigos", "select * from RESULTADOS_ANTIGOS where NUMEXAME=''"},
};

} // namespace corvelle::schema::testing
