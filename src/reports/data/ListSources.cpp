// The sources with no master: slide labels and batches, the pending list, old results and
// the template list. Their texts are fixed; nothing in the program narrows them except the
// label writer (quEtqLam) and the template selector (quTemplates).
#include "reports/data/SourceSpec.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

// A function-local static, built once on the first call and shared by reference with every caller.
const std::vector<SourceSpec> &listSources()
{
    // None of these entries sets master or pipelineMaster. quEtqLam's inner joins leave out any
    // fragment lacking a matching macroscopy piece or requisition. quLotesResu's left joins keep a
    // batch with no detail rows: COUNT over the null NumExame gives 0 exams, and SUM gives null
    // pieces. The filters written into quLotes (exam '1'), quExamesAntigos (empty exam) and
    // quRelatorioPendentes (a date literal) belong to the fixed texts.
    static const std::vector<SourceSpec> sources = {
        // The design text; the label writer narrows it to one exam while it writes a file.
        {.name = u"quEtqLam"_s,
         .sql = u"SELECT Fragmentos.*, Macroscopias.MACR_DT_EXAME, Requisicoes.QtdPecas FROM  ( ( Fragmentos INNER "
                u"JOIN Macroscopias ON  (Fragmentos.NumExame = Macroscopias.NumExame)  AND  (Fragmentos.MacroPeca = "
                u"Macroscopias.Peca) ) INNER JOIN Requisicoes ON (Fragmentos.NumExame = Requisicoes.NumExame) ) "
                u"order by Fragmentos.NumExame, Fragmentos.Macropeca"_s,
         .fields = u"NUMEXAME t14; MACROPECA i; GRUPO t30; REGIAO t4; RECORTE t1; FRAG_NR_FRAGMENTO i; "
                   u"DESCRICAO t30; QTD, CAPSQTD si; MACR_DT_EXAME ts 'dd/mm/yy'; QTDPECAS si"_s},

        // Exames is joined on the exam for its release date: left unjoined it repeated every
        // batch row once per exam in the database.
        {.name = u"quLotes"_s, .pipeline = u"PipeLotes"_s, .calcHandler = u"quLotesCalcFields"_s,
         .sql = u"SELECT Lotes.Estado, Lotes.Nome, Lotes.LOTE_DT_LOTE , Lotes.Patologista, Macroscopias.NumExame, "
                u"Macroscopias.Peca, Fragmentos.MacroPeca, Fragmentos.Recorte, Fragmentos.Regiao, Fragmentos.Qtd, "
                u"Fragmentos.CapsQtd, Requisicoes.EntregaData, DATALIBERACAO FROM Lotes, LotesDet, Requisicoes, "
                u"Macroscopias, Fragmentos, Exames WHERE (LotesDet.NumExame=Requisicoes.NumExame) And "
                u"(Requisicoes.NumExame=Macroscopias.NumExame) And (Lotes.LOTE_DT_LOTE=LotesDet.LoteData) And "
                u"(Lotes.Nome=LotesDet.LoteNome) And (Macroscopias.Peca=Fragmentos.MacroPeca) And "
                u"(Macroscopias.NumExame=Fragmentos.NumExame) And (Exames.NumExame=Requisicoes.NumExame) and "
                u"Requisicoes.NumExame = '1' ORDER BY Lotes.Nome, "
                u"Lotes.LOTE_DT_LOTE, Requisicoes.EntregaData, Macroscopias.NumExame, Macroscopias.Peca"_s,
         .fields = u"nfPeca, nfRecorte t20 calc; NOME t6; LOTE_DT_LOTE ts 'dd/mm/yy'; PATOLOGISTA t15; NUMEXAME t14; "
                   u"PECA, MACROPECA i; RECORTE t1; REGIAO t4; QTD, CAPSQTD si; ENTREGADATA ts 'dd/mm/yy'; "
                   u"ESTADO f1; DATALIBERACAO ts"_s},

        {.name = u"quLotesResu"_s, .pipeline = u"pipeLotesResu"_s, .calcHandler = u"quLotesResuCalcFields"_s,
         .sql = u"SELECT Lotes.Estado, Lotes.LOTE_DT_LOTE, Lotes.Nome, Lotes.Patologista, "
                u"CAST(Count(LotesDet.NumExame) AS INTEGER) AS QtdExames, sum(requisicoes.qtdpecas) QtdPecas FROM "
                u"Lotes LEFT JOIN LotesDet ON (Lotes.LOTE_DT_LOTE = LotesDet.LoteData) AND (Lotes.Nome = "
                u"LotesDet.LoteNome) left join requisicoes on(requisicoes.numexame=lotesdet.numexame) GROUP BY "
                u"Lotes.Estado, Lotes.LOTE_DT_LOTE, Lotes.Nome, Lotes.Patologista ORDER BY Lotes.LOTE_DT_LOTE, "
                u"Lotes.Patologista, Lotes.Nome"_s,
         .fields = u"nfQtdCaps, nfQtdLamina i calc; LOTE_DT_LOTE ts 'dd/mm/yy'; NOME t6; PATOLOGISTA t15; "
                   u"QTDEXAMES i; ESTADO f1; QTDPECAS i64"_s},

        {.name = u"quRelatorioPendentes"_s, .pipeline = u"pipeRelatoriosPendentes"_s,
         .sql = u"select REQUISICOES.ENTREGADATA, EXAMES.ESTADO, EXAMES.NUMEXAME  from EXAMES, REQUISICOES where "
                u"EXAMES.ESTADO <> 'T' and REQUISICOES.ENTREGADATA > '09/07/98'"_s,
         .fields = u"ENTREGADATA ts 'dd/mm/yy'; ESTADO f1; NUMEXAME t14"_s},

        {.name = u"quExamesAntigos"_s, .pipeline = u"pipeExamesAntigos"_s,
         .sql = u"select * from RESULTADOS_ANTIGOS where NUMEXAME=''"_s,
         .fields = u"NUMEXAME t14; ESTADO, FATSITUACAO t1; RECEPUSU, MACROUSU t15; CONCUSU t45; "
                   u"RESPONSAVELLIBERACAO t50; ENTRRESP t15; ENTRA t50; MODELOIMPRESSO t60; "
                   u"ENTRDATA, DATALIBERACAO, RECEPCAODATA, REQUISICAODATA ts; CONVENIO, PROCEDENCIA t100; "
                   u"PRONTUARIO t10; DADOSCLINICOS, DIAGNOSTICOCLINICO, MATERIALESPECIFICADO memo; "
                   u"CONVENIOGUIANUM, CONVENIOUSUARIOCOD t20; REQU_VL_TOTAL_PAGAR dec2; REQU_TX_NOMEPLANO t40; "
                   u"PACIENTEID i; MEDICOREQUISITANTE t14; NOME t100; RG t16; SEXO t1; IDADE1 si; IDADE1MEDIDA t10; "
                   u"ESTADOCIVIL f1; ENDERECO memo; TELEFONE1, TELEFONE2, TELEFONE3 t12; EMAIL t50; "
                   u"DATANASCIMENTO ts; PACI_NM_MAE, PACI_NM_RESPONSAVEL t100; DESCRICAO memo; "
                   u"NOMEMEDREQUISITANTE t100; TOPOGRAFIA, MORFOLOGIA t255"_s},

        // The template selector's list; its parameter is the report kind (its editing belongs
        // to the template catalogue).
        {.name = u"quTemplates"_s, .pipeline = u"pipeTemplates"_s,
         .sql = u"select NOME, TIPO from TEMPLATES where TIPO =:TIPO order by NOME"_s,
         .fields = u"NOME t60; TIPO i"_s},
    };
    return sources;
}

// Builds a fresh vector on every call by copying the laudo sources, then the exam-detail sources,
// then these. That order is kept, nothing is merged, and a name present in two lists appears
// twice.
std::vector<SourceSpec> allSources()
{
    // Starting from a copy of the laudo list puts its entries first.
    std::vector<SourceSpec> all = laudoSources();
    // Pointers to the static vectors avoid copying them into the initializer list before
    // inserting.
    for (const auto *part : {&examDetailSources(), &listSources()})
        all.insert(all.end(), part->begin(), part->end());
    return all;
}

} // namespace corvelle::reports
