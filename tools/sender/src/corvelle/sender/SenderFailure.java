package corvelle.sender;

/**
 * Ends the sender: the one-line reason the caller keeps in its reply file, and the exit status
 * that tells a script what kind of failure it was without reading the text.
 */
final class SenderFailure extends Exception {
    private static final long serialVersionUID = 1L;

    /** The service answered, but not with HTTP 2xx; its body was printed all the same. */
    static final int HTTP_STATUS = 1;
    /** Wrong number of arguments or a URL that cannot be used. */
    static final int USAGE = 2;
    /** The message file could not be read. */
    static final int UNREADABLE_FILE = 3;
    /** No exchange with the service: refused, unknown host, broken connection, TLS failure. */
    static final int CONNECTION = 4;
    /** The service did not connect or did not answer in time. */
    static final int TIMEOUT = 5;
    /**
     * HTTP 2xx, but not the service speaking: an empty body, an HTML page, text that is not XML,
     * XML that is no SOAP envelope, or a SOAP Fault. The body was printed all the same.
     */
    static final int UNEXPECTED_ANSWER = 6;

    final int exitStatus;
    /** What the service answered, printed before the reason; null when it answered nothing. */
    final String body;

    SenderFailure(int exitStatus, String reason) {
        this(exitStatus, reason, null);
    }

    SenderFailure(int exitStatus, String reason, String body) {
        // No stack trace: it is never shown, and filling it in costs time on every failure.
        super(reason, null, false, false);
        this.exitStatus = exitStatus;
        this.body = body;
    }
}
