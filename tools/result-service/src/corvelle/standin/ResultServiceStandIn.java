package corvelle.standin;

import com.sun.net.httpserver.HttpServer;
import com.sun.net.httpserver.HttpsConfigurator;
import com.sun.net.httpserver.HttpsServer;
import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.net.BindException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.GeneralSecurityException;
import java.security.KeyStore;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import javax.net.ssl.KeyManagerFactory;
import javax.net.ssl.SSLContext;

/**
 * unimed-stand-in.jar: a local stand-in of Unimed's RegistroResultadoExamePadrao service, for
 * tests and the demo. It listens on 127.0.0.1 only.
 *
 * The first line on standard output is the service URL, flushed as soon as the port is open:
 * with --port 0 that line is the only way to learn the port. Nothing else goes to standard
 * output, so a caller that stops reading after that line never blocks the service.
 *
 * Stopping: SIGTERM (or SIGINT) stops it, letting answers under way finish for up to a second.
 * With --stop-on-stdin-eof it also stops when its standard input is closed, which is what a
 * test wants: a test that dies takes the service with it. That is not the default, because a
 * script that starts the service in the background hands it an already closed standard input.
 */
public final class ResultServiceStandIn {
    private ResultServiceStandIn() {}

    /** The server side of TLS from a PKCS12 key store holding one key and its certificate. */
    private static SSLContext tlsContext(Path keystore, char[] password) throws IOException, GeneralSecurityException {
        KeyStore store = KeyStore.getInstance("PKCS12");
        try (InputStream in = Files.newInputStream(keystore)) {
            store.load(in, password);
        }
        KeyManagerFactory keys = KeyManagerFactory.getInstance(KeyManagerFactory.getDefaultAlgorithm());
        keys.init(store, password);
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(keys.getKeyManagers(), null, null);
        return context;
    }

    public static void main(String[] args) throws IOException {
        PrintStream err = new PrintStream(System.err, true, StandardCharsets.UTF_8);
        Options options;
        try {
            options = Options.parse(args);
        } catch (IllegalArgumentException e) {
            err.println(e.getMessage());
            err.println(Options.USAGE);
            System.exit(2);
            return;
        }
        if (options.help) {
            new PrintStream(System.out, true, StandardCharsets.UTF_8).println(Options.USAGE);
            return;
        }

        MessageStore store = null;
        UnknownCards unknownCards = new UnknownCards(options.unknownCards);
        Fault.Source faults = new Fault.Source(options.fault, options.faultFile);
        try {
            if (options.store != null)
                store = new MessageStore(options.store);
            unknownCards.checkReadable();
            faults.current();
        } catch (IOException | IllegalArgumentException e) {
            err.println("Não foi possível preparar o serviço: " + e.getMessage());
            System.exit(1);
        }

        SSLContext tls = null;
        if (options.tlsKeystore != null) {
            try {
                tls = tlsContext(options.tlsKeystore, options.tlsPassword.toCharArray());
            } catch (IOException | GeneralSecurityException e) {
                err.println("Não foi possível preparar o HTTPS com " + options.tlsKeystore + ": " + e);
                System.exit(1);
                return;
            }
        }

        HttpServer server;
        InetSocketAddress address = new InetSocketAddress(InetAddress.getByName("127.0.0.1"), options.port);
        try {
            if (tls != null) {
                HttpsServer https = HttpsServer.create(address, 50);
                https.setHttpsConfigurator(new HttpsConfigurator(tls));
                server = https;
            } else {
                server = HttpServer.create(address, 50);
            }
        } catch (BindException e) {
            err.println("Porta " + options.port + " indisponível: " + e.getMessage());
            System.exit(1);
            return;
        }
        ExecutorService workers = Executors.newCachedThreadPool(r -> {
            Thread t = new Thread(r, "registro");
            t.setDaemon(true);
            return t;
        });
        server.createContext(RegistrationHandler.PATH, new RegistrationHandler(
                new Credentials(options.user, options.password), store, unknownCards,
                options.delayMs, faults, options.faultBody, options.verbose));
        server.createContext("/", new RegistrationHandler(
                new Credentials(options.user, options.password), null, unknownCards, 0,
                new Fault.Source(Fault.NONE, null), null, options.verbose));
        server.setExecutor(workers);
        server.start();
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            server.stop(1);
            workers.shutdownNow();
        }, "parada"));

        System.out.println((tls != null ? "https" : "http") + "://127.0.0.1:" + server.getAddress().getPort()
                + RegistrationHandler.PATH);
        System.out.flush();

        if (options.stopOnStdinEof) {
            while (System.in.read() >= 0) {
                // whatever arrives is ignored; only the end matters
            }
            System.exit(0);
        }
    }
}
