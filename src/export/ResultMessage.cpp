/*
 * Builds the SOAP envelope text for one exam's result. Writer appends tags in a fixed order, with
 * no whitespace between them. MontaMensagemResultado reads the PDF first, then writes the
 * beneficiary, the information's origin, the clinical result and the laudo. Only values pass
 * through xmlText; tag names and fixed fragments are written verbatim. replaceTypographicQuotes
 * and messageTimestamp prepare the texts and times that go into the message.
 */
#include "export/ResultMessage.h"

#include "db/DataModule.h"
#include "export/NomeArquivoSeguro.h"
#include "export/XmlText.h"
#include "text/BlankText.h"

namespace corvelle::exporting {
namespace {

using db::TdmCorvelle;

// The message is text put together from fixed fragments and values, tag by tag, so that the
// bytes the service gets are exactly the ones written here.
class Writer {
public:
    // Tag names are written as given, never escaped, so they must be literal element names.
    void open(const char *name) { m_text += u'<' + QLatin1String(name) + u'>'; }
    void close(const char *name) { m_text += QLatin1String("</") + QLatin1String(name) + u'>'; }
    void fixed(QStringView fragment) { m_text += fragment; }
    // Escapes only the value, then wraps it in its tag.
    void value(const char *name, QStringView value)
    {
        open(name);
        m_text += xmlText(value);
        close(name);
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace

QString replaceTypographicQuotes(QString text)
{
    // Only the two curly double quotes are changed; curly single quotes stay as they are.
    text.replace(QChar(u'“'), QChar(u'\''));
    text.replace(QChar(u'”'), QChar(u'\''));
    return text;
}

QString messageTimestamp(const QDateTime &time)
{
    // An invalid time, as read from NULL, gives the Delphi zero date instead of an empty value.
    if (!time.isValid())
        return QStringLiteral("1899-12-30T00:00:00");
    // The date and the time are formatted separately with fixed patterns, so milliseconds and time
    // zone are dropped: 14:07:09.500 becomes "T14:07:09".
    return time.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' + time.time().toString(QStringLiteral("HH:mm:ss"));
}

QString MontaMensagemResultado(const ResultMessageInput &in)
{
    // Dots, slash and dash are dropped; the digits are sent both as CNPJ and as
    // CadastroPessoaJuridica.
    const QString cnpj = TdmCorvelle::SomenteNumeros(in.companyCnpj);
    // The PDF is read before any tag is written. A missing file still yields a message, with
    // "Error" as its content and -1 as its size.
    const QString pdfContent = TdmCorvelle::ArquivoParaBase64(in.pdfPath);
    const qint64 pdfSize = TdmCorvelle::TamanhoArquivo(in.pdfPath);

    Writer w;
    w.fixed(QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"") + kSoapEnvelopeNamespace
            + QStringLiteral("\" xmlns:reg=\"") + kRegNamespace + QStringLiteral("\">"));
    w.fixed(u"<soapenv:Header/>");
    w.open("soapenv:Body");
    w.open("reg:EventosSumarioClinico");

    w.open("Beneficiario");
    // A 17-character card splits into its first 4 characters and the next 13.
    w.value("CodigoUnimed", QStringView(in.card).left(4));
    w.value("CodigoBeneficiario", QStringView(in.card).mid(4).left(13));
    w.close("Beneficiario");

    w.open("OrigemInformacao");
    w.open("Entidade");
    w.value("NomeEntidade", in.companyName);
    w.open("CodigoEntidade");
    // The entity type and code are fixed text, the same for every exam.
    w.fixed(u"<Tipo>PRESTADOR</Tipo><Codigo>9998</Codigo>");
    w.close("CodigoEntidade");
    w.open("IdentificacaoEntidade");
    w.value("CNPJ", cnpj);
    // Here the CNES is sent as stored; in EntidadeExecutora below only its digits are sent.
    w.value("CNES", in.companyCnes);
    w.close("IdentificacaoEntidade");
    w.close("Entidade");
    w.open("IdentificacaoProfissional");
    w.open("ProfissionalNaoSaude");
    // The company name also fills the abbreviation and login fields.
    w.value("Abreviatura", in.companyName);
    w.value("CadastroPessoaJuridica", cnpj);
    w.value("LoginProfissional", in.companyName);
    w.close("ProfissionalNaoSaude");
    w.close("IdentificacaoProfissional");
    w.close("OrigemInformacao");

    w.open("InformacaoClinica");
    w.open("ExamesLaboratorio");
    w.open("ResultadoExamesLaboratorio");
    // A second ExamesLaboratorio element nests inside ResultadoExamesLaboratorio; the closes below
    // undo the three opens in reverse order.
    w.open("ExamesLaboratorio");
    w.open("NomeExame");
    w.value("DescricaoElemento", in.procedureName);
    w.value("CodigoElemento", TdmCorvelle::SomenteNumeros(in.procedureCode));
    w.close("NomeExame");
    w.open("StatusGeralExame");
    w.fixed(u"<DescricaoElemento>Final</DescricaoElemento><CodigoElemento>FIN</CodigoElemento>");
    w.close("StatusGeralExame");
    w.value("DataHoraStatusGeralExame", messageTimestamp(in.received));

    // A blank clinical or findings text leaves out its whole element. The conclusion below is
    // always written, even when blank.
    if (!text::isBlankText(in.clinicalText)) {
        w.open("InformacaoClinicaDisponibilizada");
        w.value("DescricaoElemento", in.clinicalText);
        w.close("InformacaoClinicaDisponibilizada");
    }
    if (!text::isBlankText(in.findingsText)) {
        w.open("AchadosHistopatologicos");
        w.open("ExameHistopatologico");
        w.open("AchadoHistopatologico");
        w.value("Descricao", in.findingsText);
        w.close("AchadoHistopatologico");
        w.close("ExameHistopatologico");
        w.close("AchadosHistopatologicos");
    }
    w.open("Conclusao");
    w.value("Descricao", in.conclusionText);
    w.close("Conclusao");

    w.open("EntidadeExecutora");
    w.value("NomeEntidade", in.companyName);
    w.value("CNES", TdmCorvelle::SomenteNumeros(in.companyCnes));
    w.close("EntidadeExecutora");

    w.open("MedicoExecutor");
    w.value("NomeMedico", in.pathologistName);
    w.value("TipoConselho", in.pathologistCouncil);
    w.value("CodigoConselho", in.pathologistNumber);
    w.value("UFConselho", in.pathologistState);
    w.close("MedicoExecutor");

    w.open("Laudo");
    // Same base name as the PDF written under TEMP, plus ".pdf".
    w.value("NomeArquivo", NomeArquivoSeguro(in.examNumber) + QStringLiteral(".pdf"));
    w.value("Arquivo", pdfContent);
    w.value("TipoArquivo", u"application/pdf");
    w.value("DataHoraLaudo", messageTimestamp(in.released));
    // Decimal byte count, -1 when the file was missing.
    w.value("TamanhoArquivo", QString::number(pdfSize));
    w.value("CategoriaArquivo", u"LABRES");
    w.close("Laudo");
    w.fixed(u"<Fatores/>");

    w.close("ExamesLaboratorio");
    w.close("ResultadoExamesLaboratorio");
    w.close("ExamesLaboratorio");
    w.close("InformacaoClinica");
    w.close("reg:EventosSumarioClinico");
    w.close("soapenv:Body");
    w.close("soapenv:Envelope");
    return w.text();
}

} // namespace corvelle::exporting
