package corvelle.standin;

import static corvelle.standin.ElementRule.element;
import static corvelle.standin.ElementRule.leaf;

import java.io.IOException;
import java.io.StringReader;
import java.net.URI;
import java.net.URISyntaxException;
import java.time.LocalDateTime;
import java.time.format.DateTimeParseException;
import java.util.ArrayList;
import java.util.Base64;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Pattern;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.xml.sax.InputSource;
import org.xml.sax.SAXException;
import org.xml.sax.SAXParseException;
import org.xml.sax.helpers.DefaultHandler;

/**
 * Judges one result message the way the registration service does: a SOAP 1.1 envelope whose
 * body holds reg:EventosSumarioClinico with every element of the result in its place and order,
 * the beneficiary card split 4 + 13, and the laudo as a Base64 PDF of the declared size.
 * The first fault found is the answer; nothing past it is looked at.
 */
final class ResultMessageCheck {
    static final String SOAP_NS = "http://schemas.xmlsoap.org/soap/envelope/";
    /** The host of the schema namespace is the insurer's; its path is what identifies the service. */
    static final String SCHEMA_PATH =
            "/schemas/servico/envio/resultado-exame/padrao-unimed/RegistroResultadoExamePadrao/";

    /** What the service needs from a message that passed. */
    record Checked(String card, String fileName) {}

    private static final Pattern TIMESTAMP = Pattern.compile("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}");
    private static final Pattern DIGITS = Pattern.compile("\\d*");

    private static final List<ElementRule> CONTENT = List.of(
            element("Beneficiario",
                    leaf("CodigoUnimed", length(4)),
                    leaf("CodigoBeneficiario", length(13))),
            element("OrigemInformacao",
                    element("Entidade",
                            leaf("NomeEntidade"),
                            element("CodigoEntidade",
                                    leaf("Tipo", fixed("PRESTADOR")),
                                    leaf("Codigo", nonEmpty())),
                            element("IdentificacaoEntidade",
                                    leaf("CNPJ", digits()),
                                    leaf("CNES"))),
                    element("IdentificacaoProfissional",
                            element("ProfissionalNaoSaude",
                                    leaf("Abreviatura"),
                                    leaf("CadastroPessoaJuridica", digits()),
                                    leaf("LoginProfissional")))),
            element("InformacaoClinica",
                    element("ExamesLaboratorio",
                            element("ResultadoExamesLaboratorio",
                                    element("ExamesLaboratorio",
                                            element("NomeExame",
                                                    leaf("DescricaoElemento"),
                                                    leaf("CodigoElemento", procedureCode())),
                                            element("StatusGeralExame",
                                                    leaf("DescricaoElemento", fixed("Final")),
                                                    leaf("CodigoElemento", fixed("FIN"))),
                                            leaf("DataHoraStatusGeralExame", timestamp()),
                                            element("InformacaoClinicaDisponibilizada",
                                                    leaf("DescricaoElemento")).optional(),
                                            element("AchadosHistopatologicos",
                                                    element("ExameHistopatologico",
                                                            element("AchadoHistopatologico",
                                                                    leaf("Descricao")))).optional(),
                                            element("Conclusao",
                                                    leaf("Descricao")),
                                            element("EntidadeExecutora",
                                                    leaf("NomeEntidade"),
                                                    leaf("CNES", digits())),
                                            element("MedicoExecutor",
                                                    leaf("NomeMedico"),
                                                    leaf("TipoConselho"),
                                                    leaf("CodigoConselho"),
                                                    leaf("UFConselho")),
                                            element("Laudo",
                                                    leaf("NomeArquivo", pdfName()),
                                                    leaf("Arquivo", nonEmpty()),
                                                    leaf("TipoArquivo", fixed("application/pdf")),
                                                    leaf("DataHoraLaudo", timestamp()),
                                                    leaf("TamanhoArquivo", size()),
                                                    leaf("CategoriaArquivo", fixed("LABRES"))),
                                            leaf("Fatores", fixed("")))))));

    private static final String LAUDO = "InformacaoClinica/ExamesLaboratorio/ResultadoExamesLaboratorio/"
            + "ExamesLaboratorio/Laudo/";

    private ResultMessageCheck() {}

    static Checked check(String message) throws MalformedMessage {
        Element envelope = parse(message).getDocumentElement();
        if (!SOAP_NS.equals(envelope.getNamespaceURI()) || !"Envelope".equals(envelope.getLocalName()))
            throw new MalformedMessage("a mensagem não é um envelope SOAP 1.1 (raiz " + envelope.getTagName() + ")");
        List<Element> outer = children(envelope, "Envelope");
        expect(outer, 0, SOAP_NS, "Header", "Envelope");
        expect(outer, 1, SOAP_NS, "Body", "Envelope");
        if (outer.size() > 2)
            throw unexpected(outer.get(2), "Envelope");

        List<Element> body = children(outer.get(1), "Envelope/Body");
        if (body.isEmpty())
            throw new MalformedMessage("falta o elemento EventosSumarioClinico em Envelope/Body");
        Element events = body.get(0);
        if (!"EventosSumarioClinico".equals(events.getLocalName()))
            throw new MalformedMessage("esperado o elemento EventosSumarioClinico em Envelope/Body, encontrado "
                    + events.getTagName());
        checkSchemaNamespace(events.getNamespaceURI());
        if (body.size() > 1)
            throw unexpected(body.get(1), "Envelope/Body");

        Map<String, String> values = new HashMap<>();
        checkChildren(events, "", CONTENT, values);
        checkLaudo(values);
        return new Checked(values.get("Beneficiario/CodigoUnimed") + values.get("Beneficiario/CodigoBeneficiario"),
                values.get(LAUDO + "NomeArquivo"));
    }

    private static Document parse(String message) throws MalformedMessage {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setNamespaceAware(true);
            // A message is data from outside: no DTD, no entity ever reaches the file system.
            factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
            factory.setXIncludeAware(false);
            factory.setExpandEntityReferences(false);
            DocumentBuilder builder = factory.newDocumentBuilder();
            builder.setErrorHandler(new DefaultHandler()); // no console noise; errors still throw
            return builder.parse(new InputSource(new StringReader(message)));
        } catch (SAXParseException e) {
            throw new MalformedMessage("XML inválido na linha " + e.getLineNumber() + ", coluna "
                    + e.getColumnNumber() + ": " + e.getMessage());
        } catch (SAXException | IOException e) {
            throw new MalformedMessage("XML inválido: " + e.getMessage());
        } catch (ParserConfigurationException e) {
            throw new IllegalStateException(e);
        }
    }

    private static void checkSchemaNamespace(String namespace) throws MalformedMessage {
        try {
            URI uri = new URI(namespace == null ? "" : namespace);
            if (uri.isAbsolute() && uri.getHost() != null && SCHEMA_PATH.equals(uri.getPath())
                    && ("http".equals(uri.getScheme()) || "https".equals(uri.getScheme())))
                return;
        } catch (URISyntaxException e) {
            // reported below
        }
        throw new MalformedMessage("namespace de EventosSumarioClinico desconhecido: " + namespace);
    }

    private static void checkChildren(Element parent, String path, List<ElementRule> rules,
            Map<String, String> values) throws MalformedMessage {
        String where = path.isEmpty() ? "EventosSumarioClinico" : path.substring(0, path.length() - 1);
        List<Element> actual = children(parent, where);
        int next = 0;
        for (ElementRule rule : rules) {
            if (next < actual.size() && rule.matches(actual.get(next))) {
                check(actual.get(next++), path + rule.name, rule, values);
            } else if (!rule.optional) {
                if (next < actual.size())
                    throw new MalformedMessage("esperado o elemento " + rule.name + " em " + where
                            + ", encontrado " + describe(actual.get(next)));
                throw new MalformedMessage("falta o elemento " + rule.name + " em " + where);
            }
        }
        if (next < actual.size())
            throw unexpected(actual.get(next), where);
    }

    private static void check(Element e, String path, ElementRule rule, Map<String, String> values)
            throws MalformedMessage {
        if (!rule.isLeaf()) {
            checkChildren(e, path + "/", rule.children, values);
            return;
        }
        for (Node n = e.getFirstChild(); n != null; n = n.getNextSibling())
            if (n.getNodeType() == Node.ELEMENT_NODE)
                throw new MalformedMessage("o elemento " + path + " não deve conter elementos, contém "
                        + ((Element) n).getTagName());
        String value = e.getTextContent();
        String problem = rule.value.problem(value);
        if (problem != null)
            throw new MalformedMessage(path + " " + problem);
        values.put(path, value);
    }

    /** The element children of e; text between them may only be blanks and line breaks. */
    private static List<Element> children(Element e, String where) throws MalformedMessage {
        List<Element> out = new ArrayList<>();
        for (Node n = e.getFirstChild(); n != null; n = n.getNextSibling()) {
            switch (n.getNodeType()) {
                case Node.ELEMENT_NODE -> out.add((Element) n);
                case Node.TEXT_NODE, Node.CDATA_SECTION_NODE -> {
                    if (!n.getNodeValue().isBlank())
                        throw new MalformedMessage("texto fora de lugar em " + where + ": \""
                                + abbreviated(n.getNodeValue().strip()) + "\"");
                }
                default -> { }
            }
        }
        return out;
    }

    private static void expect(List<Element> found, int i, String ns, String name, String where)
            throws MalformedMessage {
        if (i >= found.size())
            throw new MalformedMessage("falta o elemento " + name + " em " + where);
        Element e = found.get(i);
        if (!ns.equals(e.getNamespaceURI()) || !name.equals(e.getLocalName()))
            throw new MalformedMessage("esperado o elemento " + name + " em " + where + ", encontrado " + describe(e));
    }

    private static MalformedMessage unexpected(Element e, String where) {
        return new MalformedMessage("elemento inesperado " + describe(e) + " em " + where);
    }

    /** The name as written, and the namespace when a default declaration hides it. */
    private static String describe(Element e) {
        if (e.getPrefix() == null && e.getNamespaceURI() != null)
            return e.getTagName() + " (namespace " + e.getNamespaceURI() + ")";
        return e.getTagName();
    }

    private static void checkLaudo(Map<String, String> values) throws MalformedMessage {
        byte[] pdf;
        try {
            pdf = Base64.getDecoder().decode(values.get(LAUDO + "Arquivo"));
        } catch (IllegalArgumentException e) {
            throw new MalformedMessage(LAUDO + "Arquivo não é Base64 válido");
        }
        if (pdf.length < 5 || !new String(pdf, 0, 5, java.nio.charset.StandardCharsets.ISO_8859_1).equals("%PDF-"))
            throw new MalformedMessage(LAUDO + "Arquivo não contém um PDF");
        long declared = Long.parseLong(values.get(LAUDO + "TamanhoArquivo"));
        if (declared != pdf.length)
            throw new MalformedMessage(LAUDO + "TamanhoArquivo " + declared + " difere do tamanho do arquivo, "
                    + pdf.length + " bytes");
    }

    // Checks of single values; each answers the rest of a sentence that starts with the path.

    private static ElementRule.ValueCheck length(int n) {
        return v -> v.codePointCount(0, v.length()) == n ? null
                : "deve ter " + n + " caracteres, tem " + v.codePointCount(0, v.length()) + ": \"" + v + "\"";
    }

    private static ElementRule.ValueCheck fixed(String expected) {
        return v -> v.equals(expected) ? null
                : expected.isEmpty() ? "deve ser vazio" : "deve ser \"" + expected + "\", é \"" + abbreviated(v) + "\"";
    }

    private static ElementRule.ValueCheck nonEmpty() {
        return v -> v.isEmpty() ? "está vazio" : null;
    }

    private static ElementRule.ValueCheck digits() {
        return v -> DIGITS.matcher(v).matches() ? null : "deve conter apenas dígitos: \"" + abbreviated(v) + "\"";
    }

    private static ElementRule.ValueCheck procedureCode() {
        return v -> v.isEmpty() ? "está vazio" : digits().problem(v);
    }

    private static ElementRule.ValueCheck pdfName() {
        return v -> v.length() > 4 && v.endsWith(".pdf") ? null : "deve ser o nome de um arquivo .pdf: \"" + v + "\"";
    }

    private static ElementRule.ValueCheck size() {
        return v -> {
            if (!v.matches("-?\\d{1,18}"))
                return "deve ser um número inteiro: \"" + abbreviated(v) + "\"";
            return null;
        };
    }

    private static ElementRule.ValueCheck timestamp() {
        return v -> {
            if (TIMESTAMP.matcher(v).matches()) {
                try {
                    LocalDateTime.parse(v);
                    return null;
                } catch (DateTimeParseException e) {
                    // reported below
                }
            }
            return "deve ser data e hora aaaa-mm-ddThh:mm:ss: \"" + abbreviated(v) + "\"";
        };
    }

    private static String abbreviated(String v) {
        return v.length() <= 60 ? v : v.substring(0, 60) + "...";
    }
}
