// The option table Talvora and this program share: 239 numbered rows, 0 to 238.
//
// Column "origem" tells where each row comes from, and is the one record of it:
//   Talvora   - the row as Talvora defines it: the options this program reads or writes.
//   Derivada  - only the key is Talvora's; its type, default and registry path were inferred
//               from the key's name, within the table's fixed counts (55 B, 31 I, 27 S,
//               125 G, 1 H):
//               * per-user and per-workstation preferences (form splitters and positions,
//                 the Citologia/Cogos/Migos/Magos/DescCod text styles, label printers, FTP,
//                 electronic signature, printing after the next stage, lots, required fields,
//                 receipt printing, last user) live in the registry under the sub-key their
//                 name points at: switches as B ("0", or "1" for the ones that show or ask
//                 something), splitter positions as I "200", counts and indents as I, texts
//                 as S (empty; separators ", " and finalizers ".", printers "Default"/"0");
//               * laboratory-wide settings (SMS, quality control, required patient data,
//                 SMTP, MySQL, import, fonts of the editors, report texts) are G rows without a
//                 registry path: switches and numbers "0" unless the meaning gives another
//                 value (cytology QC 10 %, 12 months, SMTP port 25, font Arial 8 pt,
//                 height -11), texts empty;
//               * the one H row is rcHrEmiRelLauLib, the hour the released-laudo report is
//                 issued.
//   Reservada - numbers 36 and 37: no key; counted among the G rows; never read or written.
#include "settings/TabelaOpcoes.h"

#include <array>
#include <stdexcept>
#include <string>

namespace corvelle::settings {
namespace {

// Records where a row came from. montar() turns it into the two flags derivada and reservada:
// Derivada sets the first, Reservada sets the second, and the first enumerator leaves both false.
enum Origem { Talvora, Derivada, Reservada };

// Compile-time form of one row, made of plain char pointers and a type letter. This lets the whole
// table be a constexpr array that the static_asserts below check before any QString exists.
struct Linha {
    // Must equal the row's position in Linhas. numeradaEmOrdem() enforces this, and montar()
    // relies on it to place each row.
    int numero;
    // The key name. It is empty only on the reserved rows 36 and 37; every other row carries a
    // name starting with "rc".
    const char *chave;
    // One of 'B', 'I', 'S', 'G' or 'H'. The count check below leaves no room for any other letter,
    // because the five required counts already add up to 239, the whole table.
    char tipo;
    const char *padrao;
    // The registry sub-key, written as a raw string so each backslash stays a single literal
    // backslash. It is empty on most G rows but set on the G rows 178 to 181, so whether a path is
    // present does not by itself tell a row's type.
    const char *caminho;
    // Feeds only the two flags set in montar(); the enumerator itself is not kept in the built
    // table.
    Origem origem;
};

// clang-format off
constexpr Linha Linhas[] = {
    {  0, "rcNAOImportarRequisicao",                       'G', "0",       "",                                                      Derivada},
    {  1, "rcAlteraPrometidoRecepcao",                     'G', "0",       "",                                                      Derivada},
    {  2, "rcGerarTXTPorExame",                            'G', "0",       "",                                                      Derivada},
    {  3, "rcPerguntaConclusao",                           'G', "0",       "",                                                      Derivada},
    {  4, "rcControleQualidade",                           'G', "0",       "",                                                      Derivada},
    {  5, "rcIncluirMedicoCQ",                             'G', "0",       "",                                                      Derivada},
    {  6, "rcPercentualCitoCQ",                            'G', "10",      "",                                                      Derivada},
    {  7, "rcDataPercentualCitoCQ",                        'G', "",        "",                                                      Derivada},
    {  8, "rcSmsAtivar",                                   'G', "0",       "",                                                      Derivada},
    {  9, "rcSmsPosRecepcao",                              'G', "0",       "",                                                      Derivada},
    { 10, "rcSmsPosRecepcaoTexto",                         'G', "",        "",                                                      Derivada},
    { 11, "rcSmsPosLiberacao",                             'G', "0",       "",                                                      Derivada},
    { 12, "rcSmsPosLiberacaoTexto",                        'G', "",        "",                                                      Derivada},
    { 13, "rcSmsPosLiberacaoPositivoMalignidade",          'G', "0",       "",                                                      Derivada},
    { 14, "rcSmsPosLiberacaoPositivoMalignidadeTexto",     'G', "",        "",                                                      Derivada},
    { 15, "rcSmsPacienteAniversariante",                   'G', "0",       "",                                                      Derivada},
    { 16, "rcSmsPacienteAniversarianteTexto",              'G', "",        "",                                                      Derivada},
    { 17, "rcSmsMedicoAniversariante",                     'G', "0",       "",                                                      Derivada},
    { 18, "rcSmsMedicoAniversarianteTexto",                'G', "",        "",                                                      Derivada},
    { 19, "rcSmsExameComPendencia",                        'G', "0",       "",                                                      Derivada},
    { 20, "rcSmsExameComPendenciaTexto",                   'G', "",        "",                                                      Derivada},
    { 21, "rcSmsExameComPendenciaQtdeDias",                'G', "0",       "",                                                      Derivada},
    { 22, "rcSmsQuantidadeDeMesesSemFazerExame",           'G', "0",       "",                                                      Derivada},
    { 23, "rcSmsQuantidadeDeMesesSemFazerExameTexto",      'G', "",        "",                                                      Derivada},
    { 24, "rcSmsQuantidadeDeMesesSemFazerExameQtdeMeses",  'G', "12",      "",                                                      Derivada},
    { 25, "rcSmsPosRemarcacao",                            'G', "0",       "",                                                      Derivada},
    { 26, "rcSmsPosRemarcacaoTexto",                       'G', "",        "",                                                      Derivada},
    { 27, "rcSmsPosRecepcaoPaciente",                      'G', "0",       "",                                                      Derivada},
    { 28, "rcSmsPosRecepcaoMedico",                        'G', "0",       "",                                                      Derivada},
    { 29, "rcSmsPosLiberacaoPaciente",                     'G', "0",       "",                                                      Derivada},
    { 30, "rcSmsPosLiberacaoMedico",                       'G', "0",       "",                                                      Derivada},
    { 31, "rcSmsPosLiberacaoPositivoMalignidadePaciente",  'G', "0",       "",                                                      Derivada},
    { 32, "rcSmsPosLiberacaoPositivoMalignidadeMedico",    'G', "0",       "",                                                      Derivada},
    { 33, "rcSmsPosRemarcacaoPaciente",                    'G', "0",       "",                                                      Derivada},
    { 34, "rcSmsPosRemarcacaoMedico",                      'G', "0",       "",                                                      Derivada},
    { 35, "rcCitologiaMnemonico",                          'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    { 36, "",                                              'G', "",        "",                                                      Reservada},
    { 37, "",                                              'G', "",        "",                                                      Reservada},
    { 38, "rcIncluirMorfologiaTexto",                      'G', "0",       "",                                                      Derivada},
    { 39, "rcModeloPadraoEtiquetaZebra",                   'S', "",        R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Derivada},
    { 40, "rcExibirEscolhaModeloEtiquetaZebra",            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Derivada},
    { 41, "rcEtiquetaZebraAposRecepcao",                   'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Derivada},
    { 42, "rcEtiquetaZebraAposMacroscopia",                'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Derivada},
    { 43, "rcSabadoUtil",                                  'G', "0",       "",                                                      Derivada},
    { 44, "rcObrigatorioCNS",                              'G', "0",       "",                                                      Derivada},
    { 45, "rcObrigatorioMorfologia",                       'G', "0",       "",                                                      Derivada},
    { 46, "rcObrigatorioTopografia",                       'G', "0",       "",                                                      Derivada},
    { 47, "rcCronometroRecepcao",                          'G', "0",       "",                                                      Derivada},
    { 48, "rcCronometroMacroscopia",                       'G', "0",       "",                                                      Derivada},
    { 49, "rcCronometroMicroscopia",                       'G', "0",       "",                                                      Derivada},
    { 50, "rcCronometroConclusao",                         'G', "0",       "",                                                      Derivada},
    { 51, "rcControleMalignidade",                         'G', "0",       "",                                                      Derivada},
    { 52, "rcConfirmacaoExame",                            'G', "0",       "",                                                      Derivada},
    { 53, "rcSolicitacaoRotina",                           'G', "0",       "",                                                      Derivada},
    { 54, "rcQtdMaxDataPrometido",                         'G', "0",       "",                                                      Derivada},
    { 55, "rcAbrirAposGerarPDF",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    { 56, "rcUsarPDF",                                     'G', "0",       "",                                                      Talvora},
    { 57, "rcZoom",                                        'I', "100",     R"(\SOFTWARE\Brovane\Talvora)",                          Talvora},
    { 58, "rcTipoZoom",                                    'I', "1",       R"(\SOFTWARE\Brovane\Talvora)",                          Talvora},
    { 59, "rcPesquisaCodBarra",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    { 60, "rcTecAdiAlertar",                               'G', "0",       "",                                                      Derivada},
    { 61, "rcQtdExamesPorPatologista",                     'G', "0",       "",                                                      Derivada},
    { 62, "rcPacienteEmSituacao",                          'G', "0",       "",                                                      Derivada},
    { 63, "rcQtdMaxXML",                                   'G', "0",       "",                                                      Derivada},
    { 64, "rcAltDataLiberacao",                            'G', "0",       "",                                                      Derivada},
    { 65, "rcCertificadoDigital",                          'G', "0",       "",                                                      Talvora},
    { 66, "rcRelPdf_RtfAsTexto",                           'G', "0",       "",                                                      Talvora},
    { 67, "rcRelPdf_CompactarImagem",                      'G', "1",       "",                                                      Talvora},
    { 68, "rcExigirSubetapa",                              'G', "0",       "",                                                      Derivada},
    { 69, "rcExigirNaoConformidade",                       'G', "0",       "",                                                      Derivada},
    { 70, "rcFTPpassivo",                                  'B', "1",       R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Derivada},
    { 71, "rcExigirOrtografia",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\EXIGIR)",                   Derivada},
    { 72, "rcImportarNAOBloqueado",                        'G', "0",       "",                                                      Derivada},
    { 73, "rcNAOImportarTabAuxLab",                        'G', "0",       "",                                                      Derivada},
    { 74, "rcObrigatorioRG",                               'G', "0",       "",                                                      Derivada},
    { 75, "rcBDConsulta1",                                 'G', "",        "",                                                      Derivada},
    { 76, "rcBDConsulta2",                                 'G', "",        "",                                                      Derivada},
    { 77, "rcBDConsulta3",                                 'G', "",        "",                                                      Derivada},
    { 78, "rcBDConsulta4",                                 'G', "",        "",                                                      Derivada},
    { 79, "rcBDConsulta5",                                 'G', "",        "",                                                      Derivada},
    { 80, "rcBDConsulta6",                                 'G', "",        "",                                                      Derivada},
    { 81, "rcBematech",                                    'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RECIBO)",         Derivada},
    { 82, "rcSSLSMTP",                                     'G', "0",       "",                                                      Derivada},
    { 83, "rcAtivarAssTodos",                              'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ASSINATURAELETRONICA)",     Derivada},
    { 84, "rcPesqNomePacientes",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    { 85, "rcDataInsp1Invisiveis",                         'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    { 86, "rcDataInsp2Invisiveis",                         'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    { 87, "rcSiteTalvora",                                 'G', "",        "",                                                      Derivada},
    { 88, "rcDescCodRecursiva",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Derivada},
    { 89, "rcArquivarPosto",                               'G', "0",       "",                                                      Derivada},
    { 90, "rcArquivarCorvelle",                            'G', "0",       "",                                                      Derivada},
    { 91, "rcQtdProc",                                     'G', "0",       "",                                                      Derivada},
    { 92, "rcExibirCitoAlterarOpcoes",                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    { 93, "rcExibirFragmentos",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\FRAGMENTO)",                Derivada},
    { 94, "rcExibirCitoCamposEx",                          'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    { 95, "rcPacRG",                                       'G', "0",       "",                                                      Derivada},
    { 96, "rcDtUltPerguntaAtualiza",                       'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    { 97, "rcFTPhost",                                     'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Derivada},
    { 98, "rcFTPusuario",                                  'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Derivada},
    { 99, "rcFTPsenha",                                    'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Derivada},
    {100, "rcFTPpasta",                                    'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Derivada},
    {101, "rcMySQLHost",                                   'G', "",        "",                                                      Derivada},
    {102, "rcMySQLbanco",                                  'G', "",        "",                                                      Derivada},
    {103, "rcMySQLusuario",                                'G', "",        "",                                                      Derivada},
    {104, "rcMySQLsenha",                                  'G', "",        "",                                                      Derivada},
    {105, "rcMySQLtabela",                                 'G', "",        "",                                                      Derivada},
    {106, "rcMySQLversao",                                 'G', "",        "",                                                      Derivada},
    {107, "rcPortaSMTP",                                   'G', "25",      "",                                                      Derivada},
    {108, "rcAutenticarSMTP",                              'G', "0",       "",                                                      Derivada},
    {109, "rcSenhaSMTP",                                   'G', "",        "",                                                      Derivada},
    {110, "rcExibirListaDescCod",                          'B', "1",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Derivada},
    {111, "rcSpliterDescCod",                              'I', "200",     R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Derivada},
    {112, "rcControleAbertura",                            'G', "0",       "",                                                      Derivada},
    {113, "rcContrCodUsuarioCASSI",                        'G', "0",       "",                                                      Derivada},
    {114, "rcContrCodUsuarioUNIMED",                       'G', "0",       "",                                                      Derivada},
    {115, "rcTopo",                                        'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    {116, "rcProcedimentosOrNome",                         'G', "0",       "",                                                      Derivada},
    {117, "rcEndereco",                                    'G', "",        "",                                                      Derivada},
    {118, "rcLabDestino",                                  'G', "",        "",                                                      Derivada},
    {119, "rcDescCodRapida",                               'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Derivada},
    {120, "rcDescRecursiva",                               'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Derivada},
    {121, "rcDesconsiderarCampo",                          'G', "",        "",                                                      Derivada},
    {122, "rcImprRecibo",                                  'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RECIBO)",         Derivada},
    {123, "rcPapelRecibo",                                 'I', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RECIBO)",         Derivada},
    {124, "rcAuxiliar",                                    'G', "",        "",                                                      Derivada},
    {125, "rcRelPreviewMode",                              'I', "1",       R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         Talvora},
    {126, "rcSalvarPosicaoLaudo",                          'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Talvora},
    {127, "rcMacroscopista",                               'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    {128, "rcPatologista",                                 'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    {129, "rcCogosEscreveTopo",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Derivada},
    {130, "rcCogosSpliter",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Derivada},
    {131, "rcCogosSeparador",                              'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Derivada},
    {132, "rcCogosFinalizador",                            'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Derivada},
    {133, "rcCogosIndentacao",                             'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Derivada},
    {134, "rcCogosSomenteValor",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Derivada},
    {135, "rcCogosNaHorizontal",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Derivada},
    {136, "rcMigosSpliter",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Derivada},
    {137, "rcMigosSeparador",                              'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Derivada},
    {138, "rcMigosFinalizador",                            'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Derivada},
    {139, "rcMigosIndentacao",                             'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Derivada},
    {140, "rcMigosSomenteValor",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Derivada},
    {141, "rcMigosNaHorizontal",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Derivada},
    {142, "rcMagosSpliter",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Derivada},
    {143, "rcMagosSeparador",                              'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Derivada},
    {144, "rcMagosFinalizador",                            'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Derivada},
    {145, "rcMagosIndentacao",                             'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Derivada},
    {146, "rcMagosSomenteValor",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Derivada},
    {147, "rcMagosNaHorizontal",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Derivada},
    {148, "rcDescCodPlainText",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Derivada},
    {149, "rcRelPreviewEstado",                            'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         Talvora},
    {150, "rcRelPreviewTop",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         Talvora},
    {151, "rcRelPreviewHeight",                            'I', "480",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         Talvora},
    {152, "rcRelPreviewLeft",                              'I', "135",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         Talvora},
    {153, "rcRelPreviewWidth",                             'I', "505",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         Talvora},
    {154, "rcRelPreviewZoom",                              'I', "100",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         Talvora},
    {155, "rcCitoSeparador",                               'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {156, "rcCitoFinalizador",                             'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {157, "rcCitoIndentacao",                              'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {158, "rcCitoTopicosNegrito",                          'B', "1",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {159, "rcCitoCapitularPrincipais",                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {160, "rcCitoDiagDescr",                               'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {161, "rcCitoLinhaBranco",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {162, "rcCitoFinalizarMesmaLinha",                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Derivada},
    {163, "rcTopografiaMostrar",                           'B', "1",       R"(\SOFTWARE\Brovane\Talvora\Topografia)",               Derivada},
    {164, "rcSpliterMacro",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    {165, "rcSpliterMicro",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    {166, "rcSpliterMicro2",                               'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    {167, "rcSpliterConc",                                 'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    {168, "rcSpliterConc2",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    {169, "rcSpliterConc3",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Derivada},
    {170, "rcPrimeiraVez",                                 'B', "1",       R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    {171, "rcUsuario",                                     'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    {172, "rcCadPacientes",                                'G', "0",       "",                                                      Derivada},
    {173, "rcIndPecas",                                    'G', "0",       "",                                                      Talvora},
    {174, "rcImprProt",                                    'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      Talvora},
    {175, "rcImprRasc",                                    'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       Talvora},
    {176, "rcImprLaudo",                                   'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          Talvora},
    {177, "rcImprDaGe",                                    'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    Talvora},
    {178, "rcModProt",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      Talvora},
    {179, "rcModRasc",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       Talvora},
    {180, "rcModLaud",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          Talvora},
    {181, "rcModDaGe",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    Talvora},
    {182, "rcNumCopiasProt",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      Talvora},
    {183, "rcNumCopiasRasc",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       Talvora},
    {184, "rcNumCopiasLaud",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          Talvora},
    {185, "rcNumCopiasDaGe",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    Talvora},
    {186, "rcAgrProt",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      Talvora},
    {187, "rcAgrRasc",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       Talvora},
    {188, "rcAgrLaud",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          Talvora},
    {189, "rcAgrDaGe",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    Talvora},
    {190, "rcMostraCaixaProt",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      Talvora},
    {191, "rcMostraCaixaRasc",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       Talvora},
    {192, "rcMostraCaixaLaud",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          Talvora},
    {193, "rcMostraCaixaDaGe",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    Talvora},
    {194, "rcImprProtAposRecep",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\PROXIMAETAPA)",             Derivada},
    {195, "rcImprRascAposMacro",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\PROXIMAETAPA)",             Derivada},
    {196, "rcImprLaudoAposConc",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\PROXIMAETAPA)",             Derivada},
    {197, "rcHrEmiRelLauLib",                              'H', "",        "",                                                      Derivada},
    {198, "rcQtdCapsLote",                                 'I', "0",       R"(\SOFTWARE\Brovane\Talvora\LOTES)",                    Derivada},
    {199, "rcValorCH",                                     'G', "0",       "",                                                      Derivada},
    {200, "rcLocal",                                       'G', "",        "",                                                      Derivada},
    {201, "rcProgramaImagem",                              'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    {202, "rcAtualizaHora",                                'G', "0",       "",                                                      Derivada},
    {203, "rcPergunta",                                    'G', "0",       "",                                                      Derivada},
    {204, "rcLimitePergunta",                              'G', "0",       "",                                                      Derivada},
    {205, "rcAssinaturaEletronica",                        'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ASSINATURAELETRONICA)",     Derivada},
    {206, "rcRecepConfigImpr",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Derivada},
    {207, "rcNrUltRecibo",                                 'G', "0",       "",                                                      Derivada},
    {208, "rcAssinarPorOutro",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ASSINATURAELETRONICA)",     Derivada},
    {209, "rcServidorSMTP",                                'G', "",        "",                                                      Derivada},
    {210, "rcUsuarioSMTP",                                 'G', "",        "",                                                      Derivada},
    {211, "rcEmail",                                       'G', "",        "",                                                      Derivada},
    {212, "rcFonteNome",                                   'G', "Arial",   "",                                                      Derivada},
    {213, "rcFonteCharset",                                'G', "0",       "",                                                      Derivada},
    {214, "rcFonteAltura",                                 'G', "-11",     "",                                                      Derivada},
    {215, "rcFonteTamanho",                                'G', "8",       "",                                                      Derivada},
    {216, "rcFonteCor",                                    'G', "0",       "",                                                      Derivada},
    {217, "rcFonteNegrito",                                'G', "0",       "",                                                      Derivada},
    {218, "rcFonteItalico",                                'G', "0",       "",                                                      Derivada},
    {219, "rcFonteSublinhado",                             'G', "0",       "",                                                      Derivada},
    {220, "rcFonteRiscado",                                'G', "0",       "",                                                      Derivada},
    {221, "rcUsuarioAcompanha",                            'G', "0",       "",                                                      Derivada},
    {222, "rcImprimeLogo",                                 'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRIMELOGO)",              Talvora},
    {223, "rcEtiqNaoImprimirRegiao",                       'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Talvora},
    {224, "rcEtiqImpressora",                              'S', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Talvora},
    {225, "rcEtiqImpressoraM",                             'S', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Derivada},
    {226, "rcFragmentoGrupo",                              'S', "",        R"(\SOFTWARE\Brovane\Talvora\FRAGMENTO)",                Talvora},
    {227, "rcFragmentoRegiao",                             'S', "",        R"(\SOFTWARE\Brovane\Talvora\FRAGMENTO)",                Talvora},
    {228, "rcLoteNumCopias",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\LOTES)",                    Derivada},
    {229, "rcExigirFragmentos",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\EXIGIR)",                   Derivada},
    {230, "rcExigirDescPecas",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora\EXIGIR)",                   Derivada},
    {231, "rcTextoDadosClinicos",                          'G', "",        "",                                                      Derivada},
    {232, "rcTextoDiagClinico",                            'G', "",        "",                                                      Derivada},
    {233, "rcTextoMatEspecificado",                        'G', "",        "",                                                      Derivada},
    {234, "rcTextoMatRecebido",                            'G', "",        "",                                                      Derivada},
    {235, "rcFTPpadraoarq",                                'G', "",        "",                                                      Derivada},
    {236, "rcCaracterSLine",                               'G', "",        "",                                                      Derivada},
    {237, "rcModGuia",                                     'G', "",        "",                                                      Talvora},
    {238, "rcExigirLotes",                                 'B', "0",       R"(\SOFTWARE\Brovane\Talvora\LOTES)",                    Derivada},
};
// clang-format on

static_assert(std::size(Linhas) == NumeroOpcoes);

// Evaluated at compile time through the static_assert below. It returns false at the first row
// whose numero differs from its index. For example, if a row were inserted between 36 and 37, the
// check would fail at index 37, where numero would no longer be 37.
constexpr bool numeradaEmOrdem()
{
    // Uses the loop index rather than a range-for, because the check compares each position with
    // the numero stored there.
    for (int i = 0; i < NumeroOpcoes; ++i)
        if (Linhas[i].numero != i)
            return false;
    // Reaching this point means rows 0 to 238 appear in order with no gap and no duplicate. That
    // is what lets montar() index by numero and lets TabelaOpcoes()[i] return option i.
    return true;
}
// Fails the build instead of producing a table in which looking up option i quietly returns
// another row.
static_assert(numeradaEmOrdem(), "row i must hold option number i");

// Counts, at compile time, the rows with one type letter. It scans the whole table once per letter
// it is given.
constexpr int contar(char tipo)
{
    // Starts at zero, so a letter that no row uses gives 0 and fails the assert below.
    int n = 0;
    // Walks all 239 rows, including the reserved 36 and 37. Their letter is 'G', so they count
    // towards the 125 G rows.
    for (const Linha &l : Linhas)
        n += l.tipo == tipo;
    // The comparison yields a bool that adds 0 or 1 per row. For example, the single 'H' row, 197,
    // gives 1.
    return n;
}
// Fixes the mix of types: 55 + 31 + 27 + 125 + 1 = 239, which equals the row count. Together with
// the size assert, every row must therefore carry one of these five letters. Changing a row's type
// means changing two counts here; turning one G row into B, for example, makes them 56 and 124.
static_assert(contar('B') == 55 && contar('I') == 31 && contar('S') == 27 && contar('G') == 125
              && contar('H') == 1);

// Converts the constexpr rows into Opcao values that hold QStrings. It is called from the static
// initialiser in TabelaOpcoes(), so it runs once per program.
std::array<Opcao, NumeroOpcoes> montar()
{
    // Starts from default-constructed entries. Each of them is overwritten below, because the
    // numbering assert guarantees that every index from 0 to 238 is reached exactly once.
    std::array<Opcao, NumeroOpcoes> t;
    // A range-for over Linhas, so the order of assignment follows the array; with numero equal to
    // the index, this is also ascending option order.
    for (const Linha &l : Linhas) {
        // Indexes by numero rather than by loop position. The two agree only because of
        // numeradaEmOrdem(), and a reference is taken so the fields below fill the array slot in
        // place.
        Opcao &o = t[size_t(l.numero)];
        // Copied again into the entry so that a caller holding only an Opcao can still tell which
        // option it is.
        o.numero = l.numero;
        // fromLatin1 maps each byte to the character with the same code. A byte above 127 in a key
        // would therefore become one Latin-1 character rather than part of a UTF-8 sequence; the
        // shown keys are all ASCII.
        o.chave = QString::fromLatin1(l.chave);
        // Turns the letter into TipoOpcao with no check made here. It is the count assert above
        // that keeps the letter among the five known ones.
        o.tipo = TipoOpcao(l.tipo);
        // The default stays text for every type. Turning "200" into a number, or "0" and "1" into
        // a bool, is left to whoever reads the option.
        o.padrao = QString::fromLatin1(l.padrao);
        // The path is copied as written, with single backslashes, including on the G rows 178 to
        // 181 that carry one. An empty literal gives an empty QString.
        o.caminho = QString::fromLatin1(l.caminho);
        // True for every row whose key is the only part taken from the shared definition, which
        // covers most of the table.
        o.derivada = l.origem == Derivada;
        // Set only on rows 36 and 37. Those entries still get their numero, an empty chave and
        // type G, so code that reads or writes an option must test this flag first rather than use
        // the row as it is.
        o.reservada = l.origem == Reservada;
    }
    // Returned by value into the static in TabelaOpcoes(), which then holds the only long-lived
    // copy.
    return t;
}

} // namespace

// Gives the whole table as a read-only span in which element i is option i, for i from 0 to 238.
std::span<const Opcao> TabelaOpcoes()
{
    // A function-local static: montar() runs on the first call only, and the language runs this
    // initialisation once even when first callers race. Later calls return a view of the same
    // array, which stays valid until the program exits.
    static const std::array<Opcao, NumeroOpcoes> tabela = montar();
    return tabela;
}

// A lookup with bounds checks. The reserved rows 36 and 37 are returned like any other row, with
// reservada set, so rejecting them is left to the caller.
const Opcao &opcao(int numero)
{
    // For example, opcao(239) and opcao(-1) throw std::out_of_range with the number in the
    // message, while opcao(238) returns the rcExigirLotes row.
    if (numero < 0 || numero >= NumeroOpcoes)
        throw std::out_of_range("option number " + std::to_string(numero) + " is outside the table (0 to 238)");
    // The cast to size_t happens only after both bounds have passed, so a negative number never
    // reaches it and cannot wrap around to a huge index.
    return TabelaOpcoes()[size_t(numero)];
}

} // namespace corvelle::settings
