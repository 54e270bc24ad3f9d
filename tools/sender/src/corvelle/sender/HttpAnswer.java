package corvelle.sender;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * Reads one HTTP/1.1 response: the status line (interim 1xx answers skipped), the headers, and
 * the body by Content-Length, chunked transfer coding, or up to the end of the connection.
 */
final class HttpAnswer {
    /** No header section of a real service comes near this; a stream that does is not HTTP. */
    private static final int MAX_HEAD = 64 * 1024;

    private HttpAnswer() {}

    static ResultPost.Answer read(InputStream in) throws IOException {
        while (true) {
            String statusLine = line(in, true);
            if (statusLine == null)
                throw new IOException("a conexão foi encerrada sem resposta");
            int status = status(statusLine);
            String contentType = null;
            long length = -1;
            boolean chunked = false;
            int headBytes = statusLine.length();
            for (String header = line(in, false); !header.isEmpty(); header = line(in, false)) {
                headBytes += header.length();
                if (headBytes > MAX_HEAD)
                    throw new IOException("cabeçalho da resposta grande demais");
                int colon = header.indexOf(':');
                if (colon <= 0)
                    continue;
                String name = header.substring(0, colon).trim();
                String value = header.substring(colon + 1).trim();
                if (name.equalsIgnoreCase("Content-Type")) {
                    contentType = value;
                } else if (name.equalsIgnoreCase("Content-Length")) {
                    length = number(value, 10, "Content-Length");
                } else if (name.equalsIgnoreCase("Transfer-Encoding")) {
                    chunked = value.toLowerCase(java.util.Locale.ROOT).endsWith("chunked");
                }
            }
            if (status >= 100 && status < 200)
                continue; // 100 Continue and the like: the real answer follows
            byte[] body;
            if (status == 204 || status == 304)
                body = new byte[0];
            else if (chunked)
                body = chunks(in);
            else if (length >= 0)
                body = exactly(in, length);
            else
                body = in.readAllBytes();
            return new ResultPost.Answer(status, contentType,
                    new String(body, ResultPost.charsetOf(contentType)));
        }
    }

    /** The status of a proxy's answer to CONNECT; its headers are read and dropped. */
    static int tunnelStatus(InputStream in) throws IOException {
        String statusLine = line(in, true);
        if (statusLine == null)
            throw new IOException("o proxy encerrou a conexão sem responder");
        int headBytes = 0;
        for (String header = line(in, false); !header.isEmpty(); header = line(in, false)) {
            headBytes += header.length();
            if (headBytes > MAX_HEAD)
                throw new IOException("cabeçalho da resposta do proxy grande demais");
        }
        return status(statusLine);
    }

    private static int status(String line) throws IOException {
        // "HTTP/1.1 200 OK": the version, one blank, three digits.
        if (!line.startsWith("HTTP/") || line.length() < 12 || line.charAt(8) != ' ')
            throw new IOException("resposta que não é HTTP: \"" + printable(line) + "\"");
        int status = 0;
        for (int i = 9; i < 12; ++i) {
            char c = line.charAt(i);
            if (c < '0' || c > '9')
                throw new IOException("resposta que não é HTTP: \"" + printable(line) + "\"");
            status = status * 10 + (c - '0');
        }
        return status;
    }

    private static byte[] exactly(InputStream in, long length) throws IOException {
        if (length > Integer.MAX_VALUE - 8)
            throw new IOException("resposta grande demais: " + length + " bytes");
        byte[] body = in.readNBytes((int) length);
        if (body.length < length)
            throw new IOException("a resposta terminou com " + body.length + " de " + length + " bytes");
        return body;
    }

    private static byte[] chunks(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        while (true) {
            String size = line(in, false);
            int semicolon = size.indexOf(';');
            long length = number((semicolon < 0 ? size : size.substring(0, semicolon)).trim(), 16, "bloco");
            if (length == 0)
                break;
            byte[] chunk = exactly(in, length);
            out.write(chunk, 0, chunk.length);
            if (!line(in, false).isEmpty())
                throw new IOException("bloco da resposta mal terminado");
        }
        // Trailer fields, if any, up to the empty line; the connection closes right after.
        for (String trailer = line(in, true); trailer != null && !trailer.isEmpty(); trailer = line(in, true)) {
            // ignored
        }
        return out.toByteArray();
    }

    private static long number(String text, int radix, String what) throws IOException {
        try {
            long n = Long.parseLong(text, radix);
            if (n >= 0)
                return n;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new IOException(what + " inválido na resposta: \"" + printable(text) + "\"");
    }

    /**
     * One line ended by LF (a CR before it dropped), as ISO-8859-1. At the end of the stream:
     * null when allowed and nothing was read, otherwise an error.
     */
    private static String line(InputStream in, boolean endAllowed) throws IOException {
        StringBuilder out = new StringBuilder(64);
        while (true) {
            int b = in.read();
            if (b < 0) {
                if (endAllowed && out.length() == 0)
                    return null;
                throw new IOException("a conexão foi encerrada no meio da resposta");
            }
            if (b == '\n')
                break;
            if (out.length() >= MAX_HEAD)
                throw new IOException("linha da resposta grande demais");
            out.append((char) b);
        }
        int end = out.length();
        if (end > 0 && out.charAt(end - 1) == '\r')
            out.setLength(end - 1);
        return out.toString();
    }

    private static String printable(String text) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length() && i < 60; ++i) {
            char c = text.charAt(i);
            out.append(c < 0x20 || c == 0x7F ? '?' : c);
        }
        return out.toString();
    }
}
