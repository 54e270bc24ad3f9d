package corvelle.standin;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpHandler;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.IllegalCharsetNameException;
import java.nio.charset.StandardCharsets;
import java.nio.charset.UnsupportedCharsetException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicLong;

/**
 * RegistroResultadoExamePadrao: receives one result message per POST and answers it.
 *
 * <pre>
 * HTTP 200  result registered: ns0:numero_protocolo and ns0:mensagem_sucesso
 * HTTP 200  well-formed but refused on its merits: ns0:mensagem_erro "Beneficiario inexistente"
 * HTTP 401  missing or wrong Basic credentials: SOAP fault with ns0:mensagem_erro
 * HTTP 500  malformed message (not UTF-8, not XML, element tree, card, laudo): SOAP fault with
 *           ns0:mensagem_erro "Mensagem mal formada: " and what is wrong
 * HTTP 415  not text/xml; 413 too large; 405 not POST; 404 other path (SOAP faults as well)
 * </pre>
 *
 * Every POST body is kept in the store before it is judged, refused ones included. A fault mode
 * (see {@link Fault}) replaces every answer but the refusal of wrong credentials; the delay comes
 * before any answer, faulty or not.
 */
final class RegistrationHandler implements HttpHandler {
    static final String PATH = "/RegistroResultadoExamePadrao";
    static final String UNKNOWN_BENEFICIARY = "Beneficiario inexistente";
    private static final int MAX_BODY = 64 * 1024 * 1024;

    private static final String XML_TYPE = "text/xml; charset=utf-8";

    private record Reply(int status, String contentType, String body, byte[] raw, String outcome) {
        Reply(int status, String body, String outcome) {
            this(status, XML_TYPE, body, null, outcome);
        }

        Reply(int status, String contentType, String body, String outcome) {
            this(status, contentType, body, null, outcome);
        }

        byte[] bytes() {
            return raw != null ? raw : body.getBytes(StandardCharsets.UTF_8);
        }
    }

    private final Credentials credentials;
    private final MessageStore store;
    private final UnknownCards unknownCards;
    private final long delayMs;
    private final Fault.Source faults;
    private final Path faultBody;
    private final boolean verbose;
    private final AtomicLong requests = new AtomicLong();

    RegistrationHandler(Credentials credentials, MessageStore store, UnknownCards unknownCards,
            long delayMs, Fault.Source faults, Path faultBody, boolean verbose) {
        this.faultBody = faultBody;
        this.credentials = credentials;
        this.store = store;
        this.unknownCards = unknownCards;
        this.delayMs = delayMs;
        this.faults = faults;
        this.verbose = verbose;
    }

    @Override
    public void handle(HttpExchange exchange) throws IOException {
        try (exchange) {
            long number = store != null ? store.nextNumber() : requests.incrementAndGet();
            Reply reply;
            Fault fault = Fault.NONE;
            try {
                reply = judge(exchange, number);
                // Wrong credentials are the service's own verdict, not something a fault hides.
                if (reply.status() != 401)
                    fault = faults.current();
            } catch (IOException | RuntimeException e) {
                reply = new Reply(500, SoapReplies.fault(false, "Erro interno",
                        "Erro interno do serviço: " + e), "erro interno");
            }
            if (delayMs > 0)
                Thread.sleep(delayMs);
            if (fault == Fault.DROP) {
                // Closing before any response header is sent ends the connection with no answer.
                exchange.close();
                reply = new Reply(0, null, "conexão derrubada");
            } else {
                if (fault != Fault.NONE) {
                    try {
                        reply = faulty(fault);
                    } catch (IOException e) {
                        reply = new Reply(500, SoapReplies.fault(false, "Erro interno",
                                "Erro interno do serviço: " + e), "erro interno");
                    }
                }
                answer(exchange, reply);
            }
            if (verbose)
                System.err.printf(Locale.ROOT, "%06d %s %s -> %d %s%s%n", number, exchange.getRequestMethod(),
                        exchange.getRequestURI(), reply.status(), reply.outcome(),
                        fault == Fault.NONE ? "" : " (falha " + fault.option + ")");
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private Reply judge(HttpExchange exchange, long number) throws IOException {
        if (!PATH.equals(exchange.getRequestURI().getPath()))
            return new Reply(404, SoapReplies.fault(true, "Serviço inexistente",
                    "Serviço inexistente: " + exchange.getRequestURI().getPath()), "caminho desconhecido");
        if (!"POST".equals(exchange.getRequestMethod())) {
            exchange.getResponseHeaders().set("Allow", "POST");
            return new Reply(405, SoapReplies.fault(true, "Método não permitido",
                    "O serviço aceita apenas POST"), "método " + exchange.getRequestMethod());
        }
        byte[] body;
        try (InputStream in = exchange.getRequestBody()) {
            body = in.readNBytes(MAX_BODY + 1);
        }
        if (body.length > MAX_BODY)
            return new Reply(413, SoapReplies.fault(true, "Mensagem grande demais",
                    "A mensagem excede " + MAX_BODY + " bytes"), "grande demais");
        if (store != null)
            store.keep(number, body);

        if (!credentials.accepts(exchange.getRequestHeaders().getFirst("Authorization"))) {
            exchange.getResponseHeaders().set("WWW-Authenticate", "Basic realm=\"RegistroResultadoExamePadrao\"");
            return new Reply(401, SoapReplies.fault(true, "Não autorizado", "Usuário ou senha inválidos"),
                    "credenciais recusadas");
        }
        String type = exchange.getRequestHeaders().getFirst("Content-Type");
        if (type == null || !type.split(";")[0].trim().equalsIgnoreCase("text/xml"))
            return new Reply(415, SoapReplies.fault(true, "Tipo de conteúdo não suportado",
                    "Tipo de conteúdo não suportado: " + type + "; esperado text/xml"), "tipo " + type);
        if (exchange.getRequestHeaders().getFirst("SOAPAction") == null)
            return malformed("falta o cabeçalho HTTP SOAPAction");

        String message;
        try {
            message = decode(body, charsetOf(type));
        } catch (MalformedMessage e) {
            return malformed(e.getMessage());
        }
        ResultMessageCheck.Checked checked;
        try {
            checked = ResultMessageCheck.check(message);
        } catch (MalformedMessage e) {
            return malformed(e.getMessage());
        }
        if (unknownCards.isUnknown(checked.card()))
            return new Reply(200, SoapReplies.refused(UNKNOWN_BENEFICIARY), "carteira " + checked.card() + " inexistente");
        return new Reply(200, SoapReplies.registered(number), "registrado " + checked.fileName());
    }

    private Reply faulty(Fault fault) throws IOException {
        return switch (fault) {
            case BODY -> new Reply(200, XML_TYPE, null, Files.readAllBytes(faultBody), "corpo de " + faultBody);
            case HTML -> new Reply(200, "text/html; charset=utf-8", SoapReplies.maintenancePage(), "página HTML");
            case EMPTY -> new Reply(200, XML_TYPE, "", "corpo vazio");
            case NOT_XML -> new Reply(200, "text/plain; charset=utf-8", "OK", "texto simples");
            case SOAP_FAULT -> new Reply(200, SoapReplies.faultOnly("soapenv:Server",
                    "Serviço temporariamente indisponível"), "SOAP Fault");
            case HTTP_500 -> new Reply(500, "text/html; charset=utf-8", SoapReplies.proxyErrorPage(), "HTTP 500");
            case NONE, DROP -> throw new IllegalStateException(fault.option);
        };
    }

    private static Reply malformed(String what) {
        return new Reply(500, SoapReplies.fault(true, "Mensagem mal formada", "Mensagem mal formada: " + what),
                "mal formada: " + what);
    }

    private static Charset charsetOf(String contentType) throws MalformedMessage {
        for (String parameter : contentType.split(";")) {
            String[] pair = parameter.trim().split("=", 2);
            if (pair.length == 2 && pair[0].trim().equalsIgnoreCase("charset")) {
                String name = pair[1].trim().replace("\"", "");
                try {
                    return Charset.forName(name);
                } catch (IllegalCharsetNameException | UnsupportedCharsetException e) {
                    throw new MalformedMessage("codificação desconhecida: " + name);
                }
            }
        }
        return StandardCharsets.UTF_8;
    }

    /** Strict: a byte that is not valid in the declared encoding is a fault, never replaced. */
    private static String decode(byte[] body, Charset charset) throws MalformedMessage {
        try {
            return charset.newDecoder()
                    .onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(body))
                    .toString();
        } catch (CharacterCodingException e) {
            throw new MalformedMessage("a mensagem não está codificada em " + charset.name());
        }
    }

    private static void answer(HttpExchange exchange, Reply reply) throws IOException {
        byte[] bytes = reply.bytes();
        exchange.getResponseHeaders().set("Content-Type", reply.contentType());
        // -1 is how the server is told there is no body: Content-Length 0.
        exchange.sendResponseHeaders(reply.status(), bytes.length == 0 ? -1 : bytes.length);
        try (OutputStream out = exchange.getResponseBody()) {
            out.write(bytes);
        }
    }
}
