/*
 * Turns RTF text into a RichDocument in a single pass: run() sends each character to group
 * handling, to control-word or control-symbol decoding, or to plain text. Opening a group pushes a
 * copy of the current State and closing it pops that copy, so any formatting set inside a group
 * ends with it. Characters flow through text() or byte() into put(), which routes them by
 * destination: font and colour table text fills those tables, list text is buffered, and memo text
 * is appended to runs of the current paragraph. Run formats are cached until formatValid_ is
 * cleared. endParagraph() takes the paragraph format from the state, and finish() flushes any
 * trailing text.
 */
#include "text/RtfParser.h"

#include "platform/Cp1252.h"

namespace corvelle::text::rtf {
namespace {

// All 256 bytes are converted in one call and the result is indexed by byte, so byte() can decode
// a \'hh escape with a single array lookup instead of a conversion call.
const std::array<char16_t, 256> &cp1252Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray bytes(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        const QString text = platform::fromCp1252(bytes);
        for (int i = 0; i < 256; ++i)
            t[i] = text[i].unicode();
        return t;
    }();
    return table;
}

// Only ASCII letters are tested, so any other character ends a control word.
bool isLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Returning -1 for a non-hex character is what lets the \'hh loop stop at the first character that
// is not a hex digit.
int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void repairSurrogates(QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
}

RichDocument Parser::run()
{
    // The base state keeps the stack from ever being empty. The document's own "{\rtf1" group
    // pushes a second state, which is why closeGroup treats a stack of two or fewer as the end.
    stack_.push_back(State{});
    const qsizetype n = in_.size();
    while (pos_ < n) {
        const char16_t c = in_[pos_].unicode();
        if (c == '{') {
            ++pos_;
            openGroup();
        } else if (c == '}') {
            ++pos_;
            // Once the outermost group has closed, any input after it is ignored.
            if (!closeGroup())
                break;
        } else if (c == '\\') {
            ++pos_;
            // A backslash followed by a letter starts a control word. Anything else goes to
            // controlSymbol, including a backslash at the very end of the input, which that method
            // then ignores.
            if (pos_ < n && isLetter(in_[pos_].unicode()))
                controlWord();
            else
                controlSymbol();
        } else {
            ++pos_;
            if (c == '\r' || c == '\n')
                continue;
            if (fallbackToSkip_ > 0) {
                --fallbackToSkip_;
                continue;
            }
            text(c);
        }
    }
    finish();
    return std::move(doc_);
}

void Parser::openGroup()
{
    fallbackToSkip_ = 0;
    // The stack includes the base state, so it holds at most kMaxDepth + 1 entries, which matches
    // the reserve. Deeper groups are only counted, and any formatting they set changes the top
    // state that they share with their parent.
    if (int(stack_.size()) > kMaxDepth) {
        ++overflowDepth_;
        return;
    }
    State inner = state();
    // A star seen in the parent but not yet used must not cause the child group's first word to be
    // skipped.
    inner.starPending = false;
    stack_.push_back(inner);
}

bool Parser::closeGroup()
{
    fallbackToSkip_ = 0;
    // Groups that overflowed pushed nothing, so closing them pops nothing.
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return true;
    }
    // The last font entry may have no closing ';', and committing it here keeps it. This runs
    // before the pop, while the destination is still FontTable.
    if (state().destination == Destination::FontTable)
        commitFont();
    // The base state plus the document's own group: closing that group ends the document.
    if (stack_.size() <= 2)
        return false;
    stack_.pop_back();
    // The parent's formatting may differ from the child's, so the cached run formats are rebuilt
    // on the next put.
    formatValid_ = false;
    return true;
}

void Parser::controlWord()
{
    const qsizetype n = in_.size();
    // Letters past kMaxWordLength are still consumed but not stored, and tooLong then forces the
    // word to Unknown.
    char word[kMaxWordLength + 1];
    int length = 0;
    bool tooLong = false;
    while (pos_ < n && isLetter(in_[pos_].unicode())) {
        if (length < kMaxWordLength)
            word[length++] = char(in_[pos_].unicode());
        else
            tooLong = true;
        ++pos_;
    }
    bool negative = false;
    // A minus sign counts only when a digit follows it. With "\li-x" the '-' is left in place and
    // is read next as text.
    if (pos_ + 1 < n && in_[pos_] == u'-' && isDigit(in_[pos_ + 1].unicode())) {
        negative = true;
        ++pos_;
    }
    bool hasParam = false;
    std::int64_t value = 0;
    while (pos_ < n && isDigit(in_[pos_].unicode())) {
        hasParam = true;
        // Clamping at each digit keeps the value at or below 0x7FFFFFFF, so neither the int64 nor
        // the later int can overflow. For example "\fs99999999999" gives 2147483647.
        value = std::min<std::int64_t>(value * 10 + (in_[pos_].unicode() - '0'), kMaxParameter);
        ++pos_;
    }
    // One space after a control word is its delimiter and not text, so "\b bold" yields only
    // "bold".
    if (pos_ < n && in_[pos_] == u' ')
        ++pos_;
    const int param = int(negative ? -value : value);

    const Keyword kw = tooLong ? Keyword::Unknown : rtf::keyword(std::string_view(word, length));
    if (kw == Keyword::Bin) {
        // Binary data is skipped whatever the destination; a count past the end ends the input.
        pos_ += std::min<qsizetype>(std::max(param, 0), n - pos_);
        return;
    }
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    // The star is read and cleared before keyword() runs, so it applies only to the first word
    // after \*.
    const bool star = state().starPending;
    state().starPending = false;
    const Destination before = state().destination;
    keyword(kw, hasParam, param);
    // "{\*\word": unless the word opens a destination this reader handles, the group is
    // skipped, as readers that do not know it must.
    if (star && (kw == Keyword::Unknown || state().destination == before))
        setDestination(Destination::Skip);
}

void Parser::controlSymbol()
{
    const qsizetype n = in_.size();
    if (pos_ >= n)
        return;
    const char16_t c = in_[pos_++].unicode();
    // "\'e9" gives the byte 0xE9. If a non-hex character follows "\'e", the single digit is read
    // and then dropped.
    if (c == '\'') {
        // Two hex digits make a byte; a damaged escape loses the digits it has.
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < n && hexValue(in_[pos_].unicode()) >= 0) {
            value = value * 16 + hexValue(in_[pos_].unicode());
            ++digits;
            ++pos_;
        }
        if (digits < 2)
            value = -1;
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
            return;
        }
        if (value >= 0)
            byte(static_cast<unsigned char>(value));
        return;
    }
    if (c == '*') {
        state().starPending = true;
        return;
    }
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    switch (c) {
    case '\\': case '{': case '}':
        text(c);
        break;
    case '~':
        put(0x00A0);           // no-break space
        break;
    case '-':
        put(0x00AD);           // optional hyphen
        break;
    case '_':
        put(0x2011);           // non-breaking hyphen
        break;
    // A backslash followed by a raw line break ends a paragraph, just like \par.
    case '\r': case '\n':
        if (state().destination == Destination::Text)
            endParagraph(false);
        break;
    case '\t':
        put(u'\t');
        break;
    default:
        break;                  // \| \: and the like: index and formula marks
    }
}

FontEncoding Parser::currentEncoding() const
{
    // Uses the font of the top state. An unset font (-1) or one missing from the table counts as
    // ANSI.
    const auto it = fonts_.constFind(stack_.back().font);
    return it == fonts_.constEnd() ? FontEncoding::Ansi : it->encoding;
}

void Parser::text(char16_t c)
{
    // Table destinations take in their text rather than output it, and ';' ends each entry.
    switch (state().destination) {
    case Destination::FontTable:
        // Name characters are collected only after an \fN word has opened an entry.
        if (c == ';')
            commitFont();
        else if (fontPending_)
            fontName_ += QChar(c);
        return;
    case Destination::ColorTable:
        if (c == ';') {
            // An entry with no \red, \green or \blue stores nullopt, so each colour keeps its
            // index. For example "\red255\green0\blue0;" stores QColor(255,0,0).
            colors_.push_back(colorSet_ ? std::optional<QColor>(QColor(red_, green_, blue_))
                                        : std::nullopt);
            colorSet_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    default:
        break;
    }
    // Only codes from 0x20 to 0xFF fit a single byte, so only those can be remapped through a
    // symbol font.
    if (c >= 0x20 && c < 0x100) {
        const FontEncoding enc = currentEncoding();
        if (enc != FontEncoding::Ansi) {
            // A zero result means the font has no mapping for the byte, and the character itself
            // is output instead.
            if (const char16_t mapped = symbolFontCharacter(enc, static_cast<unsigned char>(c))) {
                put(mapped, true);
                return;
            }
        }
    }
    put(c);
}

void Parser::byte(unsigned char b)
{
    const FontEncoding enc = currentEncoding();
    if (enc != FontEncoding::Ansi) {
        if (const char16_t mapped = symbolFontCharacter(enc, b)) {
            put(mapped, true);
            return;
        }
    }
    const char16_t c = cp1252Table()[b];
    // In the font table, the decoded byte joins the pending font name instead of the text.
    if (state().destination == Destination::FontTable) {
        if (fontPending_)
            fontName_ += QChar(c);
        return;
    }
    put(c);
}

void Parser::put(char16_t c, bool symbolMapped)
{
    // Control characters, however written (raw, \'hh, \uN), are damage: only the tab is text.
    if (c < 0x20 && c != u'\t')
        return;
    const State &s = state();
    // Only Text reaches the runs. List text and bullet text are buffered, and every other
    // destination drops the character.
    switch (s.destination) {
    case Destination::Text:
        break;
    case Destination::ListText:
        listText_ += QChar(c);
        return;
    case Destination::PnTextBefore:
        pnBulletText_ += QChar(c);
        return;
    default:
        return;
    }
    // Hidden text is dropped here. List text was already routed above, so hidden formatting never
    // drops it.
    if (s.hidden)
        return;
    // Formats are rebuilt only after a formatting change, not once per character.
    if (!formatValid_) {
        format_ = charFormat(false);
        symbolFormat_ = charFormat(true);
        formatValid_ = true;
        lastRunKind_ = -1;
    }
    const int kind = symbolMapped ? 1 : 0;
    // A run is checked only when the kind switches between plain and symbol-mapped, or after a
    // reset. A format equal to the last run's format extends that run, so "\b x\b0\b y" stays one
    // run.
    if (kind != lastRunKind_) {
        const CharFormat &format = symbolMapped ? symbolFormat_ : format_;
        if (paragraph_.runs.isEmpty() || !(paragraph_.runs.last().format == format))
            paragraph_.runs.append(Run{QString(), format});
        lastRunKind_ = kind;
    }
    // A last run always exists here: either it was just appended, or the kind is unchanged since a
    // run was last ensured.
    paragraph_.runs.last().text += QChar(c);
}

// Cell separators are structure, not text: they are written even inside hidden text.
void Parser::putStructural(char16_t c)
{
    // The group's hidden flag is restored afterwards, so the text that follows stays hidden.
    State &s = state();
    const bool hidden = s.hidden;
    s.hidden = false;
    put(c);
    s.hidden = hidden;
}

CharFormat Parser::charFormat(bool symbolMapped) const
{
    const State &s = stack_.back();
    CharFormat f;
    // Symbol-mapped characters get no font family, because the symbol font has already been
    // replaced by the Unicode mapping.
    if (!symbolMapped) {
        const auto it = fonts_.constFind(s.font);
        if (it != fonts_.constEnd())
            f.fontFamily = it->family;
    }
    // With no \fs the size is 0. "\fs24" gives 12.0.
    f.pointSize = s.halfPoints / 2.0;
    f.bold = s.bold;
    f.italic = s.italic;
    f.underline = s.underline;
    f.strike = s.strike;
    f.verticalAlignment = s.verticalAlignment;
    // Colour index 0 and any index outside the table are never applied.
    if (s.color > 0 && s.color < int(colors_.size()))
        f.color = colors_[s.color];
    if (s.background > 0 && s.background < int(colors_.size()))
        f.background = colors_[s.background];
    return f;
}

ParagraphFormat Parser::paragraphFormat() const
{
    const State &s = stack_.back();
    ParagraphFormat f;
    f.alignment = s.alignment;
    // Twips are divided by 20, so "\li720" gives 36 pt.
    f.leftIndent = points(s.leftIndent);
    f.rightIndent = points(s.rightIndent);
    f.firstLineIndent = points(s.firstIndent);
    f.spaceBefore = points(s.spaceBefore);
    f.spaceAfter = points(s.spaceAfter);
    if (s.lineSpacing != 0) {
        // "\sl360\slmult1" gives Multiple with 1.5 (360/240). A positive \sl without \slmult gives
        // AtLeast. "\sl-240" gives Exactly 12 pt. Zero leaves spacing unset.
        if (s.lineSpacingMultiple && s.lineSpacing > 0) {
            f.lineSpacingRule = LineSpacingRule::Multiple;
            f.lineSpacing = s.lineSpacing / 240.0;
        } else {
            f.lineSpacingRule = s.lineSpacing > 0 ? LineSpacingRule::AtLeast : LineSpacingRule::Exactly;
            f.lineSpacing = points(std::abs(s.lineSpacing));
        }
    }
    for (int i = 0; i < s.tabCount; ++i)
        f.tabStops.append(points(s.tabs[i]));
    // \tx words may come in any order.
    std::sort(f.tabStops.begin(), f.tabStops.end());
    return f;
}

void Parser::endParagraph(bool tableRow)
{
    paragraph_.format = paragraphFormat();
    paragraph_.tableRow = tableRow;
    // Cell tab stops are derived only when the paragraph has no tabs of its own and the row has at
    // least two cell edges.
    if (tableRow && paragraph_.format.tabStops.isEmpty() && cellEdges_.size() > 1) {
        // Each cell's text starts as far after the first cell's text as its left edge (the
        // right edge of the cell before it) lies after the row's left edge.
        for (size_t i = 0; i + 1 < cellEdges_.size(); ++i) {
            // With "\trleft0\cellx2000\cellx4000\cellx6000" the tabs fall at 100 pt and 200 pt.
            // The last edge is unused, because it closes the last cell.
            const int start = cellEdges_[i] - rowLeft_;
            if (start > 0)
                paragraph_.format.tabStops.append(points(start));
        }
        std::sort(paragraph_.format.tabStops.begin(), paragraph_.format.tabStops.end());
    }
    QString list = listText_;
    // Trailing tabs and spaces after a list number are dropped: "1.\t" becomes "1.".
    while (!list.isEmpty() && (list.endsWith(u'\t') || list.endsWith(u' ')))
        list.chop(1);
    // A paragraph under \pnlvlblt with no \pntext shows its \pntxtb text, or a bullet if that text
    // is empty.
    if (list.isEmpty() && pnBullet_)
        list = pnBulletText_.isEmpty() ? QStringLiteral("\u2022") : pnBulletText_;
    repairSurrogates(list);
    paragraph_.listText = list;
    // List text belongs to one paragraph, while pnBullet_ lasts until \pard.
    listText_.clear();
    for (Run &run : paragraph_.runs)
        repairSurrogates(run.text);
    doc_.paragraphs.append(std::move(paragraph_));
    paragraph_ = Paragraph{};
    // The new paragraph has no runs, so the next put must check for a run again.
    lastRunKind_ = -1;
}

void Parser::commitFont()
{
    // This is called on ';', on the next \f and at the close of the table group. fontPending_
    // stops an entry from being committed twice.
    if (!fontPending_)
        return;
    fontPending_ = false;
    QString name = fontName_.trimmed();
    fontName_.clear();
    // A name read without an \fN number is dropped.
    if (fontNumber_ < 0)
        return;
    // A later entry with the same number replaces the earlier one, and its encoding is derived
    // from the name by fontEncoding.
    fonts_.insert(fontNumber_, FontEntry{name, fontEncoding(name)});
    // A font that is already selected may now have a different family.
    formatValid_ = false;
}

void Parser::finish()
{
    // The last \par of a memo closes its last paragraph; only text after it opens another.
    if (!paragraph_.runs.isEmpty())
        endParagraph(false);
}

} // namespace corvelle::text::rtf
