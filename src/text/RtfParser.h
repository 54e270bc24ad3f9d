#pragma once
// The RTF parser behind readRichText. Internal to the reader: a single pass over the value
// with a stack of group states; every loop advances, every count is clamped, so damaged
// input costs no more than good input of the same size.
#include "text/RichText.h"
#include "text/RtfKeywords.h"
#include "text/SymbolFonts.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvelle::text::rtf {

// Limits that keep damaged or hostile input cheap. Real memos nest a handful of groups and
// use numbers far below these.
inline constexpr int kMaxDepth = 128;          // deeper groups are read, but share their parent's state
inline constexpr int kMaxWordLength = 32;      // longer control words are read but never match
inline constexpr std::int64_t kMaxParameter = 0x7FFFFFFF;
inline constexpr int kMaxTabStops = 32;
inline constexpr int kMaxCells = 64;
inline constexpr int kMaxTwips = 31680;        // 22 inches: any indent, space or tab beyond is damage
inline constexpr int kMaxHalfPoints = 3276;    // 1638 pt, Word's own limit

enum class Destination : std::uint8_t {
    Text,           // the memo's text
    Skip,           // ignored content (pictures, style sheet, document info, unknown \*)
    FontTable,
    ColorTable,
    ListText,       // \pntext, \listtext: the bullet or number written before a paragraph
    PnDefinition,   // {\*\pn ...}: list formatting of the paragraph
    PnTextBefore,   // {\pntxtb ...}: the bullet of that list formatting
};

// Everything a group scopes: character and paragraph formatting, the destination, \uc.
// Plain values only, so entering a group is a cheap copy.
struct State {
    Destination destination = Destination::Text;
    bool starPending = false;   // "\*" seen: an unknown destination word makes the group skipped

    int font = -1;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    VerticalAlignment verticalAlignment = VerticalAlignment::Normal;
    int color = 0;
    int background = 0;
    int unicodeSkip = 1;

    Alignment alignment = Alignment::Left;
    int leftIndent = 0;         // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    int tabCount = 0;
    std::array<int, kMaxTabStops> tabs{};
};

struct FontEntry {
    QString family;
    FontEncoding encoding = FontEncoding::Ansi;
};

inline double points(int twips) { return twips / 20.0; }

inline int clampTwips(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, -kMaxTwips, kMaxTwips));
}

// Replaces UTF-16 halves without their partner, which \u escapes of damaged text can leave,
// so that no consumer (XML, fonts) ever sees an invalid string.
void repairSurrogates(QString &text);

class Parser {
public:
    explicit Parser(QStringView input) : in_(input) { stack_.reserve(kMaxDepth + 1); }

    RichDocument run();

private:
    State &state() { return stack_.back(); }

    void openGroup();
    bool closeGroup();          // false once the outermost group is closed
    void controlWord();
    void controlSymbol();
    void keyword(Keyword kw, bool hasParam, int param);
    void setDestination(Destination d) { state().destination = d; }

    void text(char16_t c);
    void byte(unsigned char b);
    void put(char16_t c, bool symbolMapped = false);
    void putStructural(char16_t c);
    void endParagraph(bool tableRow);
    ParagraphFormat paragraphFormat() const;
    CharFormat charFormat(bool symbolMapped) const;
    FontEncoding currentEncoding() const;
    void commitFont();
    void finish();

    QStringView in_;
    qsizetype pos_ = 0;
    std::vector<State> stack_;
    int overflowDepth_ = 0;     // groups opened beyond kMaxDepth and not yet closed
    int fallbackToSkip_ = 0;    // characters after \uN standing in for it

    int defaultFont_ = -1;
    QHash<int, FontEntry> fonts_;
    int fontNumber_ = -1;       // the font table entry being read
    QString fontName_;
    bool fontPending_ = false;

    std::vector<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    // List formatting is set inside {\*\pn} but belongs to the paragraph: it lasts until \pard.
    bool pnBullet_ = false;
    QString pnBulletText_;
    QString listText_;          // \pntext of the paragraph being read

    std::vector<int> cellEdges_;    // \cellx of the current row, twips
    int rowLeft_ = 0;

    RichDocument doc_;
    Paragraph paragraph_;
    bool formatValid_ = false;  // cached formats still match the state
    int lastRunKind_ = -1;      // the last run has format_ (0) or symbolFormat_ (1); -1 unknown
    CharFormat format_;
    CharFormat symbolFormat_;
};

} // namespace corvelle::text::rtf
