package corvelle.sender;

import java.io.IOException;
import java.nio.file.AccessDeniedException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;

/** The result message as Corvelle writes it: Windows-1252 bytes, no byte-order mark. */
final class MessageFile {
    private MessageFile() {}

    static String read(String name) throws SenderFailure {
        try {
            Path path = Path.of(name);
            if (Files.isDirectory(path))
                throw unreadable(name, "é uma pasta");
            return Cp1252.decode(Files.readAllBytes(path));
        } catch (InvalidPathException e) {
            throw unreadable(name, "nome inválido");
        } catch (NoSuchFileException e) {
            throw unreadable(name, "arquivo inexistente");
        } catch (AccessDeniedException e) {
            throw unreadable(name, "acesso negado");
        } catch (IOException | SecurityException e) {
            throw unreadable(name, String.valueOf(e.getMessage()));
        }
    }

    private static SenderFailure unreadable(String name, String why) {
        return new SenderFailure(SenderFailure.UNREADABLE_FILE,
                "Não foi possível ler a mensagem \"" + name + "\": " + why);
    }
}
