#pragma once
// The numbered options Talvora keeps for its users and for the laboratory, as one fixed table:
// where each option lives (registry value or OPCOES row), its type and its default.
#include <QString>
#include <span>

namespace corvelle::settings {

// B boolean, I integer, S text in the registry; G text and H time of day in OPCOES.
enum class OptionType : char { B = 'B', I = 'I', S = 'S', G = 'G', H = 'H' };

struct Option {
    int number = -1;
    QString key;          // registry value name, or OPCOES.CHAVE
    OptionType type = OptionType::G;
    QString defaultText;  // "0"/"1" for B, decimal for I
    QString registryPath; // below HKEY_CURRENT_USER, "\SOFTWARE\..."; may be empty
    bool inferred = false; // type, default and path inferred from the key (see OptionTable.cpp)
    bool reserved = false; // numbers 36 and 37: no key
};

constexpr int OptionCount = 239;

// All 239 rows, indexed by option number.
std::span<const Option> optionTable();
// The row of an option number; throws std::out_of_range outside 0..238.
const Option &option(int number);

// The option numbers this program uses.
namespace op {
constexpr int rcUsarPDF = 56;
constexpr int rcZoom = 57;
constexpr int rcTipoZoom = 58;
constexpr int rcCertificadoDigital = 65;
constexpr int rcRelPdf_RtfAsTexto = 66;
constexpr int rcRelPdf_CompactarImagem = 67;
constexpr int rcRelPreviewMode = 125;
constexpr int rcSalvarPosicaoLaudo = 126;
constexpr int rcRelPreviewEstado = 149;
constexpr int rcRelPreviewTop = 150;
constexpr int rcRelPreviewHeight = 151;
constexpr int rcRelPreviewLeft = 152;
constexpr int rcRelPreviewWidth = 153;
constexpr int rcRelPreviewZoom = 154;
constexpr int rcIndPecas = 173;
constexpr int rcImprProt = 174;
constexpr int rcImprRasc = 175;
constexpr int rcImprLaudo = 176;
constexpr int rcImprDaGe = 177;
constexpr int rcModProt = 178;
constexpr int rcModRasc = 179;
constexpr int rcModLaud = 180;
constexpr int rcModDaGe = 181;
constexpr int rcNumCopiasProt = 182;
constexpr int rcNumCopiasRasc = 183;
constexpr int rcNumCopiasLaud = 184;
constexpr int rcNumCopiasDaGe = 185;
constexpr int rcAgrProt = 186;
constexpr int rcAgrRasc = 187;
constexpr int rcAgrLaud = 188;
constexpr int rcAgrDaGe = 189;
constexpr int rcMostraCaixaProt = 190;
constexpr int rcMostraCaixaRasc = 191;
constexpr int rcMostraCaixaLaud = 192;
constexpr int rcMostraCaixaDaGe = 193;
constexpr int rcImprimeLogo = 222;
constexpr int rcEtiqNaoImprimirRegiao = 223;
constexpr int rcEtiqImpressora = 224;
constexpr int rcFragmentoGrupo = 226;
constexpr int rcFragmentoRegiao = 227;
constexpr int rcModGuia = 237;
} // namespace op

} // namespace corvelle::settings
