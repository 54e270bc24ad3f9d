/*
 * Builds a fixed table of 88 numbered security actions and answers whether the groups of the user
 * Administrador hold one of them. Each action pairs its number with the id stored in
 * segpermissoes.acaoid and a description that may be empty. securityActions() fills the table from
 * the Rows literal on its first call. securityAction() checks a number's bounds and returns its
 * row. TemPermissao() turns the number into an id through securityAction(), runs a join over
 * segusuariosgrupos and segpermissoes, and treats any returned row as granted and any database
 * error as refused.
 */
#include "settings/Permissao.h"

#include "db/DataModule.h"
#include "db/Error.h"
#include "db/SqlText.h"
#include "platform/MessageService.h"

#include <array>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace corvelle::settings {
namespace {

// One literal row per action. number is the slot it fills in the built table, so each of 0 to 87
// has to appear exactly once.
struct Row {
    int number;
    // Converted with fromLatin1, and the result is matched character for character against
    // segpermissoes.acaoid in TemPermissao().
    const char *id;
    const char *description; // UTF-8; empty where Talvora's text is not known here
};

// clang-format off
constexpr Row Rows[] = {
    { 0, "BackFazCmd",                        ""},
    { 1, "EnviarLaudoEmailCmd",               ""},
    { 2, "EnviarSMSCmd",                      ""},
    { 3, "ROLE_PODER_SER_CITOTECNICO",        ""},
    { 4, "RemarcacaoCmd",                     ""},
    { 5, "VisualizaLaudoAntesEntregaCmd",     "Exame: Visualizar Impressão antes da liberação"},
    { 6, "RetiradaEstoqueCmd",                ""},
    { 7, "BalancoCmd",                        ""},
    { 8, "SolicitacaoEmRetiradaCmd",          ""},
    { 9, "CadProdutosCmd",                    ""},
    {10, "CadComprasCmd",                     ""},
    {11, "HabilitarTrocaModeloCmd",           "Relatório: habilitar troca de modelo"},
    {12, "ComunicadoEmailCmd",                ""},
    {13, "IrParaControleQualidade",           ""},
    {14, "OpcoesGeraisCmd",                   ""},
    {15, "BackResCmd",                        ""},
    {16, "CompactCmd",                        ""},
    {17, "DescCodModCmd",                     ""},
    {18, "DescEstrModCmd",                    ""},
    {19, "ExaBloCmd",                         ""},
    {20, "ExaNovCmd",                         ""},
    {21, "ExaArqCmd",                         ""},
    {22, "ExaDelCmd",                         ""},
    {23, "ExaImpCmd",                         ""},
    {24, "ExaRecCmd",                         ""},
    {25, "ExaVisCmd",                         ""},
    {26, "ExaVolCmd",                         ""},
    {27, "ExaAltAntCmd",                      ""},
    {28, "ExaLibCmd",                         ""},
    {29, "ExaAltEntCmd",                      ""},
    {30, "ExaEnvVariosCmd",                   ""},
    {31, "FragModCmd",                        ""},
    {32, "IrParaConcCmd",                     ""},
    {33, "IrParaConteCmd",                    ""},
    {34, "IrParaEntreCmd",                    ""},
    {35, "IrParaFatuCmd",                     ""},
    {36, "IrParaMacroCmd",                    ""},
    {37, "IrParaMicroCmd",                    ""},
    {38, "IrParaRecepCmd",                    ""},
    {39, "OpcoesCmd",                         ""},
    {40, "PesquisarCmd",                      ""},
    {41, "SegCmd",                            ""},
    {42, "TabAuxCidCmd",                      ""},
    {43, "TabAuxConCmd",                      ""},
    {44, "TabAuxCorCmd",                      ""},
    {45, "TabAuxFixCmd",                      ""},
    {46, "TabAuxFraCmd",                      ""},
    {47, "TabAuxMedCmd",                      ""},
    {48, "TabAuxPacCmd",                      ""},
    {49, "TabAuxPCoCmd",                      ""},
    {50, "TabAuxPrcCmd",                      ""},
    {51, "TabAuxPrmCmd",                      ""},
    {52, "TabAuxTExCmd",                      ""},
    {53, "HomeOfficeExpCmd",                  ""},
    {54, "HomeOfficeImpCmd",                  ""},
    {55, "PostoColetaExpCmd",                 ""},
    {56, "PostoColetaImpCmd",                 ""},
    {57, "TransportarExpCmd",                 ""},
    {58, "TransportarImpCmd",                 ""},
    {59, "PelvaroCmd",                        ""},
    {60, "ServicoEntregaCmd",                 ""},
    {61, "LoteNovoCmd",                       ""},
    {62, "LoteEditarCmd",                     ""},
    {63, "LoteFecharCmd",                     ""},
    {64, "LoteReabrirCmd",                    ""},
    {65, "LoteEncerrarCmd",                   ""},
    {66, "LoteRecuperarCmd",                  ""},
    {67, "LoteDelCmd",                        ""},
    {68, "LoteVincularCmd",                   ""},
    {69, "FatControlarCmd",                   ""},
    {70, "GerPontoCmd",                       ""},
    {71, "AssinarPorOutroCmd",                ""},
    {72, "FatAlterarValorParticularCmd",      ""},
    {73, "FatEditarParticularCmd",            ""},
    {74, "FatApagarParticularCmd",            ""},
    {75, "FatAlterarConvPartCmd",             ""},
    {76, "FatAlterarContaPartCmd",            ""},
    {77, "ExaAssinarCmd",                     ""},
    {78, "IntegracaoImpCmd",                  ""},
    {79, "IntegracaoExpCmd",                  ""},
    {80, "AtualizaNetCmd",                    ""},
    {81, "NomePacienteCmd",                   ""},
    {82, "RelAltCmd",                         "Relatório: Alterar"},
    {83, "DiarioApagarCmd",                   ""},
    {84, "PacienteAltDadosCmd",               ""},
    {85, "PacienteDesassociarCmd",            ""},
    {86, "LoteControlarCmd",                  ""},
    {87, "FabricaRelatorioCmd",               ""},
};
// clang-format on

static_assert(std::size(Rows) == SecurityActionCount);

// Copies the rows into an array indexed by number. The static_assert above only checks the count,
// so a repeated number would overwrite one slot and leave another at its default number of -1.
std::array<SecurityAction, SecurityActionCount> build()
{
    std::array<SecurityAction, SecurityActionCount> t;
    for (const Row &l : Rows)
        t[size_t(l.number)] = {l.number, QString::fromLatin1(l.id), QString::fromUtf8(l.description)};
    return t;
}

} // namespace

// The static is built on the first call, and the language runs that initialisation only once, even
// when several threads call at the same moment. The returned span points into that array and stays
// valid until the program exits.
std::span<const SecurityAction> securityActions()
{
    static const std::array<SecurityAction, SecurityActionCount> table = build();
    return table;
}

const SecurityAction &securityAction(int number)
{
    // Both bounds are checked before indexing. For example, -1 and 88 throw, while 87 returns the
    // FabricaRelatorioCmd row.
    if (number < 0 || number >= SecurityActionCount)
        throw std::out_of_range("action number " + std::to_string(number) + " is outside the table (0 to 87)");
    return securityActions()[size_t(number)];
}

// A number outside 0..87 makes securityAction() throw std::out_of_range before any SQL is built,
// and that exception is not caught here.
bool TemPermissao(db::TdmCorvelle &dm, platform::MessageService &messages, int number)
{
    // The id is quoted with its quotes doubled; the statement keeps its final blank.
    const QString sql =
        u"select segusuariosgrupos.usuarioid from segusuariosgrupos inner join segpermissoes on "
        "(segusuariosgrupos.grupoid = segpermissoes.grupoid) where (segusuariosgrupos.usuarioid = "
        "'Administrador') and (segpermissoes.acaoid = "_s
        + db::quoted(securityAction(number).id) + u") "_s;
    // Only db::Error is caught. The grant test is only whether the join returned at least one row,
    // so several matching groups still give a single true.
    try {
        // Starts trMultiUso when none is active, reads, commits; rolls back on an error.
        return !dm.ConsultaMultiUso(sql).empty();
    } catch (const db::Error &) {
        // The box fields are, in order: caption, text, icon, and the button set passed as an int.
        messages.show({u"Erro"_s, u"Não foi possível identificar permissão!"_s, platform::MessageIcon::Error,
                       int(platform::MessageButton::Ok)});
        // A failed lookup reads as no permission, so callers that act on the answer deny the
        // action.
        return false;
    }
}

} // namespace corvelle::settings
