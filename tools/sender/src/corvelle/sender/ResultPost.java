package corvelle.sender;

import java.io.BufferedInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.ConnectException;
import java.net.InetSocketAddress;
import java.net.Proxy;
import java.net.ProxySelector;
import java.net.Socket;
import java.net.SocketTimeoutException;
import java.net.URI;
import java.net.UnknownHostException;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.util.Base64;
import javax.net.ssl.SSLException;
import javax.net.ssl.SSLParameters;
import javax.net.ssl.SSLSocket;
import javax.net.ssl.SSLSocketFactory;

/**
 * One SOAP 1.1 POST of a result message over HTTP/1.1, bounded in time so a dead network never
 * hangs a run.
 *
 * Written on a plain socket: Corvelle starts one JVM per exam, and java.net.http.HttpClient
 * (a TLS context even for an http address, and a selector thread that holds the exit back) or
 * HttpURLConnection (proxy selection, authentication and cookie machinery, logging) cost more
 * than the JVM start itself. TLS is set up only for an https address, with the JDK's default
 * trust store and host name verification. An HTTP proxy is used only when the JDK's standard
 * proxy settings name one. One request per connection, "Connection: close", and
 * never a second attempt: a message must not reach the service twice.
 */
final class ResultPost {
    /** What the service answered: its HTTP status, its Content-Type and its body as text. */
    static final class Answer {
        final int status;
        final String contentType;
        final String body;

        Answer(int status, String contentType, String body) {
            this.status = status;
            this.contentType = contentType;
            this.body = body;
        }

        boolean success() {
            return status >= 200 && status < 300;
        }
    }

    private final int connectTimeoutMs;
    private final int exchangeTimeoutMs;

    ResultPost(int connectTimeoutMs, int exchangeTimeoutMs) {
        this.connectTimeoutMs = connectTimeoutMs;
        this.exchangeTimeoutMs = exchangeTimeoutMs;
    }

    Answer send(URI uri, String user, String password, byte[] body) throws SenderFailure {
        // A proxy is honoured as the JDK's settings name one; see proxyFor.
        boolean secure = "https".equalsIgnoreCase(uri.getScheme());
        String host = uri.getHost();
        if (host.startsWith("[") && host.endsWith("]"))
            host = host.substring(1, host.length() - 1);
        int port = port(uri);
        String where = uri.getHost() + ":" + port;
        // The read timeout stops a service that goes silent; the deadline also covers one that
        // keeps trickling bytes.
        Deadline.start(exchangeTimeoutMs, answerTimeout(uri));

        Proxy proxy = proxyFor(uri);
        String target = host;
        int targetPort = port;
        if (proxy != Proxy.NO_PROXY) {
            InetSocketAddress address = (InetSocketAddress) proxy.address();
            target = address.getHostString();
            targetPort = address.getPort();
            where = target + ":" + targetPort + " (proxy)";
        }
        // The socket connects by itself: a Socket left to choose would ask the proxy selector
        // for SOCKS on every connection, which costs start-up time and was never used.
        Socket socket = new Socket(Proxy.NO_PROXY);
        try {
            socket.connect(new InetSocketAddress(target, targetPort), connectTimeoutMs);
        } catch (SocketTimeoutException e) {
            throw new SenderFailure(SenderFailure.TIMEOUT, "Tempo esgotado: sem conexão com " + where
                    + " em " + seconds(connectTimeoutMs) + " s");
        } catch (IOException | IllegalArgumentException e) {
            throw classify(uri, where, e);
        }

        try {
            socket.setSoTimeout(exchangeTimeoutMs);
            socket.setTcpNoDelay(true);
            if (secure && proxy != Proxy.NO_PROXY)
                tunnel(socket, host, port);
            if (secure)
                socket = secured(socket, host, port);
            OutputStream out = socket.getOutputStream();
            out.write(head(uri, basic(user, password), body.length, !secure && proxy != Proxy.NO_PROXY));
            out.write(body);
            out.flush();
            return HttpAnswer.read(new BufferedInputStream(socket.getInputStream(), 16384));
        } catch (SocketTimeoutException e) {
            throw answerTimeout(uri);
        } catch (IOException e) {
            throw classify(uri, where, e);
        } finally {
            try {
                socket.close();
            } catch (IOException e) {
                // the answer, or the failure, is already in hand
            }
        }
    }

    /** TLS over the connected socket, checking that the certificate names the host. */
    private static Socket secured(Socket plain, String host, int port) throws IOException {
        SSLSocketFactory factory = (SSLSocketFactory) SSLSocketFactory.getDefault();
        SSLSocket socket = (SSLSocket) factory.createSocket(plain, host, port, true);
        SSLParameters parameters = socket.getSSLParameters();
        parameters.setEndpointIdentificationAlgorithm("HTTPS");
        socket.setSSLParameters(parameters);
        socket.startHandshake();
        return socket;
    }

    /**
     * The HTTP proxy the JDK's standard settings name for this address (http.proxyHost,
     * https.proxyHost, http.nonProxyHosts, java.net.useSystemProxies), as the earlier client
     * honoured them. The selector is consulted only when one of them is set: it is the rare case.
     */
    private static Proxy proxyFor(URI uri) {
        if (System.getProperty("http.proxyHost") == null && System.getProperty("https.proxyHost") == null
                && !Boolean.getBoolean("java.net.useSystemProxies"))
            return Proxy.NO_PROXY;
        ProxySelector selector = ProxySelector.getDefault();
        if (selector == null)
            return Proxy.NO_PROXY;
        for (Proxy proxy : selector.select(uri))
            if (proxy.type() == Proxy.Type.HTTP && proxy.address() instanceof InetSocketAddress)
                return proxy;
        return Proxy.NO_PROXY;
    }

    /** An https address through an HTTP proxy: CONNECT, then TLS end to end with the service. */
    private static void tunnel(Socket socket, String host, int port) throws IOException {
        String authority = (host.indexOf(':') >= 0 ? "[" + host + "]" : host) + ":" + port;
        OutputStream out = socket.getOutputStream();
        out.write(("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n")
                .getBytes(StandardCharsets.ISO_8859_1));
        out.flush();
        // Unbuffered: what follows the proxy's answer belongs to TLS.
        int status = HttpAnswer.tunnelStatus(socket.getInputStream());
        if (status != 200)
            throw new IOException("o proxy recusou o túnel para " + authority + " (HTTP " + status + ")");
    }

    private static byte[] head(URI uri, String authorization, int length, boolean viaProxy) {
        String path = uri.getRawPath();
        if (path == null || path.isEmpty())
            path = "/";
        if (uri.getRawQuery() != null)
            path = path + "?" + uri.getRawQuery();
        String authority = uri.getRawAuthority().substring(uri.getRawAuthority().lastIndexOf('@') + 1);
        // A proxy is given the whole address; the service itself only the path.
        if (viaProxy)
            path = uri.getScheme().toLowerCase(java.util.Locale.ROOT) + "://" + authority + path;
        String text = "POST " + path + " HTTP/1.1\r\n"
                + "Host: " + authority + "\r\n"
                + "Content-Type: text/xml; charset=utf-8\r\n"
                + "SOAPAction: \"\"\r\n"
                + "Authorization: " + authorization + "\r\n"
                + "Content-Length: " + length + "\r\n"
                + "User-Agent: Java/" + System.getProperty("java.version") + "\r\n"
                + "Connection: close\r\n\r\n";
        return text.getBytes(StandardCharsets.ISO_8859_1);
    }

    private static String basic(String user, String password) {
        String pair = user + ":" + password;
        return "Basic " + Base64.getEncoder().encodeToString(pair.getBytes(StandardCharsets.UTF_8));
    }

    /** The charset the answer declares, UTF-8 when it declares none or one the JDK lacks. */
    static Charset charsetOf(String contentType) {
        String name = parameter(contentType, "charset");
        if (name == null || name.isEmpty())
            return StandardCharsets.UTF_8;
        try {
            return Charset.forName(name);
        } catch (IllegalArgumentException e) {
            return StandardCharsets.UTF_8;
        }
    }

    private static String parameter(String contentType, String wanted) {
        if (contentType == null)
            return null;
        int start = contentType.indexOf(';');
        while (start >= 0) {
            int end = contentType.indexOf(';', start + 1);
            String part = contentType.substring(start + 1, end < 0 ? contentType.length() : end);
            int equals = part.indexOf('=');
            if (equals > 0 && part.substring(0, equals).trim().equalsIgnoreCase(wanted))
                return part.substring(equals + 1).trim().replace("\"", "");
            start = end;
        }
        return null;
    }

    private SenderFailure answerTimeout(URI uri) {
        return new SenderFailure(SenderFailure.TIMEOUT,
                "Tempo esgotado: o serviço " + uri + " não respondeu em " + seconds(exchangeTimeoutMs) + " s");
    }

    private static SenderFailure classify(URI uri, String where, Exception cause) {
        if (cause instanceof UnknownHostException)
            return new SenderFailure(SenderFailure.CONNECTION, "Servidor desconhecido: " + uri.getHost());
        if (cause instanceof ConnectException)
            return new SenderFailure(SenderFailure.CONNECTION, "Conexão recusada por " + where);
        if (cause instanceof SSLException)
            return new SenderFailure(SenderFailure.CONNECTION,
                    "Falha na conexão segura com " + where + ": " + oneLine(cause));
        return new SenderFailure(SenderFailure.CONNECTION,
                "Falha de comunicação com " + where + ": " + oneLine(cause));
    }

    private static int port(URI uri) {
        if (uri.getPort() >= 0)
            return uri.getPort();
        return "https".equalsIgnoreCase(uri.getScheme()) ? 443 : 80;
    }

    private static long seconds(int ms) {
        return (ms + 999L) / 1000L;
    }

    /** The text of t on one line: line breaks become blanks. */
    static String oneLine(Throwable t) {
        String text = t.getMessage();
        if (text == null || text.isBlank())
            text = t.getClass().getSimpleName();
        return Output.oneLine(text);
    }
}
