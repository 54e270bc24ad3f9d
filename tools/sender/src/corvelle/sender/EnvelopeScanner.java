package corvelle.sender;

import java.util.HashSet;

/**
 * Reads the service's answer as an XML document, strictly, and keeps the outline AnswerCheck
 * judges: the root element, the SOAP 1.1 Body, a Fault in it and the Fault's faultcode and
 * faultstring.
 *
 * Written by hand because the JDK's parser (StAX) costs about a whole JVM start of processor time
 * on its first use, and the sender starts once per exam. It accepts and refuses what that parser,
 * namespace aware and with DTDs off, accepted and refused: well-formed XML 1.0 (1.1 when the
 * declaration says so, names as each version defines them), namespace prefixes bound, only the
 * five predefined entities and character references. Where that parser went wrong it does not
 * follow: it garbled namespace names in XML 1.1 and let an invalid character inside a DOCTYPE
 * escape as an unchecked exception. A DOCTYPE is only checked for its shape and ends the reading,
 * so no entity of the answer's is ever expanded or fetched.
 */
final class EnvelopeScanner {
    /** Where and why the text stops being well-formed XML. */
    static final class Malformed extends Exception {
        private static final long serialVersionUID = 1L;
        final int line;
        final int column;

        Malformed(String why, int line, int column) {
            super(why, null, false, false);
            this.line = line;
            this.column = column;
        }
    }

    /** The envelope's outline: its root, whether it has a Body, and a Fault in that Body. */
    static final class Outline {
        String rootNs = "";
        String rootName = "";
        boolean doctype;
        boolean bodySeen;
        boolean fault;
        final StringBuilder faultCode = new StringBuilder();
        final StringBuilder faultString = new StringBuilder();
    }

    private static final String XML_NS = "http://www.w3.org/XML/1998/namespace";
    private static final String XMLNS_NS = "http://www.w3.org/2000/xmlns/";
    private static final int MANY_ATTRIBUTES = 16;

    /** Letters beyond ASCII that may start an XML 1.0 name, as pairs of first and last character. */
    private static final String NAME_START_10 =
            "\u00C0\u00D6\u00D8\u00F6\u00F8\u0131\u0134\u013E\u0141\u0148\u014A\u017E\u0180\u01C3\u01CD\u01F0" +
            "\u01F4\u01F5\u01FA\u0217\u0250\u02A8\u02BB\u02C1\u0386\u0386\u0388\u038A\u038C\u038C\u038E\u03A1" +
            "\u03A3\u03CE\u03D0\u03D6\u03DA\u03DA\u03DC\u03DC\u03DE\u03DE\u03E0\u03E0\u03E2\u03F3\u0401\u040C" +
            "\u040E\u044F\u0451\u045C\u045E\u0481\u0490\u04C4\u04C7\u04C8\u04CB\u04CC\u04D0\u04EB\u04EE\u04F5" +
            "\u04F8\u04F9\u0531\u0556\u0559\u0559\u0561\u0586\u05D0\u05EA\u05F0\u05F2\u0621\u063A\u0641\u064A" +
            "\u0671\u06B7\u06BA\u06BE\u06C0\u06CE\u06D0\u06D3\u06D5\u06D5\u06E5\u06E6\u0905\u0939\u093D\u093D" +
            "\u0958\u0961\u0985\u098C\u098F\u0990\u0993\u09A8\u09AA\u09B0\u09B2\u09B2\u09B6\u09B9\u09DC\u09DD" +
            "\u09DF\u09E1\u09F0\u09F1\u0A05\u0A0A\u0A0F\u0A10\u0A13\u0A28\u0A2A\u0A30\u0A32\u0A33\u0A35\u0A36" +
            "\u0A38\u0A39\u0A59\u0A5C\u0A5E\u0A5E\u0A72\u0A74\u0A85\u0A8B\u0A8D\u0A8D\u0A8F\u0A91\u0A93\u0AA8" +
            "\u0AAA\u0AB0\u0AB2\u0AB3\u0AB5\u0AB9\u0ABD\u0ABD\u0AE0\u0AE0\u0B05\u0B0C\u0B0F\u0B10\u0B13\u0B28" +
            "\u0B2A\u0B30\u0B32\u0B33\u0B36\u0B39\u0B3D\u0B3D\u0B5C\u0B5D\u0B5F\u0B61\u0B85\u0B8A\u0B8E\u0B90" +
            "\u0B92\u0B95\u0B99\u0B9A\u0B9C\u0B9C\u0B9E\u0B9F\u0BA3\u0BA4\u0BA8\u0BAA\u0BAE\u0BB5\u0BB7\u0BB9" +
            "\u0C05\u0C0C\u0C0E\u0C10\u0C12\u0C28\u0C2A\u0C33\u0C35\u0C39\u0C60\u0C61\u0C85\u0C8C\u0C8E\u0C90" +
            "\u0C92\u0CA8\u0CAA\u0CB3\u0CB5\u0CB9\u0CDE\u0CDE\u0CE0\u0CE1\u0D05\u0D0C\u0D0E\u0D10\u0D12\u0D28" +
            "\u0D2A\u0D39\u0D60\u0D61\u0E01\u0E2E\u0E30\u0E30\u0E32\u0E33\u0E40\u0E45\u0E81\u0E82\u0E84\u0E84" +
            "\u0E87\u0E88\u0E8A\u0E8A\u0E8D\u0E8D\u0E94\u0E97\u0E99\u0E9F\u0EA1\u0EA3\u0EA5\u0EA5\u0EA7\u0EA7" +
            "\u0EAA\u0EAB\u0EAD\u0EAE\u0EB0\u0EB0\u0EB2\u0EB3\u0EBD\u0EBD\u0EC0\u0EC4\u0F40\u0F47\u0F49\u0F69" +
            "\u10A0\u10C5\u10D0\u10F6\u1100\u1100\u1102\u1103\u1105\u1107\u1109\u1109\u110B\u110C\u110E\u1112" +
            "\u113C\u113C\u113E\u113E\u1140\u1140\u114C\u114C\u114E\u114E\u1150\u1150\u1154\u1155\u1159\u1159" +
            "\u115F\u1161\u1163\u1163\u1165\u1165\u1167\u1167\u1169\u1169\u116D\u116E\u1172\u1173\u1175\u1175" +
            "\u119E\u119E\u11A8\u11A8\u11AB\u11AB\u11AE\u11AF\u11B7\u11B8\u11BA\u11BA\u11BC\u11C2\u11EB\u11EB" +
            "\u11F0\u11F0\u11F9\u11F9\u1E00\u1E9B\u1EA0\u1EF9\u1F00\u1F15\u1F18\u1F1D\u1F20\u1F45\u1F48\u1F4D" +
            "\u1F50\u1F57\u1F59\u1F59\u1F5B\u1F5B\u1F5D\u1F5D\u1F5F\u1F7D\u1F80\u1FB4\u1FB6\u1FBC\u1FBE\u1FBE" +
            "\u1FC2\u1FC4\u1FC6\u1FCC\u1FD0\u1FD3\u1FD6\u1FDB\u1FE0\u1FEC\u1FF2\u1FF4\u1FF6\u1FFC\u2126\u2126" +
            "\u212A\u212B\u212E\u212E\u2180\u2182\u3007\u3007\u3021\u3029\u3041\u3094\u30A1\u30FA\u3105\u312C" +
            "\u4E00\u9FA5\uAC00\uD7A3";

    /** Beyond ASCII, what may follow in an XML 1.0 name but not start it: digits, marks, extenders. */
    private static final String NAME_MORE_10 =
            "\u00B7\u00B7\u02D0\u02D1\u0300\u0345\u0360\u0361\u0387\u0387\u0483\u0486\u0591\u05A1\u05A3\u05B9" +
            "\u05BB\u05BD\u05BF\u05BF\u05C1\u05C2\u05C4\u05C4\u0640\u0640\u064B\u0652\u0660\u0669\u0670\u0670" +
            "\u06D6\u06E4\u06E7\u06E8\u06EA\u06ED\u06F0\u06F9\u0901\u0903\u093C\u093C\u093E\u094D\u0951\u0954" +
            "\u0962\u0963\u0966\u096F\u0981\u0983\u09BC\u09BC\u09BE\u09C4\u09C7\u09C8\u09CB\u09CD\u09D7\u09D7" +
            "\u09E2\u09E3\u09E6\u09EF\u0A02\u0A02\u0A3C\u0A3C\u0A3E\u0A42\u0A47\u0A48\u0A4B\u0A4D\u0A66\u0A71" +
            "\u0A81\u0A83\u0ABC\u0ABC\u0ABE\u0AC5\u0AC7\u0AC9\u0ACB\u0ACD\u0AE6\u0AEF\u0B01\u0B03\u0B3C\u0B3C" +
            "\u0B3E\u0B43\u0B47\u0B48\u0B4B\u0B4D\u0B56\u0B57\u0B66\u0B6F\u0B82\u0B83\u0BBE\u0BC2\u0BC6\u0BC8" +
            "\u0BCA\u0BCD\u0BD7\u0BD7\u0BE7\u0BEF\u0C01\u0C03\u0C3E\u0C44\u0C46\u0C48\u0C4A\u0C4D\u0C55\u0C56" +
            "\u0C66\u0C6F\u0C82\u0C83\u0CBE\u0CC4\u0CC6\u0CC8\u0CCA\u0CCD\u0CD5\u0CD6\u0CE6\u0CEF\u0D02\u0D03" +
            "\u0D3E\u0D43\u0D46\u0D48\u0D4A\u0D4D\u0D57\u0D57\u0D66\u0D6F\u0E31\u0E31\u0E34\u0E3A\u0E46\u0E4E" +
            "\u0E50\u0E59\u0EB1\u0EB1\u0EB4\u0EB9\u0EBB\u0EBC\u0EC6\u0EC6\u0EC8\u0ECD\u0ED0\u0ED9\u0F18\u0F19" +
            "\u0F20\u0F29\u0F35\u0F35\u0F37\u0F37\u0F39\u0F39\u0F3E\u0F3F\u0F71\u0F84\u0F86\u0F8B\u0F90\u0F95" +
            "\u0F97\u0F97\u0F99\u0FAD\u0FB1\u0FB7\u0FB9\u0FB9\u20D0\u20DC\u20E1\u20E1\u3005\u3005\u302A\u302F" +
            "\u3031\u3035\u3099\u309A\u309D\u309E\u30FC\u30FE";

    /** Characters beyond ASCII that may start an XML 1.1 name (the rest of them may follow too). */
    private static final String NAME_START_11 =
            "\u00C0\u00D6\u00D8\u00F6\u00F8\u02FF\u0370\u037D\u037F\u1FFF\u200C\u200D\u2070\u218F\u2C00\u2FEF" +
            "\u3001\uD7FF\uF900\uFDCF\uFDF0\uFFFD";

    private final String s;
    private final int n;
    private int p;
    private boolean xml11;
    private final Outline outline = new Outline();

    // Namespace bindings in scope, innermost last.
    private String[] prefixes = new String[16];
    private String[] uris = new String[16];
    private int bindings;
    // Open elements, as written, and where the bindings each one declared begin.
    private String[] open = new String[16];
    private int[] firstBinding = new int[16];
    private int depth;
    // The start tag being read.
    private String[] attrNames = new String[8];
    private String[] attrValues = new String[8];
    private int[] attrStarts = new int[8];
    private int attrs;

    private boolean inBody;
    private boolean inFault;
    private StringBuilder capture;

    private EnvelopeScanner(String text) {
        s = text;
        n = text.length();
    }

    /** The whole text is read, so an answer cut short or spoiled anywhere is refused. */
    static Outline read(String text) throws Malformed {
        EnvelopeScanner scanner = new EnvelopeScanner(text);
        scanner.document();
        return scanner.outline;
    }

    private void document() throws Malformed {
        // Only the very first characters may be the declaration; "<?xml" anywhere else is a
        // processing instruction with a reserved target.
        if (s.startsWith("<?xml") && n > 5 && isSpace(s.charAt(5)))
            declaration();
        while (true) {
            skipSpace();
            if (p >= n)
                throw fail(p, "o texto terminou antes do elemento raiz");
            if (s.startsWith("<?", p)) {
                instruction();
            } else if (s.startsWith("<!--", p)) {
                comment();
            } else if (s.startsWith("<!DOCTYPE", p)) {
                doctype();
                outline.doctype = true;
                return;
            } else if (s.charAt(p) == '<' && p + 1 < n && s.charAt(p + 1) != '!' && s.charAt(p + 1) != '/') {
                break;
            } else {
                throw fail(p, "conteúdo antes do elemento raiz");
            }
        }
        content();
        while (true) {
            skipSpace();
            if (p >= n)
                return;
            if (s.startsWith("<?", p))
                instruction();
            else if (s.startsWith("<!--", p))
                comment();
            else
                throw fail(p, "conteúdo depois do elemento raiz");
        }
    }

    /** The root element and everything in it. */
    private void content() throws Malformed {
        startTag();
        while (depth > 0) {
            if (p >= n)
                throw fail(p, "o texto terminou dentro do elemento " + open[depth - 1]);
            char c = s.charAt(p);
            if (c == '<') {
                char next = p + 1 < n ? s.charAt(p + 1) : '\0';
                if (next == '/') {
                    endTag();
                } else if (next == '?') {
                    instruction();
                } else if (next == '!') {
                    if (s.startsWith("<!--", p))
                        comment();
                    else if (s.startsWith("<![CDATA[", p))
                        cdata();
                    else
                        throw fail(p, "marcação inválida dentro do elemento " + open[depth - 1]);
                } else {
                    startTag();
                }
            } else if (c == '&') {
                int character = reference();
                if (capture != null)
                    capture.appendCodePoint(character);
            } else {
                text();
            }
        }
    }

    private void text() throws Malformed {
        int from = p;
        while (p < n) {
            char c = s.charAt(p);
            if (c == '<' || c == '&')
                break;
            if (c == '>' && p - 2 >= from && s.charAt(p - 1) == ']' && s.charAt(p - 2) == ']')
                throw fail(p - 2, "\"]]>\" fora de uma seção CDATA");
            p = afterChar(p);
        }
        if (capture != null)
            capture.append(s, from, p);
    }

    private void startTag() throws Malformed {
        ++p;
        String element = name("nome de elemento");
        attrs = 0;
        while (true) {
            boolean spaced = skipSpace();
            if (p >= n)
                throw fail(p, "o texto terminou dentro da marca do elemento " + element);
            char c = s.charAt(p);
            if (c == '>') {
                ++p;
                opened(element, false);
                return;
            }
            if (c == '/') {
                if (p + 1 < n && s.charAt(p + 1) == '>') {
                    p += 2;
                    opened(element, true);
                    return;
                }
                throw fail(p, "\"/\" sem \">\" na marca do elemento " + element);
            }
            if (!spaced)
                throw fail(p, "o elemento " + element + " deve seguir-se de atributos, \">\" ou \"/>\"");
            int attributeStart = p;
            String attribute = name("nome de atributo");
            skipSpace();
            if (p >= n || s.charAt(p) != '=')
                throw fail(p, "falta \"=\" depois do atributo " + attribute);
            ++p;
            skipSpace();
            if (p >= n || (s.charAt(p) != '"' && s.charAt(p) != '\''))
                throw fail(p, "o valor do atributo " + attribute + " não está entre aspas");
            String value = attributeValue(attribute);
            if (attrs == attrNames.length) {
                attrNames = grow(attrNames);
                attrValues = grow(attrValues);
                int[] wider = new int[attrs * 2];
                System.arraycopy(attrStarts, 0, wider, 0, attrs);
                attrStarts = wider;
            }
            attrNames[attrs] = attribute;
            attrValues[attrs] = value;
            attrStarts[attrs] = attributeStart;
            ++attrs;
        }
    }

    /** Namespaces of a start tag read whole: its declarations first, then its names resolved. */
    private void opened(String element, boolean empty) throws Malformed {
        // Pairwise for the few attributes of a real answer; hashed for a hostile one with
        // thousands, which would otherwise hold the sender until the deadline.
        HashSet<String> names = attrs > MANY_ATTRIBUTES ? new HashSet<String>() : null;
        for (int i = 0; i < attrs; ++i)
            if (names != null ? !names.add(attrNames[i]) : seenBefore(attrNames, i, attrNames[i]))
                throw fail(attrStarts[i], "atributo " + attrNames[i] + " repetido no elemento " + element);
        int mark = bindings;
        for (int i = 0; i < attrs; ++i) {
            String attribute = attrNames[i];
            if (attribute.equals("xmlns"))
                bind("", attrValues[i], attribute);
            else if (attribute.startsWith("xmlns:"))
                bind(attribute.substring(6), attrValues[i], attribute);
        }
        int colon = prefixEnd(element);
        if (colon > 0 && element.startsWith("xmlns:"))
            throw fail(p, "o prefixo xmlns não pode nomear o elemento " + element);
        String ns = namespaceOf(colon > 0 ? element.substring(0, colon) : "", element);
        String local = colon > 0 ? element.substring(colon + 1) : element;

        // Two prefixes bound to one namespace make two spellings of one attribute.
        String[] expanded = new String[attrs];
        HashSet<String> seen = attrs > MANY_ATTRIBUTES ? new HashSet<String>() : null;
        for (int i = 0; i < attrs; ++i) {
            String attribute = attrNames[i];
            int at = prefixEnd(attribute);
            if (at <= 0 || attribute.startsWith("xmlns:"))
                continue;
            String attributeNs = namespaceOf(attribute.substring(0, at), attribute);
            String attributeLocal = attribute.substring(at + 1);
            // No namespace name holds U+0000, so the pair cannot be spelt two ways.
            expanded[i] = attributeNs + '\0' + attributeLocal;
            if (seen != null ? !seen.add(expanded[i]) : seenBefore(expanded, i, expanded[i]))
                throw fail(attrStarts[i], "atributo " + attributeLocal + " do namespace " + attributeNs
                        + " repetido no elemento " + element);
        }

        if (depth == open.length) {
            open = grow(open);
            int[] wider = new int[depth * 2];
            System.arraycopy(firstBinding, 0, wider, 0, depth);
            firstBinding = wider;
        }
        open[depth] = element;
        firstBinding[depth] = mark;
        ++depth;
        started(ns, local);
        if (empty)
            closed();
    }

    private static boolean seenBefore(String[] values, int count, String value) {
        for (int i = 0; i < count; ++i)
            if (value.equals(values[i]))
                return true;
        return false;
    }

    private void bind(String prefix, String uri, String attribute) throws Malformed {
        if (prefix.equals("xmlns") || uri.equals(XMLNS_NS))
            throw fail(p, "o atributo " + attribute + " não pode declarar o namespace xmlns");
        if (prefix.equals("xml") != uri.equals(XML_NS))
            throw fail(p, "o atributo " + attribute + " não pode ligar o prefixo xml a outro namespace, nem o"
                    + " namespace xml a outro prefixo");
        if (uri.isEmpty() && !prefix.isEmpty() && !xml11)
            throw fail(p, "o atributo " + attribute + " declara um prefixo com namespace vazio");
        if (bindings == prefixes.length) {
            prefixes = grow(prefixes);
            uris = grow(uris);
        }
        prefixes[bindings] = prefix;
        uris[bindings] = uri;
        ++bindings;
    }

    /** The namespace a prefix stands for; "" for no prefix and no default namespace. */
    private String namespaceOf(String prefix, String name) throws Malformed {
        for (int i = bindings - 1; i >= 0; --i)
            if (prefixes[i].equals(prefix)) {
                if (uris[i].isEmpty() && !prefix.isEmpty())
                    break;
                return uris[i];
            }
        if (prefix.isEmpty())
            return "";
        if (prefix.equals("xml"))
            return XML_NS;
        throw fail(p, "o prefixo " + prefix + " de " + name + " não foi declarado");
    }

    /**
     * Where the prefix of a qualified name ends: its colon, or -1 without one. A name that starts
     * with a colon counts as unprefixed, as the JDK's parser took it.
     */
    private int prefixEnd(String name) throws Malformed {
        int colon = name.indexOf(':', 1);
        if (colon < 0)
            return -1;
        if (name.charAt(0) == ':' || colon == name.length() - 1 || name.indexOf(':', colon + 1) >= 0
                || !isNameStart(name.charAt(colon + 1)))
            throw fail(p, "\"" + name + "\" não é um nome qualificado (prefixo:nome)");
        return colon;
    }

    private void endTag() throws Malformed {
        String element = open[depth - 1];
        int at = p;
        p += 2;
        if (!s.startsWith(element, p) || (p + element.length() < n && isNameAt(p + element.length())))
            throw fail(at, "o elemento " + element + " deve terminar com </" + element + ">");
        p += element.length();
        skipSpace();
        if (p >= n || s.charAt(p) != '>')
            throw fail(p, "falta \">\" em </" + element);
        ++p;
        closed();
    }

    private void started(String ns, String local) {
        if (depth == 1) {
            outline.rootNs = ns;
            outline.rootName = local;
        } else if (depth == 2 && !outline.bodySeen && local.equals("Body") && ns.equals(AnswerCheck.SOAP_NS)) {
            outline.bodySeen = true;
            inBody = true;
        } else if (depth == 3 && inBody && local.equals("Fault") && ns.equals(AnswerCheck.SOAP_NS)) {
            outline.fault = true;
            inFault = true;
        } else if (depth == 4 && inFault && ns.isEmpty()) {
            if (local.equals("faultcode"))
                capture = outline.faultCode;
            else if (local.equals("faultstring"))
                capture = outline.faultString;
        }
    }

    private void closed() {
        if (depth == 4)
            capture = null;
        else if (depth == 3)
            inFault = false;
        else if (depth == 2)
            inBody = false;
        --depth;
        bindings = firstBinding[depth];
    }

    /** A quoted attribute value, references replaced and line breaks and tabs made blanks. */
    private String attributeValue(String attribute) throws Malformed {
        char quote = s.charAt(p++);
        StringBuilder value = new StringBuilder();
        while (true) {
            if (p >= n)
                throw fail(p, "o texto terminou dentro do valor do atributo " + attribute);
            char c = s.charAt(p);
            if (c == quote) {
                ++p;
                return value.toString();
            }
            if (c == '<')
                throw fail(p, "\"<\" no valor do atributo " + attribute);
            if (c == '&') {
                value.appendCodePoint(reference());
            } else if (c == '\t' || c == '\n' || c == '\r') {
                value.append(' ');
                p += c == '\r' && p + 1 < n && s.charAt(p + 1) == '\n' ? 2 : 1;
            } else {
                int next = afterChar(p);
                value.append(s, p, next);
                p = next;
            }
        }
    }

    /** An entity or character reference at '&', and the character it stands for. */
    private int reference() throws Malformed {
        int at = p;
        ++p;
        if (p < n && s.charAt(p) == '#') {
            ++p;
            int radix = 10;
            if (p < n && s.charAt(p) == 'x') {
                radix = 16;
                ++p;
            }
            int digits = p;
            int value = 0;
            while (p < n && Character.digit(s.charAt(p), radix) >= 0 && s.charAt(p) < 0x80) {
                // Anything past the last code point is as invalid as it; no need to count on.
                value = Math.min(value * radix + Character.digit(s.charAt(p), radix), 0x110000);
                ++p;
            }
            if (p == digits)
                throw fail(p, "referência de caractere sem algarismos");
            if (p >= n || s.charAt(p) != ';')
                throw fail(p, "referência de caractere sem \";\"");
            ++p;
            if (!referable(value))
                throw fail(at, "a referência " + s.substring(at, p) + " não é um caractere válido em XML");
            return value;
        }
        String entity = name("nome de entidade");
        if (p >= n || s.charAt(p) != ';')
            throw fail(p, "a referência à entidade " + entity + " deve terminar com \";\"");
        ++p;
        if (entity.equals("lt"))
            return '<';
        if (entity.equals("gt"))
            return '>';
        if (entity.equals("amp"))
            return '&';
        if (entity.equals("apos"))
            return '\'';
        if (entity.equals("quot"))
            return '"';
        throw fail(at, "entidade " + entity + " não declarada");
    }

    private boolean referable(int c) {
        if (c < 0x20)
            return c == 0x9 || c == 0xA || c == 0xD || (xml11 && c != 0);
        return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    }

    private void comment() throws Malformed {
        int end = s.indexOf("--", p + 4);
        if (end < 0 || end + 2 >= n)
            throw fail(n, "comentário sem fim");
        if (s.charAt(end + 2) != '>')
            throw fail(end, "\"--\" dentro de um comentário");
        checkChars(p + 4, end);
        p = end + 3;
    }

    private void instruction() throws Malformed {
        int at = p;
        p += 2;
        String target = name("alvo de instrução de processamento");
        if (target.equalsIgnoreCase("xml"))
            throw fail(at, "declaração XML fora do início do texto");
        if (s.startsWith("?>", p)) {
            p += 2;
            return;
        }
        if (p >= n || !isSpace(s.charAt(p)))
            throw fail(p, "falta espaço depois do alvo " + target + " da instrução de processamento");
        int end = s.indexOf("?>", p);
        if (end < 0)
            throw fail(n, "instrução de processamento sem fim");
        checkChars(p, end);
        p = end + 2;
    }

    private void cdata() throws Malformed {
        int from = p + 9;
        int end = s.indexOf("]]>", from);
        if (end < 0)
            throw fail(n, "seção CDATA sem fim");
        checkChars(from, end);
        if (capture != null)
            capture.append(s, from, end);
        p = end + 3;
    }

    /**
     * The document type declaration is only checked for its shape, never read: its root name, an
     * external identifier, and an internal subset that ends at the first ']', as the JDK's parser
     * with DTDs off ended it.
     */
    private void doctype() throws Malformed {
        p += 9;
        if (!skipSpace())
            throw fail(p, "falta espaço depois de <!DOCTYPE");
        name("nome do elemento raiz na declaração DOCTYPE");
        boolean spaced = skipSpace();
        boolean system = s.startsWith("SYSTEM", p);
        if (system || s.startsWith("PUBLIC", p)) {
            if (!spaced)
                throw fail(p, "falta espaço antes do identificador externo da declaração DOCTYPE");
            p += 6;
            if (!skipSpace())
                throw fail(p, "falta espaço depois de " + (system ? "SYSTEM" : "PUBLIC"));
            if (!system) {
                int from = p + 1;
                literal();
                for (int i = from; i < p - 1; ++i)
                    if (!isPubidChar(s.charAt(i)))
                        throw fail(i, "caractere inválido no identificador público da declaração DOCTYPE");
                if (!skipSpace())
                    throw fail(p, "falta espaço depois do identificador público");
            }
            literal();
            skipSpace();
        }
        if (p < n && s.charAt(p) == '[') {
            int end = s.indexOf(']', p + 1);
            if (end < 0)
                throw fail(n, "declaração DOCTYPE sem fim");
            checkChars(p + 1, end);
            p = end + 1;
            skipSpace();
        }
        if (p >= n || s.charAt(p) != '>')
            throw fail(p, "a declaração DOCTYPE deve terminar com \">\"");
        ++p;
    }

    private void literal() throws Malformed {
        char quote = p < n ? s.charAt(p) : '\0';
        if (quote != '"' && quote != '\'')
            throw fail(p, "identificador da declaração DOCTYPE sem aspas");
        int end = s.indexOf(quote, p + 1);
        if (end < 0)
            throw fail(n, "declaração DOCTYPE sem fim");
        checkChars(p + 1, end);
        p = end + 1;
    }

    private static boolean isPubidChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '
                || c == '\r' || c == '\n' || "-'()+,./:=?;!*#@$_%".indexOf(c) >= 0;
    }

    /** The XML declaration at the start: version 1.0 or 1.1, then encoding and standalone. */
    private void declaration() throws Malformed {
        p = 5;
        skipSpace();
        if (!s.startsWith("version", p))
            throw fail(p, "a declaração XML deve começar pela versão");
        p += 7;
        String version = pseudoValue("version");
        if (version.equals("1.1"))
            xml11 = true;
        else if (!version.equals("1.0"))
            throw fail(p, "versão XML \"" + version + "\" não suportada");
        boolean spaced = skipSpace();
        if (s.startsWith("encoding", p)) {
            if (!spaced)
                throw fail(p, "falta espaço antes de encoding na declaração XML");
            p += 8;
            pseudoValue("encoding");
            spaced = skipSpace();
        }
        if (s.startsWith("standalone", p)) {
            if (!spaced)
                throw fail(p, "falta espaço antes de standalone na declaração XML");
            p += 10;
            String standalone = pseudoValue("standalone");
            if (!standalone.equals("yes") && !standalone.equals("no"))
                throw fail(p, "standalone deve ser \"yes\" ou \"no\", não \"" + standalone + "\"");
            skipSpace();
        }
        if (!s.startsWith("?>", p))
            throw fail(p, "declaração XML mal terminada");
        p += 2;
    }

    private String pseudoValue(String what) throws Malformed {
        skipSpace();
        if (p >= n || s.charAt(p) != '=')
            throw fail(p, "falta \"=\" depois de " + what + " na declaração XML");
        ++p;
        skipSpace();
        char quote = p < n ? s.charAt(p) : '\0';
        if (quote != '"' && quote != '\'')
            throw fail(p, "o valor de " + what + " na declaração XML não está entre aspas");
        int end = s.indexOf(quote, p + 1);
        if (end < 0)
            throw fail(n, "o texto terminou dentro da declaração XML");
        checkChars(p + 1, end);
        String value = s.substring(p + 1, end);
        p = end + 1;
        return value;
    }

    /** An XML name at p (colons allowed; whether it is a qualified name is judged apart). */
    private String name(String what) throws Malformed {
        int from = p;
        if (p >= n || !isNameStartAt(p))
            throw fail(p, "esperado " + what);
        p += Character.charCount(s.codePointAt(p));
        while (p < n && isNameAt(p))
            p += Character.charCount(s.codePointAt(p));
        return s.substring(from, p);
    }

    private boolean isNameStartAt(int i) {
        char c = s.charAt(i);
        if (Character.isHighSurrogate(c))
            return xml11 && supplementaryInName(i);
        return isNameStart(c);
    }

    private boolean isNameAt(int i) {
        char c = s.charAt(i);
        if (Character.isHighSurrogate(c))
            return xml11 && supplementaryInName(i);
        if (isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9'))
            return true;
        if (c < 0x80)
            return false;
        if (xml11)
            return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
        return inRanges(NAME_MORE_10, c);
    }

    private boolean isNameStart(char c) {
        if (c < 0x80)
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        if (xml11)
            return inRanges(NAME_START_11, c);
        return inRanges(NAME_START_10, c);
    }

    private boolean supplementaryInName(int i) {
        return i + 1 < n && Character.isLowSurrogate(s.charAt(i + 1)) && s.codePointAt(i) <= 0xEFFFF;
    }

    /** Whether c falls in one of the ranges, given as pairs of first and last character. */
    private static boolean inRanges(String ranges, char c) {
        int low = 0;
        int high = ranges.length() / 2 - 1;
        while (low <= high) {
            int middle = (low + high) >>> 1;
            if (c < ranges.charAt(2 * middle))
                high = middle - 1;
            else if (c > ranges.charAt(2 * middle + 1))
                low = middle + 1;
            else
                return true;
        }
        return false;
    }

    /** The index after the character at i, which must be one XML allows. */
    private int afterChar(int i) throws Malformed {
        char c = s.charAt(i);
        if (c >= 0x20 && c < 0x7F)
            return i + 1;
        if (c < 0x20) {
            if (c == 0x9 || c == 0xA || c == 0xD)
                return i + 1;
        } else if (c < 0xD800) {
            // XML 1.1 wants the C1 controls as references; NEL is its line break.
            if (!xml11 || c > 0x9F || c == 0x85)
                return i + 1;
        } else if (c <= 0xDBFF) {
            if (i + 1 < n && Character.isLowSurrogate(s.charAt(i + 1)))
                return i + 2;
        } else if (c >= 0xE000 && c <= 0xFFFD) {
            return i + 1;
        }
        throw fail(i, "caractere inválido em XML (U+" + hex(c) + ")");
    }

    private void checkChars(int from, int to) throws Malformed {
        for (int i = from; i < to; )
            i = afterChar(i);
    }

    private boolean skipSpace() {
        int from = p;
        while (p < n && isSpace(s.charAt(p)))
            ++p;
        return p > from;
    }

    private static boolean isSpace(char c) {
        return c == ' ' || c == '\n' || c == '\t' || c == '\r';
    }

    private static String hex(char c) {
        String digits = Integer.toHexString(c).toUpperCase(java.util.Locale.ROOT);
        return "0000".substring(digits.length()) + digits;
    }

    private static String[] grow(String[] array) {
        String[] wider = new String[array.length * 2];
        System.arraycopy(array, 0, wider, 0, array.length);
        return wider;
    }

    /** The line and column of index at, counting a CR LF pair, a CR or an LF as one line break. */
    private Malformed fail(int at, String why) {
        int line = 1;
        int lineStart = 0;
        for (int i = 0; i < at && i < n; ++i) {
            char c = s.charAt(i);
            if (c == '\n' || (c == '\r' && (i + 1 >= n || s.charAt(i + 1) != '\n'))) {
                ++line;
                lineStart = i + 1;
            }
        }
        return new Malformed(why, line, Math.min(at, n) - lineStart + 1);
    }
}
