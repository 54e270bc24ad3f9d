package corvelle.standin;

/** What is wrong with a result message, in the words the service answers with. */
final class MalformedMessage extends Exception {
    private static final long serialVersionUID = 1L;

    MalformedMessage(String what) {
        super(what, null, false, false);
    }
}
