/*
 * Maps the Portuguese accented letters in a fixed table to their plain letters in a copy of the
 * text. Each character is changed in place, so the length never changes. Characters not in the
 * table are left untouched.
 */
#include "export/AccentTable.h"

namespace corvelle::exporting {

const std::array<AccentPair, 28> TabelaAcentos{{
    {u'ç', u'c'}, {u'Ç', u'C'}, {u'ã', u'a'}, {u'Ã', u'A'}, {u'à', u'a'}, {u'À', u'A'}, {u'á', u'a'},
    {u'Á', u'A'}, {u'â', u'a'}, {u'Â', u'A'}, {u'é', u'e'}, {u'É', u'E'}, {u'ê', u'e'}, {u'Ê', u'E'},
    {u'í', u'i'}, {u'Í', u'I'}, {u'î', u'i'}, {u'Î', u'I'}, {u'ó', u'o'}, {u'Ó', u'O'}, {u'õ', u'o'},
    {u'Õ', u'O'}, {u'ô', u'o'}, {u'Ô', u'O'}, {u'ú', u'u'}, {u'Ú', u'U'}, {u'û', u'u'}, {u'Û', u'U'},
}};

QString RemoveAcentos(const QString &text)
{
    QString out = text;
    // The loop binds each character by reference, so it writes into the copy and leaves the
    // argument unchanged.
    for (QChar &c : out) {
        // Every letter of the table lies at U+00C0 or above; the message is mostly Base64.
        if (c.unicode() < u'\u00C0')
            continue;
        // Linear search; each letter appears once in the table, so the first match is the only
        // one.
        for (const AccentPair &pair : TabelaAcentos) {
            if (c.unicode() == pair.letter) {
                c = QChar(pair.replacement);
                break;
            }
        }
    }
    return out;
}

} // namespace corvelle::exporting
