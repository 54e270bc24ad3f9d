#pragma once
// The one document model of a rich-text memo (descriptions, clinical data, diagnosis,
// material). The RTF reader produces it; plain text for messages and the report's rich-text
// component are both derived from it, so the two never disagree about what the text says.
//
// Units: sizes, indents and spacing are typographic points (1/72 inch; RTF twips / 20).
// "Unset" values (empty family, size 0, no colour) mean "whatever the consumer's default
// font says": a memo that sets no font is printed in the font of the component showing it.
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace corvelle::text {

enum class Alignment { Left, Center, Right, Justify };

enum class VerticalAlignment { Normal, Superscript, Subscript };

struct CharFormat {
    QString fontFamily;                 // empty: the consumer's default family
    double pointSize = 0;               // 0: the consumer's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;             // every RTF underline style becomes a plain underline
    bool strike = false;
    VerticalAlignment verticalAlignment = VerticalAlignment::Normal;
    std::optional<QColor> color;        // none: automatic (the consumer's text colour)
    std::optional<QColor> background;   // \highlight / \cb; none: transparent

    bool operator==(const CharFormat &) const = default;
};

// A stretch of text in one format. Text may hold '\t' (tab) and U+2028 (line break inside
// the paragraph, RTF \line); never CR or LF.
struct Run {
    QString text;
    CharFormat format;

    bool operator==(const Run &) const = default;
};

enum class LineSpacingRule {
    Single,     // the font's natural line height; lineSpacing unused
    AtLeast,    // lineSpacing points at least
    Exactly,    // lineSpacing points exactly
    Multiple,   // lineSpacing is a factor of the natural height (1.5, 2.0...)
};

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    double leftIndent = 0;
    double rightIndent = 0;
    double firstLineIndent = 0;          // relative to leftIndent; negative for a hanging indent
    double spaceBefore = 0;
    double spaceAfter = 0;
    LineSpacingRule lineSpacingRule = LineSpacingRule::Single;
    double lineSpacing = 0;
    QList<double> tabStops;              // left tab stops, from the left edge of the text area

    bool operator==(const ParagraphFormat &) const = default;
};

struct Paragraph {
    ParagraphFormat format;
    // Bullet or number the writer put in front of the paragraph ("•", "1."), without the tab
    // that follows it. Not part of runs: it is list formatting, and plain text leaves it out
    // as the rich-edit control does.
    QString listText;
    // A table row. Tables are kept deliberately simple: a row is one paragraph whose cells are
    // separated by '\t', with tab stops at the cell boundaries, so plain text shows cells
    // tab-separated and the report lays them out in columns.
    bool tableRow = false;
    QList<Run> runs;

    // The runs' text, concatenated.
    QString text() const
    {
        QString out;
        for (const Run &run : runs)
            out += run.text;
        return out;
    }

    bool operator==(const Paragraph &) const = default;
};

struct RichDocument {
    QList<Paragraph> paragraphs;        // empty for an empty memo
    double defaultTabWidth = 36;        // \deftab; 0.5 inch unless the text sets it

    bool operator==(const RichDocument &) const = default;
};

} // namespace corvelle::text
