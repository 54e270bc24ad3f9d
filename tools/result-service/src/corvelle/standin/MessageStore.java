package corvelle.standin;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Locale;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Keeps every request body exactly as it arrived, as mensagem-NNNNNN.xml, numbered in the order
 * the requests came in. Numbering goes on after the files already there, so restarting the
 * service on the same folder never overwrites what an earlier run received.
 */
final class MessageStore {
    private static final Pattern NAME = Pattern.compile("mensagem-(\\d+)\\.xml");

    private final Path folder;
    private long last;

    MessageStore(Path folder) throws IOException {
        this.folder = folder;
        Files.createDirectories(folder);
        try (DirectoryStream<Path> files = Files.newDirectoryStream(folder, "mensagem-*.xml")) {
            for (Path file : files) {
                Matcher m = NAME.matcher(file.getFileName().toString());
                if (m.matches())
                    last = Math.max(last, Long.parseLong(m.group(1)));
            }
        }
    }

    synchronized long nextNumber() {
        return ++last;
    }

    /** Written under a temporary name and moved, so a reader never sees half a message. */
    Path keep(long number, byte[] body) throws IOException {
        Path file = folder.resolve(String.format(Locale.ROOT, "mensagem-%06d.xml", number));
        Path partial = folder.resolve(file.getFileName() + ".parcial");
        Files.write(partial, body);
        Files.move(partial, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        return file;
    }
}
