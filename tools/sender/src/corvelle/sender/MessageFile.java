package corvelle.sender;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;

/**
 * The result message as Corvelle writes it: Windows-1252 bytes, no byte-order mark. Read through
 * java.io rather than java.nio.file: it is already loaded when the launcher has opened the jar,
 * so reading the file costs no extra start-up.
 */
final class MessageFile {
    private MessageFile() {}

    /** The message file's text, as the UTF-8 bytes it is posted in. */
    static byte[] readAsUtf8(String name) throws SenderFailure {
        if (name.indexOf('\0') >= 0)
            throw unreadable(name, "nome inválido");
        File file = new File(name);
        if (file.isDirectory())
            throw unreadable(name, "é uma pasta");
        if (!file.exists())
            throw unreadable(name, "arquivo inexistente");
        try (FileInputStream in = new FileInputStream(file)) {
            return Cp1252.toUtf8(in.readAllBytes());
        } catch (IOException | SecurityException e) {
            if (!file.canRead())
                throw unreadable(name, "acesso negado");
            throw unreadable(name, ResultPost.oneLine(e));
        }
    }

    private static SenderFailure unreadable(String name, String why) {
        return new SenderFailure(SenderFailure.UNREADABLE_FILE,
                "Não foi possível ler a mensagem \"" + name + "\": " + why);
    }
}
