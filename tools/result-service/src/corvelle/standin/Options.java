package corvelle.standin;

import java.nio.file.Path;

/** The stand-in's command line. */
final class Options {
    static final String USAGE = String.join(System.lineSeparator(),
            "Uso: java -jar unimed-stand-in.jar --user USUARIO --password SENHA [opções]",
            "  --port N               porta em 127.0.0.1; 0 (padrão) escolhe uma porta livre",
            "  --user U --password P  credenciais aceitas (HTTP Basic)",
            "  --store PASTA          guarda cada mensagem recebida, um arquivo por requisição",
            "  --unknown-cards ARQ    carteiras (17 caracteres, uma por linha) tidas como inexistentes",
            "  --delay-seconds N      espera N s antes de cada resposta (rede lenta)",
            "  --delay-ms N           espera N ms antes de cada resposta (a última das duas vale)",
            "  --fault MODO           responde com uma falha em vez da resposta do serviço:",
            "                           none        respostas do serviço (padrão)",
            "                           html        HTTP 200 com uma página HTML de manutenção",
            "                           empty       HTTP 200 sem corpo",
            "                           not-xml     HTTP 200 com texto simples (\"OK\")",
            "                           soap-fault  HTTP 200 com um SOAP Fault sem ns0:mensagem_erro",
            "                           http-500    HTTP 500 com uma página HTML de proxy",
            "                           drop        fecha a conexão sem responder",
            "                           body        HTTP 200, text/xml, com o conteúdo de --fault-body",
            "                         usuário ou senha errados recebem sempre a recusa HTTP 401",
            "  --fault-body ARQ       corpo da resposta do modo body, lido a cada mensagem",
            "  --fault-file ARQ       modo lido da primeira linha do arquivo a cada mensagem;",
            "                         arquivo ausente ou vazio: vale o --fault",
            "  --tls-keystore ARQ     atende por HTTPS com a chave e o certificado do keystore",
            "                         PKCS12 (a URL passa a começar por https://)",
            "  --tls-password SENHA   senha do keystore e da chave",
            "  --stop-on-stdin-eof    encerra quando a entrada padrão se fecha",
            "  --verbose              uma linha por requisição na saída de erro",
            "A primeira linha da saída padrão é a URL do serviço. SIGTERM encerra o serviço.");

    int port = 0;
    String user;
    String password;
    Path store;
    Path unknownCards;
    long delayMs = 0;
    Fault fault = Fault.NONE;
    Path faultFile;
    Path faultBody;
    Path tlsKeystore;
    String tlsPassword = "";
    boolean stopOnStdinEof;
    boolean verbose;
    boolean help;

    static Options parse(String[] args) {
        Options o = new Options();
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            switch (a) {
                case "--port" -> o.port = number(a, value(args, ++i, a), 0, 65535);
                case "--user" -> o.user = value(args, ++i, a);
                case "--password" -> o.password = value(args, ++i, a);
                case "--store" -> o.store = Path.of(value(args, ++i, a));
                case "--unknown-cards" -> o.unknownCards = Path.of(value(args, ++i, a));
                case "--delay-seconds" -> o.delayMs = 1000L * number(a, value(args, ++i, a), 0, 3600);
                case "--delay-ms" -> o.delayMs = number(a, value(args, ++i, a), 0, 3_600_000);
                case "--fault" -> o.fault = Fault.named(value(args, ++i, a));
                case "--fault-file" -> o.faultFile = Path.of(value(args, ++i, a));
                case "--fault-body" -> o.faultBody = Path.of(value(args, ++i, a));
                case "--tls-keystore" -> o.tlsKeystore = Path.of(value(args, ++i, a));
                case "--tls-password" -> o.tlsPassword = value(args, ++i, a);
                case "--stop-on-stdin-eof" -> o.stopOnStdinEof = true;
                case "--verbose" -> o.verbose = true;
                case "--help", "-h" -> o.help = true;
                default -> throw new IllegalArgumentException("Opção desconhecida: " + a);
            }
        }
        if (!o.help && (o.user == null || o.password == null))
            throw new IllegalArgumentException("--user e --password são obrigatórios");
        if (o.fault == Fault.BODY && o.faultBody == null)
            throw new IllegalArgumentException("--fault body pede --fault-body ARQ");
        return o;
    }

    private static String value(String[] args, int i, String option) {
        if (i >= args.length)
            throw new IllegalArgumentException("Falta o valor de " + option);
        return args[i];
    }

    private static int number(String option, String text, int min, int max) {
        try {
            int n = Integer.parseInt(text);
            if (n >= min && n <= max)
                return n;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new IllegalArgumentException(option + " espera um número de " + min + " a " + max + ": " + text);
    }
}
