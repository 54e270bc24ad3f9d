package corvelle.standin;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.List;

/**
 * The ways a real service, or whatever stands between it and the laboratory, fails to answer a
 * result message properly. Chosen at start with --fault, or read from a control file for every
 * message so a test can switch it while the service runs. A wrong user or password is still
 * answered with the usual refusal in every mode: that is the service speaking, not a fault.
 */
enum Fault {
    /** The service's own answers. */
    NONE("none"),
    /** HTTP 200 with a maintenance page in HTML, as a load balancer shows it. */
    HTML("html"),
    /** HTTP 200 with no body at all. */
    EMPTY("empty"),
    /** HTTP 200 with plain text, as a captive portal or a misrouted request may answer. */
    NOT_XML("not-xml"),
    /** HTTP 200 with a SOAP 1.1 Fault and no ns0:mensagem_erro. */
    SOAP_FAULT("soap-fault"),
    /** HTTP 500 with a proxy's HTML error page. */
    HTTP_500("http-500"),
    /** The connection is closed without any answer once the request has been read. */
    DROP("drop"),
    /** HTTP 200, text/xml, with the bytes of the --fault-body file, read for every message. */
    BODY("body");

    final String option;

    Fault(String option) {
        this.option = option;
    }

    static String names() {
        StringBuilder out = new StringBuilder();
        for (Fault f : values())
            out.append(out.length() == 0 ? "" : ", ").append(f.option);
        return out.toString();
    }

    static Fault named(String text) {
        for (Fault f : values())
            if (f.option.equals(text.trim()))
                return f;
        throw new IllegalArgumentException("Falha desconhecida: \"" + text + "\"; use uma de: " + names());
    }

    /** The fixed mode, overridden by the control file's first line when the file has one. */
    static final class Source {
        private final Fault fixed;
        private final Path controlFile;

        Source(Fault fixed, Path controlFile) {
            this.fixed = fixed;
            this.controlFile = controlFile;
        }

        Fault current() throws IOException {
            if (controlFile == null)
                return fixed;
            List<String> lines;
            try {
                lines = Files.readAllLines(controlFile, StandardCharsets.UTF_8);
            } catch (NoSuchFileException e) {
                return fixed;
            }
            for (String line : lines)
                if (!line.isBlank())
                    return named(line);
            return fixed;
        }
    }
}
