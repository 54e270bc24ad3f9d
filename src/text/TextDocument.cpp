/*
 * Fills a QTextDocument from the rich-text model. fillTextDocument clears the document, sets a
 * zero margin, the default font and the default tab distance, then writes one block per paragraph
 * through a single QTextCursor. qtBlockFormat turns paragraph measures from points into document
 * units by one factor. qtCharFormat maps each run's formatting. The first paragraph reuses the
 * block the cleared document already holds; each later paragraph inserts a new block.
 */
#include "text/TextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace corvelle::text {
namespace {

// Unset model values (empty family, size 0 or below, no colour) leave the Qt property unset, so
// the document's default font and colours apply there. Bold, italic, underline and strike are
// always written, false included.
QTextCharFormat qtCharFormat(const CharFormat &f)
{
    QTextCharFormat q;
    if (!f.fontFamily.isEmpty())
        q.setFontFamilies(QStringList{f.fontFamily});
    if (f.pointSize > 0)
        q.setFontPointSize(f.pointSize);
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italic);
    q.setFontUnderline(f.underline);
    q.setFontStrikeOut(f.strike);
    switch (f.verticalAlignment) {
    case VerticalAlignment::Normal: break;
    case VerticalAlignment::Superscript: q.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    case VerticalAlignment::Subscript: q.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    }
    if (f.color)
        q.setForeground(*f.color);
    if (f.background)
        q.setBackground(*f.background);
    return q;
}

Qt::Alignment qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Left: return Qt::AlignLeft;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Justify: return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

// Indents, spacing, exact and minimum line heights and tab stops are in points in the model and
// are multiplied by unit. Example: unit 1.333 turns a 36-point left indent into a left margin of
// 48.
QTextBlockFormat qtBlockFormat(const Paragraph &p, qreal unit)
{
    const ParagraphFormat &f = p.format;
    QTextBlockFormat q;
    q.setAlignment(qtAlignment(f.alignment));
    q.setLeftMargin(f.leftIndent * unit);
    q.setRightMargin(f.rightIndent * unit);
    q.setTextIndent(f.firstLineIndent * unit);
    q.setTopMargin(f.spaceBefore * unit);
    q.setBottomMargin(f.spaceAfter * unit);
    switch (f.lineSpacingRule) {
    case LineSpacingRule::Single: break;
    case LineSpacingRule::AtLeast: q.setLineHeight(f.lineSpacing * unit, QTextBlockFormat::MinimumHeight); break;
    case LineSpacingRule::Exactly: q.setLineHeight(f.lineSpacing * unit, QTextBlockFormat::FixedHeight); break;
    // Multiple is a factor and not a length: lineSpacing 1.5 becomes a proportional height of 150
    // percent, with no unit conversion.
    case LineSpacingRule::Multiple: q.setLineHeight(f.lineSpacing * 100, QTextBlockFormat::ProportionalHeight); break;
    }
    // RTF measures tab stops from the margin; Qt from where the line starts, which for the
    // first line is the indent plus the first-line indent. Tabs matter on first lines
    // (bullets, table rows), so the stops are placed for the first line.
    const double lineStart = f.leftIndent + f.firstLineIndent;
    QList<QTextOption::Tab> tabs;
    // A hanging list paragraph: its bullet's tab goes to the indent, as in the editor.
    if (!p.listText.isEmpty() && f.firstLineIndent < 0 && !f.tabStops.contains(f.leftIndent))
        tabs.append(QTextOption::Tab(-f.firstLineIndent * unit, QTextOption::LeftTab));
    // Stops at or before the line start are dropped. Example: leftIndent 36 and firstLineIndent
    // -18 put the line start at 18; a stop at 72 becomes 54 points from it, and a stop at 18 is
    // left out.
    for (double stop : f.tabStops)
        if (stop > lineStart)
            tabs.append(QTextOption::Tab((stop - lineStart) * unit, QTextOption::LeftTab));
    // The bullet's tab is appended first, but a stop between the line start and the indent lies
    // before it, so the list is put in ascending order.
    std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab &a, const QTextOption::Tab &b) {
        return a.position < b.position;
    });
    // With no stops, the block keeps the default tab distance that fillTextDocument sets from
    // memo.defaultTabWidth.
    if (!tabs.isEmpty())
        q.setTabPositions(tabs);
    return q;
}

} // namespace

void fillTextDocument(QTextDocument &document, const RichDocument &memo,
                      const TextDocumentOptions &options)
{
    qreal unit = options.unitsPerPoint;
    // Example: a 96 dpi paint device gives 96 / 72 = 1.333 units per point. When no paint device
    // is found, 96 dpi is used.
    if (unit <= 0) {
        const QPaintDevice *device = document.documentLayout() ? document.documentLayout()->paintDevice() : nullptr;
        unit = (device ? device->logicalDpiX() : 96) / 72.0;
    }
    document.clear();
    document.setDocumentMargin(0);
    document.setDefaultFont(options.defaultFont);
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(memo.defaultTabWidth * unit);
    document.setDefaultTextOption(option);

    // The cursor starts in the single empty block of the cleared document.
    QTextCursor cursor(&document);
    bool first = true;
    for (const Paragraph &p : memo.paragraphs) {
        const QTextBlockFormat block = qtBlockFormat(p, unit);
        // The first run's format becomes the block's character format and the bullet's format, so
        // a bullet matches the paragraph's first text. A paragraph without runs uses a default
        // CharFormat.
        const QTextCharFormat lead = qtCharFormat(p.runs.isEmpty() ? CharFormat{} : p.runs.first().format);
        // The first paragraph formats the existing block, since inserting a block here would leave
        // an empty block before the memo's text.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        // An empty paragraph still has the height of its font.
        cursor.setBlockCharFormat(lead);
        first = false;
        // The bullet text and a tab come before the runs. The tab reaches the stop that
        // qtBlockFormat places for hanging list paragraphs.
        if (!p.listText.isEmpty())
            cursor.insertText(p.listText + u'\t', lead);
        for (const Run &run : p.runs)
            cursor.insertText(run.text, qtCharFormat(run.format));
    }
}

} // namespace corvelle::text
