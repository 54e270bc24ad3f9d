#pragma once
// Rich text (RTF) reaches the engine as text; a converter turns it into a QTextDocument with
// a default font for the parts that set none. By default the project's RTF reader does it;
// a host may plug in another converter.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QTextDocument;

namespace corvelle::reports::engine {

using RichTextConverter = std::function<std::shared_ptr<QTextDocument>(const QString &text, const QFont &defaultFont)>;

// The plain text of a value that may be RTF (paragraphs become line breaks).
QString rtfToPlainText(const QString &text);

// The default converter: the value read by the RTF reader (plain text stays plain), in a
// document whose units are pixels at the layout resolution.
std::shared_ptr<QTextDocument> richTextDocument(const QString &text, const QFont &defaultFont);

} // namespace corvelle::reports::engine
