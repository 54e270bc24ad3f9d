package corvelle.sender;

/**
 * What the sender prints, and its end. Standard output gets the service's answer, standard error
 * the one-line reason of a failure; both are Windows-1252, like every other text the laboratory
 * keeps. The process ends with halt right after the output is flushed: nothing is left to run
 * that could hold the caller back, and the main thread and the deadline never both print.
 */
final class Output {
    private static boolean ended;

    private Output() {}

    /** True for the first caller only, which then prints and ends the process. */
    static synchronized boolean claimEnd() {
        if (ended)
            return false;
        ended = true;
        return true;
    }

    /** The answer body, ended by a line break unless it already ends with one; nothing if empty. */
    static void body(String text) {
        if (text.isEmpty())
            return;
        if (!text.endsWith("\n"))
            text = text + System.lineSeparator();
        byte[] bytes = Cp1252.encode(text);
        System.out.write(bytes, 0, bytes.length);
        System.out.flush();
    }

    static void reason(String text) {
        byte[] line = Cp1252.encode(oneLine(text) + System.lineSeparator());
        System.err.write(line, 0, line.length);
        System.err.flush();
    }

    static void end(int status) {
        System.out.flush();
        System.err.flush();
        Runtime.getRuntime().halt(status);
    }

    /** Every run of line breaks becomes one blank, and the ends are trimmed. */
    static String oneLine(String text) {
        StringBuilder out = new StringBuilder(text.length());
        boolean inBreak = false;
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c == '\r' || c == '\n') {
                if (!inBreak)
                    out.append(' ');
                inBreak = true;
            } else {
                out.append(c);
                inBreak = false;
            }
        }
        return out.toString().trim();
    }
}
