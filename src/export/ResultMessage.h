#pragma once
// The SOAP result message for Unimed's "RegistroResultadoExamePadrao": one exam per message,
// written as one line of elements (only the values' own line breaks break it).
#include <QDateTime>
#include <QString>

namespace corvelle::exporting {

// The service's schema namespace, bound to the prefix reg.
inline const QString kRegNamespace = QStringLiteral(
    "http://integracao-res.unimed.com.br/schemas/servico/envio/resultado-exame/padrao-unimed/"
    "RegistroResultadoExamePadrao/");
inline const QString kSoapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// What one message carries, as the export run reads it from its exam query, the company row
// and the procedure row. Texts as stored unless said otherwise.
struct ResultMessageInput {
    QString examNumber;             // NUMEXAME
    QString card;                   // REQUISICOES.CONVENIOUSUARIOCOD, 17 characters, untrimmed
    QString companyName;            // EMPRESA.EMPR_TX_NOME_FANTASIA (empty without a company row)
    QString companyCnpj;            // EMPRESA.EMPR_NR_CNPJ, dots, slash and dash allowed
    QString companyCnes;            // EMPRESA.EMPR_NR_CNES, dash allowed
    QString procedureName;          // PROCEDIMENTOS.NOME
    QString procedureCode;          // PROCEDIMENTOS.PROS_CD_AMB (its digits are sent)
    QDateTime received;             // REQUISICOES.RECEPCAODATA; invalid for NULL
    QDateTime released;             // EXAMES.DATALIBERACAO; invalid for NULL
    QString clinicalText;           // TextoPlano(DIAGNOSTICOCLINICO), quotes replaced
    QString findingsText;           // MontaTextoClinico(n, "AI"), quotes replaced
    QString conclusionText;         // MontaTextoClinico(n, "C"), quotes replaced
    QString pathologistName;        // MED_RESP_NOME
    QString pathologistCouncil;     // MED_RESP_SIGLA (CRM, …)
    QString pathologistNumber;      // MED_RESP_CRM
    QString pathologistState;       // MED_RESP_UF
    QString pdfPath;                // program folder + "TEMP/" + NomeArquivoSeguro(examNumber) + ".pdf"
};

// The typographic double quotes “ and ” become the apostrophe; nothing else changes. Applied
// by the run to the clinical, findings and conclusion texts before they go into the message.
QString replaceTypographicQuotes(QString text);

// "yyyy-mm-ddThh:nn:ss", no fraction, no zone; an invalid (NULL) time counts as Delphi's
// zero and gives 1899-12-30T00:00:00.
QString messageTimestamp(const QDateTime &time);

// The message, before accent folding. Reads the PDF at pdfPath now: its Base64 content
// (ArquivoParaBase64: "Error" when missing, unreadable or empty) and its size (TamanhoArquivo:
// -1 when missing). Values are escaped for XML (see xmlText); everything else is fixed text.
QString MontaMensagemResultado(const ResultMessageInput &input);

} // namespace corvelle::exporting
