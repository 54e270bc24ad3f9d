/*
 * Helpers over the primitive variant: bounds, translation, a one-line text description and
 * equality, each dispatched with std::visit over an overload set; Page::texts collects a page's
 * text content.
 */
#include "reports/engine/Primitives.h"

#include <QTextDocument>

namespace corvelle::reports::engine {

namespace {
// Merges the lambdas into one callable with every operator() visible, as std::visit needs.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Two decimals, e.g. [10.00,20.50 30.00x5.00].
QString r(const QRectF &rc)
{
    return QStringLiteral("[%1,%2 %3x%4]")
        .arg(rc.x(), 0, 'f', 2).arg(rc.y(), 0, 'f', 2).arg(rc.width(), 0, 'f', 2).arg(rc.height(), 0, 'f', 2);
}
} // namespace

QRectF primitiveBounds(const Primitive &p)
{
    return std::visit(Overloaded{
                          [](const TextItem &t) { return t.rect; },
                          [](const RichTextItem &t) { return t.rect; },
                          [](const ImageItem &t) { return t.rect; },
                          [](const LineItem &t) { return QRectF(t.from, t.to).normalized(); },
                          [](const RectItem &t) { return t.rect; },
                      },
                      p);
}

void translatePrimitive(Primitive &p, double dx, double dy)
{
    std::visit(Overloaded{
                   [&](TextItem &t) { t.rect.translate(dx, dy); },
                   [&](RichTextItem &t) { t.rect.translate(dx, dy); },
                   [&](ImageItem &t) { t.rect.translate(dx, dy); },
                   [&](LineItem &t) {
                       t.from += QPointF(dx, dy);
                       t.to += QPointF(dx, dy);
                   },
                   [&](RectItem &t) { t.rect.translate(dx, dy); },
               },
               p);
}

QString describePrimitive(const Primitive &p)
{
    return std::visit(
        Overloaded{
            [](const TextItem &t) {
                return QStringLiteral("text %1 \"%2\" %3 %4pt%5%6 %7")
                    .arg(r(t.rect), t.text, t.font.family())
                    .arg(t.font.pointSizeF())
                    .arg(t.font.bold() ? QStringLiteral(" bold") : QString())
                    .arg(t.font.italic() ? QStringLiteral(" italic") : QString())
                    .arg(t.color.name());
            },
            [](const RichTextItem &t) {
                // A rich text without a document is described with empty text.
                return QStringLiteral("rich %1 clip %2 \"%3\"")
                    .arg(r(t.rect))
                    .arg(t.clipTopMm, 0, 'f', 2)
                    .arg(t.document ? t.document->toPlainText() : QString());
            },
            [](const ImageItem &t) {
                // Images are described by size and key only; their pixels are compared in
                // samePrimitive.
                return QStringLiteral("image %1 %2x%3 %4")
                    .arg(r(t.rect)).arg(t.image.width()).arg(t.image.height()).arg(t.key);
            },
            [](const LineItem &t) {
                return QStringLiteral("line %1 w%2 %3")
                    .arg(r(QRectF(t.from, t.to))).arg(t.widthMm, 0, 'f', 2).arg(t.color.name());
            },
            [](const RectItem &t) {
                return QStringLiteral("rect %1 fill %2 outline %3 shape %4")
                    .arg(r(t.rect), t.fill.isValid() ? t.fill.name() : QStringLiteral("none"),
                         t.outline.isValid() ? t.outline.name() : QStringLiteral("none"))
                    .arg(int(t.shape));
            },
        },
        p);
}

bool samePrimitive(const Primitive &a, const Primitive &b)
{
    // Different alternatives are never the same.
    if (a.index() != b.index())
        return false;
    if (auto ia = std::get_if<ImageItem>(&a)) {
        // The index check above guarantees b holds an ImageItem too.
        const auto &ib = std::get<ImageItem>(b);
        if (ia->image != ib.image)
            return false;
    }
    // Everything else is compared through the description, so only what it prints counts:
    // coordinates to two decimals, and not, for instance, a text's alignment or a rectangle's pen
    // width.
    return describePrimitive(a) == describePrimitive(b);
}

QStringList Page::texts() const
{
    QStringList out;
    // Texts and rich texts in item order; lines, rectangles, images and rich text without a
    // document add nothing.
    for (const Primitive &p : items) {
        if (auto t = std::get_if<TextItem>(&p))
            out << t->text;
        else if (auto rt = std::get_if<RichTextItem>(&p); rt && rt->document)
            out << rt->document->toPlainText();
    }
    return out;
}

} // namespace corvelle::reports::engine
