/*
 * Applies each decoded control word. Formatting words change the top State and so end with their
 * group. Table words feed the font, colour and cell tables held on the Parser. Break and
 * special-character words output text through put() or end the paragraph. Character changes clear
 * formatValid_ so that the next put rebuilds the cached formats. Paragraph words only change the
 * state that endParagraph reads, so the values in force at \par apply to the whole paragraph. List
 * bullet state is held on the Parser rather than the group, and lasts until \pard.
 */
#include "text/RtfParser.h"

// What each control word does to the state, the tables and the document.
namespace corvelle::text::rtf {

void Parser::keyword(Keyword kw, bool hasParam, int param)
{
    State &s = state();
    // Nothing in skipped content (pictures, style sheets, list tables) changes the memo.
    if (s.destination == Destination::Skip)
        return;
    // "\b" and "\b1" turn a flag on, and "\b0" turns it off.
    const bool on = !hasParam || param != 0;
    auto charChanged = [this] { formatValid_ = false; };

    switch (kw) {
    case Keyword::Unknown:
    case Keyword::Rtf:
    case Keyword::Bin:
        break;

    case Keyword::FontTable:
        setDestination(Destination::FontTable);
        // Text read before the first \f has no font number, and commitFont drops it.
        fontNumber_ = -1;
        break;
    case Keyword::ColorTable:
        setDestination(Destination::ColorTable);
        // A second colour table replaces the first.
        colors_.clear();
        colorSet_ = false;
        red_ = green_ = blue_ = 0;
        break;
    case Keyword::SkippedDestination:
        setDestination(Destination::Skip);
        break;
    case Keyword::ListText:
        // \pntext is honoured only from memo text, so it never overrides a table or a skipped
        // group.
        if (s.destination == Destination::Text) {
            setDestination(Destination::ListText);
            listText_.clear();
        }
        break;
    case Keyword::Pn:
        if (s.destination == Destination::Text)
            setDestination(Destination::PnDefinition);
        break;
    case Keyword::PnTextBefore:
        if (s.destination == Destination::PnDefinition) {
            setDestination(Destination::PnTextBefore);
            pnBulletText_.clear();
        }
        break;
    case Keyword::PnTextAfter:
        // The text written after the number is not kept.
        if (s.destination == Destination::PnDefinition)
            setDestination(Destination::Skip);
        break;
    case Keyword::PnBullet:
        if (s.destination == Destination::PnDefinition) {
            pnBullet_ = true;
            pnBulletText_.clear();
        }
        break;
    case Keyword::PnFont:
        // This changes only the state of the \pn group. Its nested \pntxtb group copies that
        // state, so currentEncoding decodes the bullet text with this font.
        s.font = param;
        charChanged();
        break;

    case Keyword::DefaultFont:
        // \deff also becomes the current font if none is chosen yet, and \plain returns to it.
        defaultFont_ = param;
        if (s.font < 0)
            s.font = param;
        charChanged();
        break;
    case Keyword::DefaultTab:
        // "\deftab720" gives 36 pt. Zero or a negative value is ignored.
        if (param > 0)
            doc_.defaultTabWidth = points(clampTwips(param));
        break;

    case Keyword::Red:
        // Each component is clamped to 0..255, and setting any one of them marks the entry as set.
        red_ = std::clamp(param, 0, 255);
        colorSet_ = true;
        break;
    case Keyword::Green:
        green_ = std::clamp(param, 0, 255);
        colorSet_ = true;
        break;
    case Keyword::Blue:
        blue_ = std::clamp(param, 0, 255);
        colorSet_ = true;
        break;

    case Keyword::Plain:
        s.font = defaultFont_;
        s.halfPoints = 0;
        s.bold = s.italic = s.underline = s.strike = s.hidden = false;
        s.verticalAlignment = VerticalAlignment::Normal;
        s.color = s.background = 0;
        charChanged();
        break;
    case Keyword::Bold: s.bold = on; charChanged(); break;
    case Keyword::Italic: s.italic = on; charChanged(); break;
    case Keyword::Underline: s.underline = on; charChanged(); break;
    case Keyword::UnderlineNone: s.underline = false; charChanged(); break;
    case Keyword::Strike:
    case Keyword::StrikeDouble:
        s.strike = on;
        charChanged();
        break;
    case Keyword::Font:
        if (s.destination == Destination::FontTable) {
            commitFont();
            fontNumber_ = param;
            fontName_.clear();
            fontPending_ = true;
        } else {
            s.font = param;
            charChanged();
        }
        break;
    case Keyword::FontSize:
        // "\fs24" is 12 pt. Zero or a negative value means unset, and very large values stop at
        // 3276.
        s.halfPoints = param > 0 ? std::min(param, kMaxHalfPoints) : 0;
        charChanged();
        break;
    // A negative index becomes 0, which charFormat never applies.
    case Keyword::ForeColor: s.color = std::max(param, 0); charChanged(); break;
    case Keyword::BackColor:
    case Keyword::Highlight:
        s.background = std::max(param, 0);
        charChanged();
        break;
    case Keyword::Super: s.verticalAlignment = VerticalAlignment::Superscript; charChanged(); break;
    case Keyword::Sub: s.verticalAlignment = VerticalAlignment::Subscript; charChanged(); break;
    case Keyword::NoSuperSub: s.verticalAlignment = VerticalAlignment::Normal; charChanged(); break;
    // There is no charChanged here, because put reads the hidden flag directly and it is not part
    // of CharFormat.
    case Keyword::Hidden: s.hidden = on; break;

    case Keyword::Pard:
        s.alignment = Alignment::Left;
        s.leftIndent = s.rightIndent = s.firstIndent = 0;
        s.spaceBefore = s.spaceAfter = s.lineSpacing = 0;
        s.lineSpacingMultiple = false;
        s.tabCount = 0;
        // pnBullet_ is held on the Parser so that it outlives the \pn group. Only \pard clears it.
        pnBullet_ = false;
        break;
    case Keyword::AlignLeft: s.alignment = Alignment::Left; break;
    case Keyword::AlignCenter: s.alignment = Alignment::Center; break;
    case Keyword::AlignRight: s.alignment = Alignment::Right; break;
    case Keyword::AlignJustify: s.alignment = Alignment::Justify; break;
    case Keyword::LeftIndent: s.leftIndent = clampTwips(param); break;
    case Keyword::RightIndent: s.rightIndent = clampTwips(param); break;
    case Keyword::FirstIndent: s.firstIndent = clampTwips(param); break;
    case Keyword::SpaceBefore: s.spaceBefore = std::max(clampTwips(param), 0); break;
    case Keyword::SpaceAfter: s.spaceAfter = std::max(clampTwips(param), 0); break;
    case Keyword::LineSpacing: s.lineSpacing = clampTwips(param); break;
    case Keyword::LineSpacingMultiple: s.lineSpacingMultiple = on; break;
    case Keyword::TabStop:
        // Stops past the first 32, and any that are not positive, are dropped.
        if (s.tabCount < kMaxTabStops && param > 0)
            s.tabs[s.tabCount++] = clampTwips(param);
        break;
    case Keyword::InTable: break;  // a row is known by its \row

    case Keyword::Par:
        // \par ends a paragraph only in memo text. In list text, for example, it does nothing.
        if (s.destination == Destination::Text)
            endParagraph(false);
        break;
    // U+2028 is the line separator, a break inside the paragraph.
    case Keyword::Line: put(0x2028); break;
    case Keyword::Tab: put(u'\t'); break;
    case Keyword::Unicode: {
        // A signed 16-bit value; the next \uc characters are the fallback for old readers.
        int value = param < 0 ? param + 65536 : param;
        if (hasParam && value > 0 && value <= 0xFFFF) {
            const FontEncoding enc = currentEncoding();
            if (enc != FontEncoding::Ansi && value >= 0xF020 && value <= 0xF0FF) {
                if (const char16_t mapped = symbolFontCharacter(enc, value - 0xF000))
                    put(mapped, true);
            } else {
                put(char16_t(value));
            }
        }
        fallbackToSkip_ = s.unicodeSkip;
        break;
    }
    case Keyword::UnicodeSkip: s.unicodeSkip = std::clamp(param, 0, 16); break;
    case Keyword::LeftQuote: put(0x2018); break;
    case Keyword::RightQuote: put(0x2019); break;
    case Keyword::LeftDoubleQuote: put(0x201C); break;
    case Keyword::RightDoubleQuote: put(0x201D); break;
    case Keyword::Bullet: put(0x2022); break;
    case Keyword::EnDash: put(0x2013); break;
    case Keyword::EmDash: put(0x2014); break;
    case Keyword::EnSpace: put(0x2002); break;
    case Keyword::EmSpace: put(0x2003); break;
    case Keyword::QuarterEmSpace: put(0x2005); break;

    case Keyword::RowDefaults:
        // \trowd starts a new row definition, so the edges of the previous row are discarded.
        cellEdges_.clear();
        rowLeft_ = 0;
        break;
    case Keyword::CellRightEdge:
        // Edges past the first 64 are ignored.
        if (int(cellEdges_.size()) < kMaxCells)
            cellEdges_.push_back(clampTwips(param));
        break;
    case Keyword::RowLeft: rowLeft_ = clampTwips(param); break;
    case Keyword::Cell:
        // Each cell end becomes a tab, even inside hidden text.
        if (s.destination == Destination::Text)
            putStructural(u'\t');
        break;
    case Keyword::Row:
        if (s.destination == Destination::Text) {
            // The tab of the row's last \cell separates nothing.
            if (!paragraph_.runs.isEmpty() && paragraph_.runs.last().text.endsWith(u'\t')) {
                paragraph_.runs.last().text.chop(1);
                if (paragraph_.runs.last().text.isEmpty()) {
                    paragraph_.runs.removeLast();
                    // The run that was removed may have been the one lastRunKind_ described, so
                    // the next put must check for a run again.
                    lastRunKind_ = -1;
                }
            }
            // Marking the paragraph as a table row lets endParagraph add the cell tab stops.
            endParagraph(true);
        }
        break;
    }
}

} // namespace corvelle::text::rtf
