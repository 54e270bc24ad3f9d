#pragma once
// What the layout produces: pages of drawing primitives in millimetres from the page's top
// left corner. PDF, printer and screen only replay these; they never look at the report.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

class QTextDocument;

namespace corvelle::reports::engine {

// Texts whose content is only known once the page is placed, or once all pages are counted.
enum class PageVariable { None, PageNumber, PageCount, PageNofM };

struct TextItem {
    QRectF rect;
    QString text;
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool justify = false; // spread the words over the width (not on a paragraph's last line)
    QColor background;    // invalid: transparent
    PageVariable variable = PageVariable::None;
    QString pattern;      // for page variables: %1 page number, %2 page count
};

struct RichTextItem {
    QRectF rect;
    std::shared_ptr<const QTextDocument> document; // laid out at the layout resolution
    QString source;                                // the text it was made from
    double clipTopMm = 0;                          // the part of the document this slice shows
};

struct ImageItem {
    QRectF rect;
    QImage image;
    QString key; // where the picture came from (file name or component), for comparison
};

struct LineItem {
    QPointF from, to;
    double widthMm = 0.26;
    QColor color = Qt::black;
};

enum class RectShape { Rectangle, RoundRect, Ellipse };

struct RectItem {
    QRectF rect;
    QColor fill;    // invalid: none
    QColor outline; // invalid: none
    double penWidthMm = 0.26;
    RectShape shape = RectShape::Rectangle;
};

using Primitive = std::variant<TextItem, RichTextItem, ImageItem, LineItem, RectItem>;

QRectF primitiveBounds(const Primitive &p);
void translatePrimitive(Primitive &p, double dx, double dy);
// A readable one-line description, for tests and diagnostics.
QString describePrimitive(const Primitive &p);
bool samePrimitive(const Primitive &a, const Primitive &b);

struct Page {
    QSizeF sizeMm;
    std::vector<Primitive> items;
    QStringList texts() const; // the texts of the page in drawing order
};

struct Document {
    QString name;
    QSizeF pageSizeMm;
    std::vector<Page> pages;
    bool cancelled = false;
    QStringList warnings; // e.g. handlers a layout names that nobody registered
    int pageCount() const { return int(pages.size()); }
};

} // namespace corvelle::reports::engine
