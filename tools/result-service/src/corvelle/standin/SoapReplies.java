package corvelle.standin;

import java.util.Locale;

/**
 * The service's answers. The ns0 prefix is declared on the envelope, never on mensagem_erro
 * itself: callers find a refusal by the literal text "<ns0:mensagem_erro>".
 */
final class SoapReplies {
    static final String SERVICE_NS = "http://www.unimed.coop.br" + ResultMessageCheck.SCHEMA_PATH;

    private static final String OPEN = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            + "<soapenv:Envelope xmlns:soapenv=\"" + ResultMessageCheck.SOAP_NS + "\" xmlns:ns0=\"" + SERVICE_NS + "\">"
            + "<soapenv:Body>";
    private static final String CLOSE = "</soapenv:Body></soapenv:Envelope>";

    private SoapReplies() {}

    /** The result was registered under protocol number. */
    static String registered(long protocol) {
        return OPEN + "<ns0:RegistroResultadoExamePadraoResposta>"
                + String.format(Locale.ROOT, "<ns0:numero_protocolo>%06d</ns0:numero_protocolo>", protocol)
                + "<ns0:mensagem_sucesso>Resultado registrado</ns0:mensagem_sucesso>"
                + "</ns0:RegistroResultadoExamePadraoResposta>" + CLOSE;
    }

    /** A well-formed message the service declines on its merits (HTTP 200). */
    static String refused(String reason) {
        return OPEN + "<ns0:RegistroResultadoExamePadraoResposta>"
                + "<ns0:mensagem_erro>" + escaped(reason) + "</ns0:mensagem_erro>"
                + "</ns0:RegistroResultadoExamePadraoResposta>" + CLOSE;
    }

    /** A SOAP 1.1 fault; faultcode Client when the request is to blame, Server otherwise. */
    static String fault(boolean client, String summary, String reason) {
        return OPEN + "<soapenv:Fault>"
                + "<faultcode>soapenv:" + (client ? "Client" : "Server") + "</faultcode>"
                + "<faultstring>" + escaped(summary) + "</faultstring>"
                + "<detail><ns0:mensagem_erro>" + escaped(reason) + "</ns0:mensagem_erro></detail>"
                + "</soapenv:Fault>" + CLOSE;
    }

    /** A SOAP 1.1 fault with only faultcode and faultstring, as a generic SOAP stack writes it. */
    static String faultOnly(String code, String text) {
        return OPEN + "<soapenv:Fault><faultcode>" + escaped(code) + "</faultcode>"
                + "<faultstring>" + escaped(text) + "</faultstring></soapenv:Fault>" + CLOSE;
    }

    /** What a load balancer shows, with HTTP 200, while the service is down for maintenance. */
    static String maintenancePage() {
        return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Manutenção</title></head>\n"
                + "<body><h1>Sistema em manutenção</h1><p>Tente novamente mais tarde.</p></body></html>\n";
    }

    /** A proxy's own error page when the service behind it failed. */
    static String proxyErrorPage() {
        return "<html><head><title>500 Internal Server Error</title></head>\n"
                + "<body><h1>Internal Server Error</h1><hr><address>proxy</address></body></html>\n";
    }

    static String escaped(String text) {
        StringBuilder out = new StringBuilder(text.length());
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            switch (c) {
                case '&' -> out.append("&amp;");
                case '<' -> out.append("&lt;");
                case '>' -> out.append("&gt;");
                case '"' -> out.append("&quot;");
                // Control characters an echoed value may hold have no place in XML 1.0.
                default -> out.append(c < 0x20 && c != '\t' && c != '\n' && c != '\r' ? '?' : c);
            }
        }
        return out.toString();
    }
}
