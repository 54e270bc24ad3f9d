#pragma once
// The exam's web password: the alphabet and length of new ones, the marker of exams whose
// password is not stored but derived from the exam number, and that derivation.
#include <QString>
#include <QStringView>

class QRandomGenerator;

namespace corvelle::db {

inline constexpr char16_t WebPasswordAlphabet[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr int WebPasswordLength = 8;
// Stored instead of a password by exams that predate stored passwords.
inline constexpr char16_t LegacyPasswordMarker[] = u"MET. ANTIGO";

// WebPasswordLength characters, each drawn with equal probability from the alphabet.
QString randomWebPassword(QRandomGenerator &generator);

// The password of a "MET. ANTIGO" exam, as the web site still computes it: per character of
// the exam number a hexadecimal piece keyed by "6D3E9F17", joined and, past eight characters,
// cut to the first three and the last five. Characters count by their Windows-1252 code.
QString legacyWebPassword(QStringView examNumber);

// Text with leading and trailing characters of code 32 or below removed.
QString trimmedOfControls(QStringView text);

} // namespace corvelle::db
