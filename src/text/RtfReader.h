#pragma once
// Reading a stored rich-text memo into the document model.
#include "text/RichText.h"

#include <QStringView>

namespace corvelle::text {

// True when value is RTF: it starts with "{\rtf" (after leading blanks and line breaks).
bool isRtf(QStringView value);

// The document held by a stored memo value, already decoded from Windows-1252 by the caller.
// RTF is parsed; any other value is plain text, one paragraph per line (CR LF, CR or LF);
// an empty value gives an empty document. Never fails: damaged RTF (truncated, unbalanced,
// binary garbage, absurd nesting or numbers) gives the text that could be read, in time
// linear in the size of the value.
RichDocument readRichText(QStringView value);

} // namespace corvelle::text
