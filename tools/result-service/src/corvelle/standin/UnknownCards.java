package corvelle.standin;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.Set;

/**
 * The beneficiary cards the service answers as unknown: one card per line of a UTF-8 file,
 * compared whole (a card may hold blanks). The file is read again for every message, so a test
 * or a demo can change it while the service runs.
 */
final class UnknownCards {
    private final Path file;

    UnknownCards(Path file) {
        this.file = file;
    }

    void checkReadable() throws IOException {
        if (file != null)
            Files.readAllLines(file, StandardCharsets.UTF_8);
    }

    boolean isUnknown(String card) throws IOException {
        if (file == null)
            return false;
        Set<String> cards = new HashSet<>();
        for (String line : Files.readAllLines(file, StandardCharsets.UTF_8))
            if (!line.isEmpty())
                cards.add(line);
        return cards.contains(card);
    }
}
