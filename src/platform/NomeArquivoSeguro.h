#pragma once
// The one file-name rule for everything named after an exam (laudo PDF, message, reply): the
// export and the report form both name their files with it, so it lives below both.
#include <QString>

namespace corvelle::platform {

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

} // namespace corvelle::platform
