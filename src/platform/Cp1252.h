#pragma once
// Talvora keeps every text as Windows-1252 bytes: in the database, in the INI file, in the
// message files. Conversion to and from Unicode happens only at those boundaries, here.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace corvelle::platform {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the
// C1 control of the same value, so any byte sequence round-trips.
QString fromCp1252(QByteArrayView bytes);

// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(QStringView text);

// True when every character of text has a Windows-1252 byte.
bool isCp1252(QStringView text);

} // namespace corvelle::platform
