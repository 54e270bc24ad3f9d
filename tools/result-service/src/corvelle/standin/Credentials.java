package corvelle.standin;

import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.util.Base64;

/** The one user and password the service accepts, checked against an HTTP Basic header. */
final class Credentials {
    private final byte[] expected;

    Credentials(String user, String password) {
        expected = (user + ":" + password).getBytes(StandardCharsets.UTF_8);
    }

    boolean accepts(String authorization) {
        if (authorization == null)
            return false;
        String[] scheme = authorization.trim().split("\\s+", 2);
        if (scheme.length != 2 || !scheme[0].equalsIgnoreCase("Basic"))
            return false;
        byte[] given;
        try {
            given = Base64.getDecoder().decode(scheme[1].trim());
        } catch (IllegalArgumentException e) {
            return false;
        }
        return MessageDigest.isEqual(given, expected);
    }
}
