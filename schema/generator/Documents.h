#pragma once
// Brazilian identity numbers with valid check digits, so the demo data passes the checks a
// reader (or Talvora) may apply, and e-mail-safe spellings of Portuguese names.
#include "schema/generator/DemoRandom.h"

#include <QString>

namespace corvelle::schema {

// A person's CPF: 11 digits, no punctuation (as Talvora stores it).
QString cpfDigits(DemoRandom &random);

// A telephone number of 12 characters as Talvora's forms take it: prefix (4 characters, e.g.
// "48 3") then "nnn-nnnn".
QString phoneNumber(DemoRandom &random, const char *prefix);

// A company's CNPJ written as "12.345.678/0001-95"; base holds the 8 root digits and branch the
// 4 branch digits.
QString cnpjFormatted(const QString &base, const QString &branch);

// Letters without accents, lower case, blanks and apostrophes removed: "Conceição D'Ávila"
// gives "conceicaodavila".
QString asciiHandle(const QString &text);

} // namespace corvelle::schema
