#pragma once
// The bridge to Qt's text layout: the report's rich-text component lays a memo out through
// a QTextDocument filled from the model.
#include "text/RichText.h"

#include <QFont>

class QTextDocument;

namespace corvelle::text {

struct TextDocumentOptions {
    // Family and size used wherever the memo sets none.
    QFont defaultFont;
    // Document units (pixels of the layout's paint device) per point, for indents, spacing
    // and tab stops. 0: taken from the document layout's paint device when it has one,
    // else 96 dpi.
    qreal unitsPerPoint = 0;
};

// Replaces the content of document by the memo: one block per paragraph, one fragment per
// run with its formatting; a list paragraph starts with its bullet text and a tab. The
// document margin is set to 0: the text starts at the edge of the box that shows it.
void fillTextDocument(QTextDocument &document, const RichDocument &memo,
                      const TextDocumentOptions &options);

} // namespace corvelle::text
