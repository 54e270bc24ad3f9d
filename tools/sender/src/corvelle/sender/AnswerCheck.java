package corvelle.sender;

import java.io.StringReader;
import java.util.Locale;
import javax.xml.stream.Location;
import javax.xml.stream.XMLInputFactory;
import javax.xml.stream.XMLResolver;
import javax.xml.stream.XMLStreamConstants;
import javax.xml.stream.XMLStreamException;
import javax.xml.stream.XMLStreamReader;

/**
 * Tells the service's answer from whatever else can come back with HTTP 2xx: a load balancer's
 * maintenance page, a proxy's or captive portal's page, an empty body. Only a well-formed SOAP 1.1
 * envelope with a Body that is not a Fault is the service speaking. Whether the service refused
 * the exam (ns0:mensagem_erro) is not judged here: the caller reads that from the printed body.
 */
final class AnswerCheck {
    static final String SOAP_NS = "http://schemas.xmlsoap.org/soap/envelope/";
    private static final String SOAP12_NS = "http://www.w3.org/2003/05/soap-envelope";
    private static final int SNIPPET = 60;

    private AnswerCheck() {}

    /**
     * Loads and links the XML parser on a thread of its own while the main thread talks to the
     * service: the parser's first use costs about as much as a JVM start, and the exchange
     * leaves the processor idle for most of that time anyway.
     */
    static void warmUp() {
        Thread thread = new Thread(new WarmUp(), "xml");
        thread.setDaemon(true);
        thread.start();
    }

    private static final class WarmUp implements Runnable {
        @Override
        public void run() {
            try {
                problem("text/xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope xmlns:soapenv=\""
                        + SOAP_NS + "\" xmlns:ns0=\"urn:x\"><soapenv:Body><ns0:r>&amp;</ns0:r></soapenv:Body>"
                        + "</soapenv:Envelope>");
            } catch (RuntimeException e) {
                // the real check meets the same trouble and reports it
            }
        }
    }

    /** What is wrong with the answer, in the operator's words; null when it is a SOAP answer. */
    static String problem(String contentType, String body) {
        String text = body.startsWith("\uFEFF") ? body.substring(1) : body;
        String start = text.stripLeading();
        if (start.isEmpty())
            return body.isEmpty() ? "corpo vazio" : "corpo só com espaços em branco";
        if (isHtml(contentType, start))
            return "página HTML" + title(start);

        Envelope envelope;
        try {
            envelope = Envelope.read(text);
        } catch (XMLStreamException e) {
            if (!start.startsWith("<"))
                return "texto que não é XML" + typeOf(contentType) + ": \"" + snippet(start) + "\"";
            Location where = e.getLocation();
            String message = Output.oneLine(String.valueOf(e.getMessage()));
            // The parser's text repeats the position at its start; the operator needs it once.
            int tail = message.indexOf("Message: ");
            if (tail >= 0)
                message = message.substring(tail + 9);
            return "XML mal formado" + (where == null ? "" : " na linha " + where.getLineNumber() + ", coluna "
                    + where.getColumnNumber()) + ": " + message;
        }
        if (envelope.doctype)
            return "XML com declaração DOCTYPE, que não é aceita";
        if (!SOAP_NS.equals(envelope.rootNs) || !"Envelope".equals(envelope.rootName)) {
            if (SOAP12_NS.equals(envelope.rootNs) && "Envelope".equals(envelope.rootName))
                return "envelope SOAP 1.2, não SOAP 1.1";
            return "XML sem envelope SOAP (elemento raiz " + envelope.rootName
                    + (envelope.rootNs.isEmpty() ? "" : " do namespace " + envelope.rootNs) + ")";
        }
        if (!envelope.bodySeen)
            return "envelope SOAP sem Body";
        if (envelope.fault) {
            String why = envelope.faultString.toString().trim();
            String code = envelope.faultCode.toString().trim();
            return "SOAP Fault " + (why.isEmpty() ? "sem faultstring" : "\"" + snippet(why) + "\"")
                    + (code.isEmpty() ? "" : " (" + code + ")");
        }
        return null;
    }

    private static boolean isHtml(String contentType, String start) {
        if (contentType != null) {
            String type = contentType.toLowerCase(Locale.ROOT);
            if (type.startsWith("text/html") || type.startsWith("application/xhtml"))
                return true;
        }
        return start.regionMatches(true, 0, "<!DOCTYPE html", 0, 14) || start.regionMatches(true, 0, "<html", 0, 5);
    }

    private static String title(String page) {
        String lower = page.toLowerCase(Locale.ROOT);
        int open = lower.indexOf("<title");
        int from = open < 0 ? -1 : lower.indexOf('>', open);
        int close = from < 0 ? -1 : lower.indexOf("</title", from);
        if (close < 0)
            return "";
        String title = Output.oneLine(page.substring(from + 1, close)).trim();
        return title.isEmpty() ? "" : " \"" + snippet(title) + "\"";
    }

    private static String typeOf(String contentType) {
        if (contentType == null || contentType.isBlank())
            return "";
        int semicolon = contentType.indexOf(';');
        return " (" + (semicolon < 0 ? contentType : contentType.substring(0, semicolon)).trim() + ")";
    }

    private static String snippet(String text) {
        String line = Output.oneLine(text);
        return line.length() <= SNIPPET ? line : line.substring(0, SNIPPET) + "…";
    }

    /** The envelope's outline: its root, whether it has a Body, and a Fault in that Body. */
    private static final class Envelope {
        String rootNs = "";
        String rootName = "";
        boolean doctype;
        boolean bodySeen;
        boolean fault;
        final StringBuilder faultCode = new StringBuilder();
        final StringBuilder faultString = new StringBuilder();

        /**
         * Reads the whole document, so a body cut short or spoiled anywhere is refused. The JDK's
         * own parser, shut against DTDs and external entities: an answer is untrusted input and
         * must not make the sender read files or reach other hosts. A DOCTYPE ends the reading.
         */
        static Envelope read(String text) throws XMLStreamException {
            XMLInputFactory factory = XMLInputFactory.newDefaultFactory();
            factory.setProperty(XMLInputFactory.SUPPORT_DTD, Boolean.FALSE);
            factory.setProperty(XMLInputFactory.IS_SUPPORTING_EXTERNAL_ENTITIES, Boolean.FALSE);
            factory.setProperty(XMLInputFactory.IS_NAMESPACE_AWARE, Boolean.TRUE);
            factory.setProperty(XMLInputFactory.IS_COALESCING, Boolean.FALSE);
            factory.setXMLResolver(new NoEntities());
            Envelope envelope = new Envelope();
            XMLStreamReader reader = factory.createXMLStreamReader(new StringReader(text));
            try {
                int depth = 0;
                boolean inBody = false;
                boolean inFault = false;
                StringBuilder capture = null;
                while (reader.hasNext()) {
                    int event = reader.next();
                    if (event == XMLStreamConstants.DTD) {
                        envelope.doctype = true;
                        return envelope;
                    } else if (event == XMLStreamConstants.START_ELEMENT) {
                        ++depth;
                        String ns = reader.getNamespaceURI();
                        ns = ns == null ? "" : ns;
                        String name = reader.getLocalName();
                        if (depth == 1) {
                            envelope.rootNs = ns;
                            envelope.rootName = name;
                        } else if (depth == 2 && SOAP_NS.equals(ns) && "Body".equals(name) && !envelope.bodySeen) {
                            envelope.bodySeen = true;
                            inBody = true;
                        } else if (depth == 3 && inBody && SOAP_NS.equals(ns) && "Fault".equals(name)) {
                            envelope.fault = true;
                            inFault = true;
                        } else if (depth == 4 && inFault && ns.isEmpty()) {
                            if ("faultcode".equals(name))
                                capture = envelope.faultCode;
                            else if ("faultstring".equals(name))
                                capture = envelope.faultString;
                        }
                    } else if (event == XMLStreamConstants.END_ELEMENT) {
                        if (depth == 4)
                            capture = null;
                        else if (depth == 3)
                            inFault = false;
                        else if (depth == 2)
                            inBody = false;
                        --depth;
                    } else if (capture != null && (event == XMLStreamConstants.CHARACTERS
                            || event == XMLStreamConstants.CDATA)) {
                        capture.append(reader.getText());
                    }
                }
            } finally {
                reader.close();
            }
            return envelope;
        }
    }

    /** Any entity the parser would fetch from outside is refused instead. */
    private static final class NoEntities implements XMLResolver {
        @Override
        public Object resolveEntity(String publicId, String systemId, String baseUri, String namespace)
                throws XMLStreamException {
            throw new XMLStreamException("entidade externa recusada: " + systemId);
        }
    }
}
