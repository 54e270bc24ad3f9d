package corvelle.sender;

import java.io.PrintStream;
import java.net.URI;
import java.net.URISyntaxException;
import java.time.Duration;
import java.util.Locale;

/**
 * unimed-1.0.jar: posts one result message to Unimed's result service and prints its answer.
 *
 * <pre>java -jar unimed-1.0.jar MESSAGE_FILE USER PASSWORD URL</pre>
 *
 * Standard output gets the service's answer body, whatever the HTTP status, because the caller
 * reads the service's refusal (the ns0:mensagem_erro element) there. Standard error gets one line
 * when something went wrong. Both are Windows-1252, like every other text the laboratory keeps.
 * The exit status is 0 only when the service answered HTTP 2xx; see {@link SenderFailure} for the
 * others.
 *
 * Timeouts: 30 s to connect, 5 min for the whole exchange. The system properties
 * unimed.timeout.connect and unimed.timeout.exchange (seconds) shorten them for tests.
 */
public final class UnimedSender {
    private static final Duration CONNECT_TIMEOUT = Duration.ofSeconds(30);
    private static final Duration EXCHANGE_TIMEOUT = Duration.ofMinutes(5);

    private UnimedSender() {}

    public static void main(String[] args) {
        int status = 0;
        try {
            run(args, System.out);
        } catch (SenderFailure failure) {
            printLine(System.err, failure.getMessage());
            status = failure.exitStatus;
        } catch (RuntimeException | Error unexpected) {
            printLine(System.err, "Falha inesperada no envio: " + ResultPost.oneLine(unexpected));
            status = SenderFailure.CONNECTION;
        }
        // The HTTP client may keep threads behind; the caller waits for this process to end.
        System.exit(status);
    }

    static void run(String[] args, PrintStream out) throws SenderFailure {
        if (args.length != 4)
            throw new SenderFailure(SenderFailure.USAGE, String.format(Locale.ROOT,
                    "Uso: java -jar unimed-1.0.jar ARQUIVO USUARIO SENHA URL (recebidos %d argumentos)",
                    args.length));
        checkLegible(args);
        String message = MessageFile.read(args[0]);
        URI url = serviceUrl(args[3]);

        ResultPost post = new ResultPost(timeout("unimed.timeout.connect", CONNECT_TIMEOUT),
                timeout("unimed.timeout.exchange", EXCHANGE_TIMEOUT));
        ResultPost.Answer answer = post.send(url, args[1], args[2], message);

        String body = answer.body();
        if (!body.isEmpty() && !body.endsWith("\n"))
            body += System.lineSeparator();
        byte[] printed = Cp1252.encode(body);
        out.write(printed, 0, printed.length);
        out.flush();
        if (!answer.accepted())
            throw new SenderFailure(SenderFailure.HTTP_STATUS,
                    "O serviço respondeu HTTP " + answer.status() + " (" + url + ")");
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

    private static Duration timeout(String property, Duration standard) {
        String value = System.getProperty(property);
        if (value == null)
            return standard;
        try {
            long seconds = Long.parseLong(value.trim());
            return seconds > 0 ? Duration.ofSeconds(seconds) : standard;
        } catch (NumberFormatException e) {
            return standard;
        }
    }

    private static void printLine(PrintStream stream, String text) {
        byte[] line = Cp1252.encode(text.replaceAll("[\\r\\n]+", " ") + System.lineSeparator());
        stream.write(line, 0, line.length);
        stream.flush();
    }
}
