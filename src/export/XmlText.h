#pragma once
// Values as they may stand between the message's tags.
#include <QString>
#include <QStringView>

namespace corvelle::exporting {

// "&", "<" and ">" become entity references; characters XML 1.0 does not allow (control
// characters other than tab, line feed and carriage return, unpaired surrogates, U+FFFE and
// U+FFFF) are dropped. Stray control characters come from damaged rich text and would make
// the whole message unreadable to the service. A character Windows-1252 cannot hold (β, ≥, α,
// characters beyond the basic plane) becomes a decimal character reference ("&#946;"), as the
// message file is written in Windows-1252. Everything else stays as it is, line breaks
// included.
QString xmlText(QStringView value);

} // namespace corvelle::exporting
