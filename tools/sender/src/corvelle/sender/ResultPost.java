package corvelle.sender;

import java.io.IOException;
import java.net.ConnectException;
import java.net.URI;
import java.net.UnknownHostException;
import java.net.http.HttpClient;
import java.net.http.HttpConnectTimeoutException;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.net.http.HttpTimeoutException;
import java.nio.channels.UnresolvedAddressException;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.time.Duration;
import java.util.Base64;
import java.util.Locale;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import javax.net.ssl.SSLException;

/** One SOAP 1.1 POST of a result message, bounded in time so a dead network never hangs a run. */
final class ResultPost {
    /** What the service answered: its HTTP status and its body as text. */
    record Answer(int status, String body) {
        boolean accepted() {
            return status >= 200 && status < 300;
        }
    }

    private final Duration connectTimeout;
    private final Duration exchangeTimeout;

    ResultPost(Duration connectTimeout, Duration exchangeTimeout) {
        this.connectTimeout = connectTimeout;
        this.exchangeTimeout = exchangeTimeout;
    }

    Answer send(URI url, String user, String password, String message) throws SenderFailure {
        // HTTP/1.1 on purpose: the default would offer an h2c upgrade along with the SOAP body,
        // which older SOAP stacks answer badly.
        HttpClient client = HttpClient.newBuilder()
                .version(HttpClient.Version.HTTP_1_1)
                .connectTimeout(connectTimeout)
                .followRedirects(HttpClient.Redirect.NEVER)
                .build();
        HttpRequest request = HttpRequest.newBuilder(url)
                .timeout(exchangeTimeout)
                .header("Content-Type", "text/xml; charset=utf-8")
                .header("SOAPAction", "\"\"")
                .header("Authorization", basic(user, password))
                .POST(HttpRequest.BodyPublishers.ofByteArray(message.getBytes(StandardCharsets.UTF_8)))
                .build();

        // The request timeout stops at the response headers; the deadline below also covers
        // a service that starts answering and then stalls.
        CompletableFuture<HttpResponse<byte[]>> exchange =
                client.sendAsync(request, HttpResponse.BodyHandlers.ofByteArray());
        try {
            HttpResponse<byte[]> response = exchange.get(exchangeTimeout.toMillis(), TimeUnit.MILLISECONDS);
            return new Answer(response.statusCode(), new String(response.body(), charsetOf(response)));
        } catch (TimeoutException e) {
            exchange.cancel(true);
            throw answerTimeout(url);
        } catch (ExecutionException e) {
            throw classify(url, e.getCause());
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new SenderFailure(SenderFailure.CONNECTION, "Envio interrompido: " + url);
        }
    }

    private static String basic(String user, String password) {
        String pair = user + ":" + password;
        return "Basic " + Base64.getEncoder().encodeToString(pair.getBytes(StandardCharsets.UTF_8));
    }

    /** The charset the answer declares, UTF-8 when it declares none or one the JDK lacks. */
    private static Charset charsetOf(HttpResponse<?> response) {
        String type = response.headers().firstValue("Content-Type").orElse("");
        for (String parameter : type.split(";")) {
            String[] pair = parameter.trim().split("=", 2);
            if (pair.length == 2 && pair[0].trim().equalsIgnoreCase("charset")) {
                String name = pair[1].trim().replace("\"", "");
                try {
                    return Charset.forName(name);
                } catch (IllegalArgumentException e) {
                    return StandardCharsets.UTF_8;
                }
            }
        }
        return StandardCharsets.UTF_8;
    }

    private SenderFailure answerTimeout(URI url) {
        return new SenderFailure(SenderFailure.TIMEOUT, String.format(Locale.ROOT,
                "Tempo esgotado: o serviço %s não respondeu em %d s", url, exchangeTimeout.toSeconds()));
    }

    private SenderFailure classify(URI url, Throwable cause) {
        String where = url.getHost() + ":" + port(url);
        if (cause instanceof HttpConnectTimeoutException)
            return new SenderFailure(SenderFailure.TIMEOUT, String.format(Locale.ROOT,
                    "Tempo esgotado: sem conexão com %s em %d s", where, connectTimeout.toSeconds()));
        if (cause instanceof HttpTimeoutException)
            return answerTimeout(url);
        // The client wraps an unknown host in a ConnectException: look at the whole chain first.
        for (Throwable t = cause; t != null; t = t.getCause())
            if (t instanceof UnresolvedAddressException || t instanceof UnknownHostException)
                return new SenderFailure(SenderFailure.CONNECTION, "Servidor desconhecido: " + url.getHost());
        if (cause instanceof ConnectException)
            return new SenderFailure(SenderFailure.CONNECTION, "Conexão recusada por " + where);
        if (cause instanceof SSLException)
            return new SenderFailure(SenderFailure.CONNECTION,
                    "Falha na conexão segura com " + where + ": " + oneLine(cause));
        if (cause instanceof IOException)
            return new SenderFailure(SenderFailure.CONNECTION,
                    "Falha de comunicação com " + where + ": " + oneLine(cause));
        return new SenderFailure(SenderFailure.CONNECTION, "Falha no envio para " + url + ": " + oneLine(cause));
    }

    private static int port(URI url) {
        if (url.getPort() >= 0)
            return url.getPort();
        return "https".equalsIgnoreCase(url.getScheme()) ? 443 : 80;
    }

    static String oneLine(Throwable t) {
        String text = t.getMessage();
        if (text == null || text.isBlank())
            text = t.getClass().getSimpleName();
        return text.replaceAll("[\\r\\n]+", " ").trim();
    }
}
