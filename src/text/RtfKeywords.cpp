/*
 * Maps the letters of an RTF control word to the Keyword value the parser switches on, and returns
 * Keyword::Unknown for anything not listed. Matching is exact and case-sensitive on the letters
 * alone. Several spellings share one keyword, so the parser handles their variants in a single
 * case: every underline style is Underline, \sect and \page end a paragraph like \par, and the
 * nested forms of cells and rows act like the plain ones. Every destination listed as
 * SkippedDestination has its whole group ignored by the parser.
 */
#include "text/RtfKeywords.h"

#include <unordered_map>

namespace corvelle::text::rtf {
namespace {

using K = Keyword;

// The map is built once, on the first call, as a function-local static, and C++ makes that first
// initialization thread-safe. Its keys are string_views over string literals, which have static
// storage, so the views stay valid for the life of the program.
const std::unordered_map<std::string_view, Keyword> &table()
{
    // Each key holds only letters, with no backslash and no parameter, because that is what
    // keyword() is given. Later lookups compare these exact letters, so "mmathPr" must keep its
    // capital P to match.
    static const std::unordered_map<std::string_view, Keyword> words = {
        {"rtf", K::Rtf},
        {"fonttbl", K::FontTable},
        {"colortbl", K::ColorTable},
        {"pntext", K::ListText},
        {"listtext", K::ListText},
        {"pn", K::Pn},
        {"pntxtb", K::PnTextBefore},
        {"pntxta", K::PnTextAfter},

        // Destinations whose content is not text of the memo.
        {"stylesheet", K::SkippedDestination},
        {"info", K::SkippedDestination},
        {"pict", K::SkippedDestination},
        {"object", K::SkippedDestination},
        {"objdata", K::SkippedDestination},
        {"header", K::SkippedDestination},
        {"headerl", K::SkippedDestination},
        {"headerr", K::SkippedDestination},
        {"headerf", K::SkippedDestination},
        {"footer", K::SkippedDestination},
        {"footerl", K::SkippedDestination},
        {"footerr", K::SkippedDestination},
        {"footerf", K::SkippedDestination},
        {"footnote", K::SkippedDestination},
        {"ftnsep", K::SkippedDestination},
        {"ftnsepc", K::SkippedDestination},
        {"aftnsep", K::SkippedDestination},
        {"annotation", K::SkippedDestination},
        {"atnid", K::SkippedDestination},
        {"atnauthor", K::SkippedDestination},
        {"fldinst", K::SkippedDestination},
        {"xe", K::SkippedDestination},
        {"tc", K::SkippedDestination},
        {"txe", K::SkippedDestination},
        {"bkmkstart", K::SkippedDestination},
        {"bkmkend", K::SkippedDestination},
        {"listtable", K::SkippedDestination},
        {"listoverridetable", K::SkippedDestination},
        {"revtbl", K::SkippedDestination},
        {"rsidtbl", K::SkippedDestination},
        {"filetbl", K::SkippedDestination},
        {"pgdsctbl", K::SkippedDestination},
        {"generator", K::SkippedDestination},
        {"xmlnstbl", K::SkippedDestination},
        {"themedata", K::SkippedDestination},
        {"colorschememapping", K::SkippedDestination},
        {"latentstyles", K::SkippedDestination},
        {"datastore", K::SkippedDestination},
        {"nonshppict", K::SkippedDestination},
        {"shp", K::SkippedDestination},
        {"template", K::SkippedDestination},
        {"docvar", K::SkippedDestination},
        {"userprops", K::SkippedDestination},
        {"pnseclvl", K::SkippedDestination},
        {"mmathPr", K::SkippedDestination},

        {"deff", K::DefaultFont},
        {"deftab", K::DefaultTab},
        {"red", K::Red},
        {"green", K::Green},
        {"blue", K::Blue},

        {"plain", K::Plain},
        {"b", K::Bold},
        {"i", K::Italic},
        {"ul", K::Underline},
        {"uld", K::Underline},
        {"uldb", K::Underline},
        {"uldash", K::Underline},
        {"uldashd", K::Underline},
        {"uldashdd", K::Underline},
        {"ulth", K::Underline},
        {"ulw", K::Underline},
        {"ulwave", K::Underline},
        {"ulhwave", K::Underline},
        {"ululdbwave", K::Underline},
        {"ulnone", K::UnderlineNone},
        {"strike", K::Strike},
        {"striked", K::StrikeDouble},
        {"f", K::Font},
        {"fs", K::FontSize},
        {"cf", K::ForeColor},
        {"cb", K::BackColor},
        {"highlight", K::Highlight},
        {"super", K::Super},
        {"sub", K::Sub},
        {"nosupersub", K::NoSuperSub},
        {"v", K::Hidden},

        {"pard", K::Pard},
        {"ql", K::AlignLeft},
        {"qc", K::AlignCenter},
        {"qr", K::AlignRight},
        {"qj", K::AlignJustify},
        {"li", K::LeftIndent},
        {"ri", K::RightIndent},
        {"fi", K::FirstIndent},
        {"sb", K::SpaceBefore},
        {"sa", K::SpaceAfter},
        {"sl", K::LineSpacing},
        {"slmult", K::LineSpacingMultiple},
        {"tx", K::TabStop},
        {"intbl", K::InTable},
        {"pnlvlblt", K::PnBullet},
        {"pnf", K::PnFont},

        {"par", K::Par},
        {"sect", K::Par},
        {"page", K::Par},
        {"line", K::Line},
        {"tab", K::Tab},
        {"u", K::Unicode},
        {"uc", K::UnicodeSkip},
        {"bin", K::Bin},
        {"lquote", K::LeftQuote},
        {"rquote", K::RightQuote},
        {"ldblquote", K::LeftDoubleQuote},
        {"rdblquote", K::RightDoubleQuote},
        {"bullet", K::Bullet},
        {"endash", K::EnDash},
        {"emdash", K::EmDash},
        {"enspace", K::EnSpace},
        {"emspace", K::EmSpace},
        {"qmspace", K::QuarterEmSpace},

        {"trowd", K::RowDefaults},
        {"cellx", K::CellRightEdge},
        {"trleft", K::RowLeft},
        {"cell", K::Cell},
        {"nestcell", K::Cell},
        {"row", K::Row},
        {"nestrow", K::Row},
    };
    // A reference is returned, so the table is never copied on a lookup.
    return words;
}

} // namespace

// The caller strips the backslash and the numeric parameter first: "\fs24" arrives as "fs" and
// yields FontSize. Because matching is exact, "ulnone" yields UnderlineNone and never Underline,
// and "pntext" and "listtext" both yield ListText.
Keyword keyword(std::string_view word)
{
    const auto &words = table();
    // A hash lookup, so its cost does not grow with the size of the table. An empty word, or a
    // word longer than any key, simply fails to match.
    const auto it = words.find(word);
    // Unknown words do nothing in the parser, except that one following \* makes its whole group
    // skipped.
    return it == words.end() ? Keyword::Unknown : it->second;
}

} // namespace corvelle::text::rtf
