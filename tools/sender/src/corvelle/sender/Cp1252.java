package corvelle.sender;

/**
 * Windows-1252 as the laboratory's files use it: every byte is one character, and the five
 * bytes the code page leaves undefined stand for the C1 control of the same value, so no byte
 * of a message is ever lost or replaced on the way in.
 */
final class Cp1252 {
    private static final char[] HIGH = {
        '\u20AC', '\u0081', '\u201A', '\u0192', '\u201E', '\u2026', '\u2020', '\u2021',
        '\u02C6', '\u2030', '\u0160', '\u2039', '\u0152', '\u008D', '\u017D', '\u008F',
        '\u0090', '\u2018', '\u2019', '\u201C', '\u201D', '\u2022', '\u2013', '\u2014',
        '\u02DC', '\u2122', '\u0161', '\u203A', '\u0153', '\u009D', '\u017E', '\u0178'};

    private Cp1252() {}

    /**
     * The same text as UTF-8, in one pass over the bytes: a message carries its laudo as a few
     * hundred kilobytes of Base64, and going through a String would walk them several times.
     */
    static byte[] toUtf8(byte[] bytes) {
        byte[] out = new byte[bytes.length * 3];
        int n = 0;
        for (int i = 0; i < bytes.length; ++i) {
            int b = bytes[i];
            if (b >= 0) {
                out[n++] = (byte) b;
                continue;
            }
            b &= 0xFF;
            int c = b < 0xA0 ? HIGH[b - 0x80] : b;
            if (c < 0x800) {
                out[n++] = (byte) (0xC0 | (c >> 6));
            } else {
                out[n++] = (byte) (0xE0 | (c >> 12));
                out[n++] = (byte) (0x80 | ((c >> 6) & 0x3F));
            }
            out[n++] = (byte) (0x80 | (c & 0x3F));
        }
        return java.util.Arrays.copyOf(out, n);
    }

    /** Characters the code page cannot hold become '?'; a surrogate pair becomes one '?'. */
    static byte[] encode(String text) {
        java.io.ByteArrayOutputStream out = new java.io.ByteArrayOutputStream(text.length());
        for (int i = 0; i < text.length(); ) {
            int c = text.codePointAt(i);
            i += Character.charCount(c);
            out.write(byteFor(c));
        }
        return out.toByteArray();
    }

    private static int byteFor(int c) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            return c;
        for (int i = 0; i < HIGH.length; ++i)
            if (HIGH[i] == c)
                return 0x80 + i;
        return '?';
    }
}
