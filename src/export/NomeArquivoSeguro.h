#pragma once
// The one file-name rule for everything named after an exam (laudo PDF, message, reply).
// Header-only on purpose: the report form names its PDF with it too, and must not pull the
// export library in for one loop.
#include <QString>

namespace corvelle::exporting {

// Every character that is not an ASCII digit or letter becomes "_"; the length stays, so
// 2019/123-A gives 2019_123_A and two exams never share a name by losing characters.
inline QString NomeArquivoSeguro(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!keep)
            c = u'_';
    }
    return out;
}

} // namespace corvelle::exporting
