#pragma once
// Accent folding of the result message, as the service has always received it: the accented
// letters of Portuguese lose their accent. Only the letters of the table are folded; è, ü,
// ñ, ª, º and the like stay as they are.
#include <QString>
#include <array>

namespace corvelle::exporting {

struct AccentPair {
    char16_t letter;
    char16_t replacement;
};

// The 28 pairs, in the order they are applied.
extern const std::array<AccentPair, 28> TabelaAcentos;

// Every character listed in TabelaAcentos replaced by its replacement; the length does not
// change.
QString RemoveAcentos(const QString &text);

} // namespace corvelle::exporting
