package corvelle.sender;

/**
 * The whole exchange's time limit, kept by a daemon thread: when it passes before the main thread
 * has begun to print, the timeout reason is printed and the process ends. No socket timeout can
 * do this alone: a service that sends a byte now and then never lets a read time out.
 */
final class Deadline implements Runnable {
    private final long ms;
    private final SenderFailure timeout;

    private Deadline(long ms, SenderFailure timeout) {
        this.ms = ms;
        this.timeout = timeout;
    }

    static void start(long ms, SenderFailure timeout) {
        Thread thread = new Thread(new Deadline(ms, timeout), "prazo");
        thread.setDaemon(true);
        thread.start();
    }

    @Override
    public void run() {
        try {
            Thread.sleep(ms);
        } catch (InterruptedException e) {
            return;
        }
        if (Output.claimEnd()) {
            Output.reason(timeout.getMessage());
            Output.end(timeout.exitStatus);
        }
    }
}
