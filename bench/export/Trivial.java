package corvelle.bench;

/** The floor under any sender: a JVM that starts, runs an empty main from a jar, and ends. */
public final class Trivial {
    private Trivial() {}

    public static void main(String[] args) {}
}
