#pragma once
// The RTF control words the reader acts on. Internal to the reader.
#include <string_view>

namespace corvelle::text::rtf {

enum class Keyword {
    Unknown,
    // destinations
    Rtf, FontTable, ColorTable, SkippedDestination, ListText, Pn, PnTextBefore, PnTextAfter,
    // document
    DefaultFont, DefaultTab,
    // font and colour tables
    Red, Green, Blue,
    // character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, StrikeDouble, Font, FontSize,
    ForeColor, BackColor, Highlight, Super, Sub, NoSuperSub, Hidden,
    // paragraph formatting
    Pard, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent,
    FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineSpacingMultiple, TabStop, InTable,
    PnBullet, PnFont,
    // text and breaks
    Par, Line, Tab, Unicode, UnicodeSkip, Bin,
    LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote, Bullet, EnDash, EmDash,
    EnSpace, EmSpace, QuarterEmSpace,
    // tables
    RowDefaults, CellRightEdge, RowLeft, Cell, Row,
};

// The keyword named by a control word (its letters, without backslash or parameter).
Keyword keyword(std::string_view word);

} // namespace corvelle::text::rtf
