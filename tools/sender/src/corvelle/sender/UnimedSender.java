package corvelle.sender;

import java.net.URI;
import java.net.URISyntaxException;

/**
 * unimed-1.0.jar: posts one result message to Unimed's result service and prints its answer.
 *
 * <pre>java -jar unimed-1.0.jar MESSAGE_FILE USER PASSWORD URL</pre>
 *
 * Standard output gets the service's answer body, whatever the HTTP status, because the caller
 * reads the service's refusal (the ns0:mensagem_erro element) there. Standard error gets one line
 * when something went wrong. The exit status is 0 only when the service answered HTTP 2xx with a
 * SOAP envelope whose Body is not a Fault; see {@link SenderFailure} for the others.
 *
 * Timeouts: 30 s to connect, 5 min for the whole exchange. The system properties
 * unimed.timeout.connect and unimed.timeout.exchange (seconds) shorten them for tests.
 *
 * Corvelle starts one JVM per exam, so start-up is most of the sender's time: the code avoids
 * lambdas, streams, regular expressions and String.format, each of which loads and links a
 * machinery of its own on first use, and the build compiles string concatenation inline.
 */
public final class UnimedSender {
    private static final int CONNECT_TIMEOUT_MS = 30_000;
    private static final int EXCHANGE_TIMEOUT_MS = 5 * 60_000;

    private UnimedSender() {}

    public static void main(String[] args) {
        int status = 0;
        String reason = null;
        String body = null;
        try {
            body = run(args);
        } catch (SenderFailure failure) {
            status = failure.exitStatus;
            reason = failure.getMessage();
            body = failure.body;
        } catch (RuntimeException | Error unexpected) {
            status = SenderFailure.CONNECTION;
            reason = "Falha inesperada no envio: " + ResultPost.oneLine(unexpected);
        }
        if (!Output.claimEnd()) {
            // The deadline won the race: it prints and ends the process.
            parkForever();
        }
        if (body != null)
            Output.body(body);
        if (reason != null)
            Output.reason(reason);
        Output.end(status);
    }

    /** The body to print; a failure carries the body too when the service answered. */
    static String run(String[] args) throws SenderFailure {
        if (args.length != 4)
            throw new SenderFailure(SenderFailure.USAGE,
                    "Uso: java -jar unimed-1.0.jar ARQUIVO USUARIO SENHA URL (recebidos " + args.length
                            + " argumentos)");
        checkLegible(args);
        byte[] message = MessageFile.readAsUtf8(args[0]);
        URI url = serviceUrl(args[3]);

        ResultPost post = new ResultPost(timeout("unimed.timeout.connect", CONNECT_TIMEOUT_MS),
                timeout("unimed.timeout.exchange", EXCHANGE_TIMEOUT_MS));
        ResultPost.Answer answer = post.send(url, args[1], args[2], message);

        String problem = AnswerCheck.problem(answer.contentType, answer.body);
        if (!answer.success())
            throw new SenderFailure(SenderFailure.HTTP_STATUS, "O serviço respondeu HTTP " + answer.status
                    + " (" + url + ")" + (problem == null ? "" : ": " + problem), answer.body);
        if (problem != null)
            throw new SenderFailure(SenderFailure.UNEXPECTED_ANSWER, "Resposta inesperada do serviço: " + problem
                    + " (HTTP " + answer.status + ", " + url + ")", answer.body);
        return answer.body;
    }

    /**
     * The launcher decodes the command line with the system locale; under a locale that is not
     * UTF-8 (LC_ALL=C, for one) every accented character arrives as U+FFFD. Sending a password
     * or opening a path spoiled that way would fail later with a misleading reason.
     */
    private static void checkLegible(String[] args) throws SenderFailure {
        final String[] names = {"ARQUIVO", "USUARIO", "SENHA", "URL"};
        for (int i = 0; i < args.length; ++i)
            if (args[i].indexOf('\uFFFD') >= 0)
                throw new SenderFailure(SenderFailure.USAGE, "O argumento " + names[i]
                        + " chegou com caracteres ilegíveis na codificação do sistema ("
                        + System.getProperty("sun.jnu.encoding", "?")
                        + "); inicie o java com uma localidade UTF-8 (LC_ALL=C.UTF-8)");
    }

    private static URI serviceUrl(String text) throws SenderFailure {
        try {
            URI url = new URI(text.trim());
            String scheme = url.getScheme();
            if (scheme != null && (scheme.equalsIgnoreCase("http") || scheme.equalsIgnoreCase("https"))
                    && url.getHost() != null)
                return url;
        } catch (URISyntaxException e) {
            // reported below
        }
        throw new SenderFailure(SenderFailure.USAGE, "URL inválida: \"" + text + "\"");
    }

    private static int timeout(String property, int standardMs) {
        String value = System.getProperty(property);
        if (value == null)
            return standardMs;
        try {
            long seconds = Long.parseLong(value.trim());
            return seconds > 0 && seconds <= Integer.MAX_VALUE / 1000 ? (int) (seconds * 1000) : standardMs;
        } catch (NumberFormatException e) {
            return standardMs;
        }
    }

    private static void parkForever() {
        while (true) {
            try {
                Thread.sleep(Long.MAX_VALUE);
            } catch (InterruptedException e) {
                // keep waiting for the deadline's halt
            }
        }
    }
}
