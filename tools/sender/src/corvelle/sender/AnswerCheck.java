package corvelle.sender;

import java.util.Locale;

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

    /** What is wrong with the answer, in the operator's words; null when it is a SOAP answer. */
    static String problem(String contentType, String body) {
        String text = body.startsWith("\uFEFF") ? body.substring(1) : body;
        String start = text.stripLeading();
        if (start.isEmpty())
            return body.isEmpty() ? "corpo vazio" : "corpo só com espaços em branco";
        if (isHtml(contentType, start))
            return "página HTML" + title(start);

        EnvelopeScanner.Outline envelope;
        try {
            envelope = EnvelopeScanner.read(text);
        } catch (EnvelopeScanner.Malformed e) {
            if (!start.startsWith("<"))
                return "texto que não é XML" + typeOf(contentType) + ": \"" + snippet(start) + "\"";
            return "XML mal formado na linha " + e.line + ", coluna " + e.column + ": " + e.getMessage();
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
}
