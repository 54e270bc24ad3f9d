// The insurer's guide-form fields of the requisition and the doctor's occupation code.
#include "db/Dataset.h"
#include "reports/data/CalcHandlers.h"
#include "reports/data/ReportDataSources.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {

// A detail that does not show the requisition being calculated is run again for it (a
// closed one reads as empty, so it opens here whenever the requisition names something).
void acompanha(db::Dataset &detail, QStringView campo, const db::Dataset &requisicao, QStringView campoRequisicao)
{
    // Both sides are compared as text. When the requisition's value is empty and the detail is
    // closed, they already match, so the detail stays closed.
    if (detail.text(campo) != requisicao.text(campoRequisicao)) {
        detail.close();
        detail.open();
    }
}

} // namespace

// The three details are realigned before any field is read, because the calc fields below read
// their current rows.
void quRequisicoesCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    db::Dataset &empresa = sources.dataset(u"quEmpresa");
    db::Dataset &procedencia = sources.dataset(u"quProcedencia");
    db::Dataset &convenios = sources.dataset(u"quConvenios");
    db::Dataset &medicos = sources.dataset(u"quMedicos");
    // The company is only opened when closed. Unlike the other three sources, it is never compared
    // with the requisition.
    if (!empresa.isOpen())
        empresa.open();
    acompanha(procedencia, u"NOME", ds, u"PROCEDENCIA");
    acompanha(convenios, u"NOME", ds, u"CONVENIO");
    acompanha(medicos, u"CRM", ds, u"MEDICOREQUISITANTE");

    // Option "O" on the insurer takes the insurer's provider code. Any other value, empty
    // included, falls back to the company's CNPJ.
    ds.setCalc(u"cfCampo30", convenios.text(u"CONV_IN_OP30") == u"O" ? convenios.text(u"CONV_CD_CODIGODOPRESTADOR")
                                                                      : empresa.text(u"EMPR_NR_CNPJ"));
    ds.setCalc(u"cfCampo31", empresa.text(u"EMPR_TX_RAZAO_SOCIAL"));
    ds.setCalc(u"cfCampo40", empresa.text(u"EMPR_NR_CNES"));
    ds.setCalc(u"cfCampo40a", convenios.text(u"CONV_IN_OP40A") == u"O" ? convenios.text(u"CONV_CD_NAOP_MEDEXE")
                                                                        : empresa.text(u"EMPR_TX_PATRESP_CPF"));

    // Option "L" reads back cfCampo30, 31 and 40, so those must be set above first. cfCampo15
    // stays empty for M, N and C.
    const QString op = ds.text(u"REQU_IN_OP1314");
    QString campo13, campo14, campo15;
    if (op == u"M") {
        campo13 = medicos.text(u"MEDI_TX_CPF");
        campo14 = medicos.text(u"NOME");
    } else if (op == u"L") {
        campo13 = ds.text(u"cfCampo30");
        campo14 = ds.text(u"cfCampo31");
        campo15 = ds.text(u"cfCampo40");
    } else if (op == u"N") {
        campo13 = medicos.text(u"MEDI_TX_CODIGO_NA_OPERADORA");
        if (campo13.isEmpty())
            campo13 = medicos.text(u"CRM");
        campo14 = medicos.text(u"NOME");
    } else if (op == u"C") {
        campo13 = medicos.text(u"CRM");
        campo14 = medicos.text(u"NOME");
    } else {
        campo13 = procedencia.text(u"CNPJ");
        campo14 = procedencia.text(u"NOME");
        campo15 = procedencia.text(u"PROC_NR_CNES");
    }
    ds.setCalc(u"cfCampo13", campo13);
    ds.setCalc(u"cfCampo14", campo14);
    ds.setCalc(u"cfCampo15", campo15);
}

void quMedicosCalcFields(db::Dataset &ds, ReportDataSources &)
{
    const QString cbos = ds.text(u"MEDI_IN_CBOS");
    // An empty CBOS becomes the fixed code "2231"; any other value passes through unchanged.
    ds.setCalc(u"cfCampo20CBOS", cbos.isEmpty() ? u"2231"_s : cbos);
}

} // namespace corvelle::reports
