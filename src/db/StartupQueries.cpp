/*
 * Assigns statement text to the data module's data sets and queries. Column lists are joined one
 * per line under select, followed by the FROM and WHERE parts as given.
 */
#include "db/StartupQueries.h"

#include "db/DataModule.h"

#include <QStringList>

namespace corvelle::db::startup {
namespace {

QString selectColumns(const QStringList &columns, const QString &from, const QString &where)
{
    // For columns {"A","B"}, from "from X" and where "W", the result is "select\n  A,\n  B\nfrom
    // X\nW".
    return QStringLiteral("select\n  ") + columns.join(QStringLiteral(",\n  ")) + u'\n' + from + u'\n' + where;
}

} // namespace

void assignSql(TdmCorvelle &dm)
{
    // Bound to one exam through :NUMEXAME, which Statement turns into a positional placeholder
    // when it prepares the text.
    dm.dtsExame.setSql(selectColumns(
        {"ABERTO", "CONCRESP", "CONCRESP2", "CONCUSU", "DATALIBERACAO", "ENTRA", "ENTRDATA", "ENTRRESP",
         "ENTRUSU", "ESTADO", "EX_NR_CODIGO_BARRA", "EXAM_IN_ASSINADO", "EXAM_IN_BLOQUEADO", "EXAM_IN_IMPRIMIR",
         "EXAM_IN_INTERNET", "EXAM_IN_PACQUEREMAIL", "EXAM_IN_PACQUERSITE", "EXAM_IN_PENDENTE",
         "EXAM_NM_BLOQUEIORESP", "EXAM_NM_LABORIGEM", "EXAM_NM_NUMEXAME_LABORIGEM", "EXAM_NM_PENDENTERESP",
         "EXAM_TX_LOCAL", "EXAM_TX_OBSERVACAO", "FATCONFERIDO", "FATMEDICO", "FATSITUACAO", "MACROAUX",
         "MACRORESP", "MACROUSU", "MATDEV", "MODELOIMPRESSO", "NUMEXAME", "RECEPUSU", "RESPONSAVELLIBERACAO",
         "RESPONSAVELLIBERACAO2", "SIGLA"},
        "from EXAMES", "WHERE NUMEXAME = :NUMEXAME"));
    // Filters on the literal CRM '0' instead of a parameter, so the data set opens with no value
    // bound.
    dm.dtsMedicos.setSql(selectColumns(
        {"CRM", "EMAIL", "ENDERECO", "ESPECIALIDADE", "MEDI_IN_CBOS", "MEDI_IN_INTERNET", "MEDI_IN_SYNCSITE",
         "MEDI_IN_VISIVEL", "MEDI_NM_CHAVE_SLINE", "MEDI_TX_CPF", "MEDI_TX_CRMSIGLA", "MEDI_TX_CRMUF", "NOME",
         "OBSERVACOES", "RECEBER", "SENHA", "TELCEL", "TELCOM", "TELRES"},
        "from MEDICOS", "WHERE CRM = '0'"));
    // Uses the same pattern with the literal -1, so no parameter is needed to open it.
    dm.dtsPacientes.setSql(selectColumns(
        {"COR", "CPF", "DATANASCIMENTO", "EMAIL", "ENDERECO", "ESTADOCIVIL", "IDADE1", "IDADE1MEDIDA", "IDADE2",
         "IDADE2MEDIDA", "IDADEIGNORADA", "LOCALTRABALHO", "NATURALIDADE", "NOME", "ORIGEM", "PACI_NM_BAIRRO",
         "PACI_NM_CEP", "PACI_NM_LOGRADOURO", "PACI_NM_MAE", "PACI_NM_NUMERO", "PACI_NM_RESPONSAVEL",
         "PACI_NM_UF", "PACI_NR_CNS", "PACI_NR_PACIENTE", "PACI_NR_PACIENTE_LABDESTINO", "PROFISSAO",
         "RECEBER", "RG", "SEXO", "TELEFONE1", "TELEFONE2", "TELEFONE3", "TEMPORESIDENCIA"},
        "from PACIENTES", "WHERE PACI_NR_PACIENTE = -1"));
    // select * has no column list, so opening it checks only that SIGLAS exists.
    dm.quSiglas.setSql(QStringLiteral("select * from SIGLAS"));
    // ":NUMEXAME" written with no space after "=" is still a parameter, because positionalSql
    // looks only at the colon and the identifier that follows it.
    dm.dtsRequisicoes.setSql(selectColumns(
        {"CONVENIO", "CONVENIOGUIACODCONT", "CONVENIOGUIANUM", "CONVENIOGUIANUM_PRINCIPAL", "CONVENIOUSUARIOCOD",
         "DADOSCLINICOS", "DIAGNOSTICOCLINICO", "ENTREGADATA", "FIXADOR", "IDADE1", "IDADE1MEDIDA", "IDADE2",
         "IDADE2MEDIDA", "MATERIALESPECIFICADO", "MATERIALRECEBIDO", "MEDICOREQUISITANTE", "NUMEXAME",
         "PACIENTEID", "PROCEDENCIA", "PRONTUARIO", "QTDPECAS", "RECEPCAODATA", "REQU_DT_AUTORIZACAO",
         "REQU_DT_EXPEDICAO_RG", "REQU_DT_VALIDADE_CARTAO", "REQU_DT_VALIDADE_SENHA", "REQU_IN_COBRARDE",
         "REQU_IN_OP1314", "REQU_IN_OP3031", "REQU_NR_CARTAO", "REQU_TX_CARTA_REMESSA", "REQU_TX_CID",
         "REQU_TX_DEPENDENTE", "REQU_TX_MOTIVO_GLOSA", "REQU_TX_NOMEPLANO", "REQU_TX_SENHA",
         "REQU_VL_TOTAL_PAGAR", "REQUISICAODATA", "RETIRADAMATERIALDATA", "RETIRADAMATERIALHORA"},
        "from REQUISICOES", "WHERE NUMEXAME =:NUMEXAME"));
    dm.quConvenios.setSql(QStringLiteral("SELECT NOME, SIGLA FROM CONVENIOS\nORDER BY NOME"));
    // Keeps only the OPCOES rows whose CHAVE matches a SIGLA in TIPOSEXAME.
    dm.quModelos.setSql(QStringLiteral("select * from OPCOES where CHAVE in (select SIGLA from TIPOSEXAME)"));
    dm.quProcedencias.setSql(QStringLiteral("SELECT NOME FROM PROCEDENCIAS\nORDER BY NOME"));
    // Compares EMPR_TX_CAMPO4 with the text '1', not with a number.
    dm.quEmpresa.setSql(QStringLiteral("select * from empresa\nwhere EMPR_TX_CAMPO4 = '1'"));
    // laudoModelInCatalogue runs this same text and compares its NOME column.
    dm.quModeloLaudo.setSql(QStringLiteral("select NOME from TEMPLATES where TIPO=3 order by NOME"));
}

} // namespace corvelle::db::startup
