/*
 * Turns stored text that may be RTF into plain text, or into a QTextDocument filled by the
 * project's RTF reader at the layout resolution.
 */
#include "reports/engine/RichText.h"

#include "reports/engine/TextMeasurer.h"
#include "reports/engine/Units.h"
#include "text/PlainText.h"
#include "text/RtfReader.h"
#include "text/TextDocument.h"

#include <QTextDocument>

namespace corvelle::reports::engine {

QString rtfToPlainText(const QString &value)
{
    // Text that is not RTF is returned as it is.
    if (!text::isRtf(value))
        return value;
    return text::TextoPlano(value);
}

std::shared_ptr<QTextDocument> richTextDocument(const QString &value, const QFont &defaultFont)
{
    auto doc = std::make_shared<QTextDocument>();
    text::TextDocumentOptions options;
    options.defaultFont = defaultFont;
    // This scales point sizes into layout pixels, so the document's lengths agree with the
    // engine's pixel units.
    options.unitsPerPoint = kLayoutDpi / kPointsPerInch;
    text::fillTextDocument(*doc, text::readRichText(value), options);
    return doc;
}

} // namespace corvelle::reports::engine
