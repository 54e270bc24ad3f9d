#pragma once
// Old memos write Greek letters and signs (µm, ±, ≥, °) and list bullets in the Symbol and
// Wingdings fonts, whose byte values mean something else than Windows-1252. The reader turns
// them into the Unicode characters they show, so plain text says "µm" and not "mm".
#include <QStringView>

namespace corvelle::text {

enum class FontEncoding { Ansi, Symbol, Wingdings };

// The encoding of a font table entry, from its name. Other fonts of the symbol character
// set (\fcharset2) have glyphs we do not know: their bytes are kept as Windows-1252.
FontEncoding fontEncoding(QStringView family);

// The Unicode character a byte shows in a symbol font; 0 when it has none we know.
char16_t symbolFontCharacter(FontEncoding encoding, unsigned char byte);

} // namespace corvelle::text
