#pragma once
// Rich text as Talvora's editors store it: a Windows rich-edit document in the ANSI code page
// 1252, every character above 127 written as a \'hh escape, one \par per paragraph.
#include <QString>
#include <QStringList>

namespace corvelle::schema {

// A paragraph may hold "**" pairs around a run that is to be set in bold.
QString talvoraRtf(const QStringList &paragraphs);

// The RTF escape of one text run: \, { and } escaped, characters above 127 as \'hh of their
// Windows-1252 byte (lower-case hex, as the rich-edit control writes them).
QString rtfEscaped(QStringView text);

} // namespace corvelle::schema
