#pragma once
// Rich text (RTF) reaches the engine as text; a converter turns it into a QTextDocument with
// a default font for the parts that set none. The host plugs in the project's RTF reader;
// without one, the engine reads the text itself, keeping only its characters.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QTextDocument;

namespace corvelle::reports::engine {

using RichTextConverter = std::function<std::shared_ptr<QTextDocument>(const QString &text, const QFont &defaultFont)>;

// The plain characters of an RTF text (paragraphs become line breaks); other text unchanged.
QString rtfToPlainText(const QString &text);

// The fallback converter: the text's plain characters in the default font.
std::shared_ptr<QTextDocument> plainTextDocument(const QString &text, const QFont &defaultFont);

} // namespace corvelle::reports::engine
