#pragma once
// Font metrics are an input of the layout: the same report and data with the same metrics
// give the same pages. QtTextMeasurer measures real fonts at the layout resolution; tests
// may use FixedTextMeasurer, whose every character has a known width.
#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

class QTextDocument;

namespace corvelle::reports::engine {

// The resolution text is measured and rich text laid out at; the PDF writer draws at it too.
inline constexpr double kLayoutDpi = 1200.0;

struct WrappedLine {
    QString text;
    bool endsParagraph = false;
};

struct RichTextMetrics {
    double heightMm = 0;
    std::vector<double> lineBottomsMm; // where the document may be cut between two pages
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Distance from one line's top to the next line's top.
    virtual double lineHeightMm(const QFont &font) const = 0;
    virtual double textWidthMm(const QFont &font, const QString &text) const = 0;

    // Breaks text into lines no wider than widthMm, at blanks; a word wider than a line is
    // cut. Line breaks in the text end paragraphs.
    std::vector<WrappedLine> wrap(const QFont &font, const QString &text, double widthMm) const;

    // Lays the document out for the width, at the layout resolution.
    RichTextMetrics layoutRichText(QTextDocument &document, double widthMm) const;
    // The paint device rich text is laid out on (kLayoutDpi). Documents keep it after the
    // measurer is gone, so there is one for the whole program.
    static QPaintDevice *layoutDevice();
};

class QtTextMeasurer final : public TextMeasurer {
public:
    double lineHeightMm(const QFont &font) const override;
    double textWidthMm(const QFont &font, const QString &text) const override;
};

// Every character of a 10 pt font is 2 mm wide and every line 4 mm high; both scale with the
// point size. Layout tests use it to know positions exactly.
class FixedTextMeasurer final : public TextMeasurer {
public:
    double lineHeightMm(const QFont &font) const override { return 0.4 * font.pointSizeF(); }
    double textWidthMm(const QFont &font, const QString &text) const override
    {
        return 0.2 * font.pointSizeF() * text.size();
    }
};

} // namespace corvelle::reports::engine
