/*
 * Maps a report letter to its set of settings option numbers, and maps a report name back to its
 * letter.
 */
#include "reports/form/LetterOptions.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

bool letterOptions(const QString &letra, LetterOptions *out)
{
    // An empty letter gives false and leaves *out untouched.
    if (letra.isEmpty())
        return false;
    // Only the first character counts, in either case, so "l" and "Laudo" both select L's options.
    switch (letra.at(0).toUpper().unicode()) {
    case u'P': *out = {1, 178, 174, 182, 190, 186}; break;
    // Only the capital "G" takes the guide's model; a lower-case one prints the protocol's.
    case u'G': *out = {1, letra == u"G"_s ? 237 : 178, 174, 182, 190, 186}; break;
    case u'R': *out = {2, 179, 175, 183, 191, 187}; break;
    case u'L': *out = {3, 0, 176, 184, 192, 188}; break;
    case u'D': *out = {4, 181, 177, 185, 193, 189}; break;
    case u'E': *out = {5, 0, 224, 0, 0, 0}; break;
    // Any other letter gives false and leaves *out untouched.
    default: return false;
    }
    return true;
}

QString printLetterOf(const QString &reportName)
{
    static const std::pair<const char16_t *, char16_t> letters[] = {
        {u"ProtRep", u'P'}, {u"RascRep", u'R'}, {u"LaudoRep", u'L'}, {u"DadosRep", u'D'}};
    for (const auto &[name, letter] : letters)
        if (reportName.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return QString(QChar(letter));
    return {};
}

} // namespace corvelle::reports
