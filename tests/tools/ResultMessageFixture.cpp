/*
 * Builds the result message as one SOAP envelope string from the fixture's fields, nesting each
 * value with element(). The PDF, drawn once by laudoPdf() unless the fixture supplies its own, is
 * embedded as base64 along with its raw byte count. text() produces the message, fileBytes()
 * encodes it in Windows-1252 and appends CR LF, and writeFile() puts bytes on disk.
 */
#include "ResultMessageFixture.h"

#include "platform/Cp1252.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace corvelle::tools::testing {
namespace {

// Content goes in verbatim, with no escaping, which is why callers can pass ready-made markup such
// as the Tipo and Codigo pair below.
QString element(const QString &name, const QString &content)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + content + QLatin1String("</") + name + QLatin1Char('>');
}

// Keeps only ASCII digits: the default cnes '2077-1' becomes '20771'.
QString digitsOf(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

} // namespace

QByteArray laudoPdf()
{
    // The static lambda draws the PDF once per process, and later calls return the same bytes. The
    // inner scope destroys the painter and writer, which finishes the PDF, before the buffer's
    // bytes are returned.
    static const QByteArray drawn = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setTitle(QStringLiteral("Laudo 2024/123-A"));
            QPainter painter(&writer);
            painter.drawText(QPointF(200, 400), QStringLiteral("Laudo anatomopatológico 2024/123-A"));
            painter.drawRect(QRectF(200, 600, 3000, 800));
        }
        return bytes;
    }();
    return drawn;
}

QByteArray ResultMessageFixture::pdfBytes() const
{
    // An empty pdf field means the shared drawn laudo.
    return pdf.isEmpty() ? laudoPdf() : pdf;
}

QString ResultMessageFixture::text() const
{
    // The bytes are taken once, so Arquivo and TamanhoArquivo describe the same PDF; the size is
    // the raw byte count, not the base64 length.
    const QByteArray laudo = pdfBytes();
    const QString cnpjDigits = digitsOf(cnpj);
    QString m;
    m += QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\""
                        " xmlns:reg=\"http://www.unimed.coop.br/schemas/servico/envio/resultado-exame/"
                        "padrao-unimed/RegistroResultadoExamePadrao/\"><soapenv:Header/><soapenv:Body>"
                        "<reg:EventosSumarioClinico>");
    // The card is split by position: the first 4 characters become CodigoUnimed and the next 13
    // CodigoBeneficiario, so the default 17-character card fills both exactly.
    m += element(QStringLiteral("Beneficiario"), element(QStringLiteral("CodigoUnimed"), card.left(4)) +
                                                     element(QStringLiteral("CodigoBeneficiario"), card.mid(4, 13)));
    m += element(
        QStringLiteral("OrigemInformacao"),
        element(QStringLiteral("Entidade"),
                element(QStringLiteral("NomeEntidade"), companyName) +
                    element(QStringLiteral("CodigoEntidade"),
                            QStringLiteral("<Tipo>PRESTADOR</Tipo><Codigo>9998</Codigo>")) +
                    element(QStringLiteral("IdentificacaoEntidade"),
                            element(QStringLiteral("CNPJ"), cnpjDigits) + element(QStringLiteral("CNES"), cnes))) +
            element(QStringLiteral("IdentificacaoProfissional"),
                    element(QStringLiteral("ProfissionalNaoSaude"),
                            element(QStringLiteral("Abreviatura"), companyName) +
                                element(QStringLiteral("CadastroPessoaJuridica"), cnpjDigits) +
                                element(QStringLiteral("LoginProfissional"), companyName))));

    QString exam;
    exam +=
        element(QStringLiteral("NomeExame"), element(QStringLiteral("DescricaoElemento"), procedureName) +
                                                 element(QStringLiteral("CodigoElemento"), digitsOf(procedureCode)));
    exam += QStringLiteral("<StatusGeralExame><DescricaoElemento>Final</DescricaoElemento>"
                           "<CodigoElemento>FIN</CodigoElemento></StatusGeralExame>");
    exam += element(QStringLiteral("DataHoraStatusGeralExame"), received);
    // Clinical information and findings are left out entirely when blank or whitespace-only, so a
    // test removes either element by clearing the field.
    if (!clinical.trimmed().isEmpty())
        exam += element(QStringLiteral("InformacaoClinicaDisponibilizada"),
                        element(QStringLiteral("DescricaoElemento"), clinical));
    if (!findings.trimmed().isEmpty())
        exam += element(
            QStringLiteral("AchadosHistopatologicos"),
            element(QStringLiteral("ExameHistopatologico"),
                    element(QStringLiteral("AchadoHistopatologico"), element(QStringLiteral("Descricao"), findings))));
    // The conclusion element is always written, even when empty.
    exam += element(QStringLiteral("Conclusao"), element(QStringLiteral("Descricao"), conclusion));
    // This CNES goes through digitsOf, so the default gives 20771, whereas the origin block above
    // carries cnes as written.
    exam += element(QStringLiteral("EntidadeExecutora"), element(QStringLiteral("NomeEntidade"), companyName) +
                                                             element(QStringLiteral("CNES"), digitsOf(cnes)));
    exam += element(QStringLiteral("MedicoExecutor"), element(QStringLiteral("NomeMedico"), doctorName) +
                                                          element(QStringLiteral("TipoConselho"), council) +
                                                          element(QStringLiteral("CodigoConselho"), councilNumber) +
                                                          element(QStringLiteral("UFConselho"), councilState));
    exam +=
        element(QStringLiteral("Laudo"), element(QStringLiteral("NomeArquivo"), fileName) +
                                             element(QStringLiteral("Arquivo"), QString::fromLatin1(laudo.toBase64())) +
                                             element(QStringLiteral("TipoArquivo"), QStringLiteral("application/pdf")) +
                                             element(QStringLiteral("DataHoraLaudo"), released) +
                                             element(QStringLiteral("TamanhoArquivo"), QString::number(laudo.size())) +
                                             element(QStringLiteral("CategoriaArquivo"), QStringLiteral("LABRES")));
    exam += QStringLiteral("<Fatores/>");

    m += element(
        QStringLiteral("InformacaoClinica"),
        element(QStringLiteral("ExamesLaboratorio"), element(QStringLiteral("ResultadoExamesLaboratorio"),
                                                             element(QStringLiteral("ExamesLaboratorio"), exam))));
    m += QStringLiteral("</reg:EventosSumarioClinico></soapenv:Body></soapenv:Envelope>");
    return m;
}

QByteArray ResultMessageFixture::fileBytes() const
{
    return platform::toCp1252(text()) + "\r\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Short-circuits: false when the file cannot be opened, when fewer bytes than given are
    // written, or when the flush fails. An existing file is truncated first.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace corvelle::tools::testing
