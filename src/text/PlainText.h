#pragma once
// Plain text of a rich-text memo, as it goes into result messages and visibility rules.
#include "text/RichText.h"

#include <QString>

namespace corvelle::text {

// Paragraphs joined with CR LF, without a line break after the last one (so a memo ending
// in an empty paragraph ends in CR LF). Table cells stay separated by tabs; bullets and list
// numbers are left out; a line break inside a paragraph becomes CR LF.
QString toPlainText(const RichDocument &document);

// The plain text of a stored rich-text column value (RTF or plain text).
QString TextoPlano(const QString &rtfOrPlain);

} // namespace corvelle::text
