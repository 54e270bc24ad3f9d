// The option table Talvora and this program share: 239 numbered rows, 0 to 238.
//
// Column "origin" tells where each row comes from, and is the one record of it:
//   FromTalvora - the row as Talvora defines it: the options this program reads or writes.
//   Inferred  - only the key is Talvora's; its type, default and registry path were inferred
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
//   Reserved - numbers 36 and 37: no key; counted among the G rows; never read or written.
#include "settings/OptionTable.h"

#include <array>
#include <stdexcept>
#include <string>

namespace corvelle::settings {
namespace {

// Where a row comes from; build turns it into the two flags Option::inferred and Option::reserved,
// so Inferred sets only the first, Reserved only the second, and the remaining enumerator leaves
// both false. Nothing else in this file reads the origin and no static_assert looks at it, so
// changing a row's origin changes only those two flags.
enum Origin { FromTalvora, Inferred, Reserved };

// One line of the table as written in source: plain C strings and a type letter, kept constexpr so
// the static_asserts below can check the whole table while compiling, and turned into Option
// values with QString fields only at run time, once, by build.
struct Row {
    // The option's number; it must equal the row's position in Rows, which numberedInOrder checks,
    // because build and option index by it directly. Example: the rcZoom row sits at index 57 and
    // holds 57.
    int number;
    // Key text, ASCII and converted with fromLatin1; empty only for the two Reserved rows 36 and
    // 37, so an empty key in an Option marks a slot with no option rather than an option whose
    // name is blank.
    const char *key;
    // One of the five letters B, I, S, G, H; countOfType checks how many rows carry each, and
    // build casts the letter to OptionType without checking it again.
    char type;
    // The default always as text, whatever the type: numbers as decimal strings such as "200",
    // "25" or "-11", switches as "0" or "1", and an empty string is a real default for texts,
    // dates and the reserved rows.
    const char *defaultText;
    // Registry sub-key as a raw string with single backslashes, copied into the Option unchanged;
    // empty for rows without one, which includes the H row and most G rows, while G rows 178 to
    // 181 carry a path. Example: rcSpliterDescCod at 111 has the same path as the other DescCod
    // rows 88, 110, 119, 120 and 148.
    const char *registryPath;
    // Read only by build; see Origin.
    Origin origin;
};

// clang-format off
constexpr Row Rows[] = {
    {  0, "rcNAOImportarRequisicao",                       'G', "0",       "",                                                      Inferred},
    {  1, "rcAlteraPrometidoRecepcao",                     'G', "0",       "",                                                      Inferred},
    {  2, "rcGerarTXTPorExame",                            'G', "0",       "",                                                      Inferred},
    {  3, "rcPerguntaConclusao",                           'G', "0",       "",                                                      Inferred},
    {  4, "rcControleQualidade",                           'G', "0",       "",                                                      Inferred},
    {  5, "rcIncluirMedicoCQ",                             'G', "0",       "",                                                      Inferred},
    {  6, "rcPercentualCitoCQ",                            'G', "10",      "",                                                      Inferred},
    {  7, "rcDataPercentualCitoCQ",                        'G', "",        "",                                                      Inferred},
    {  8, "rcSmsAtivar",                                   'G', "0",       "",                                                      Inferred},
    {  9, "rcSmsPosRecepcao",                              'G', "0",       "",                                                      Inferred},
    { 10, "rcSmsPosRecepcaoTexto",                         'G', "",        "",                                                      Inferred},
    { 11, "rcSmsPosLiberacao",                             'G', "0",       "",                                                      Inferred},
    { 12, "rcSmsPosLiberacaoTexto",                        'G', "",        "",                                                      Inferred},
    { 13, "rcSmsPosLiberacaoPositivoMalignidade",          'G', "0",       "",                                                      Inferred},
    { 14, "rcSmsPosLiberacaoPositivoMalignidadeTexto",     'G', "",        "",                                                      Inferred},
    { 15, "rcSmsPacienteAniversariante",                   'G', "0",       "",                                                      Inferred},
    { 16, "rcSmsPacienteAniversarianteTexto",              'G', "",        "",                                                      Inferred},
    { 17, "rcSmsMedicoAniversariante",                     'G', "0",       "",                                                      Inferred},
    { 18, "rcSmsMedicoAniversarianteTexto",                'G', "",        "",                                                      Inferred},
    { 19, "rcSmsExameComPendencia",                        'G', "0",       "",                                                      Inferred},
    { 20, "rcSmsExameComPendenciaTexto",                   'G', "",        "",                                                      Inferred},
    { 21, "rcSmsExameComPendenciaQtdeDias",                'G', "0",       "",                                                      Inferred},
    { 22, "rcSmsQuantidadeDeMesesSemFazerExame",           'G', "0",       "",                                                      Inferred},
    { 23, "rcSmsQuantidadeDeMesesSemFazerExameTexto",      'G', "",        "",                                                      Inferred},
    { 24, "rcSmsQuantidadeDeMesesSemFazerExameQtdeMeses",  'G', "12",      "",                                                      Inferred},
    { 25, "rcSmsPosRemarcacao",                            'G', "0",       "",                                                      Inferred},
    { 26, "rcSmsPosRemarcacaoTexto",                       'G', "",        "",                                                      Inferred},
    { 27, "rcSmsPosRecepcaoPaciente",                      'G', "0",       "",                                                      Inferred},
    { 28, "rcSmsPosRecepcaoMedico",                        'G', "0",       "",                                                      Inferred},
    { 29, "rcSmsPosLiberacaoPaciente",                     'G', "0",       "",                                                      Inferred},
    { 30, "rcSmsPosLiberacaoMedico",                       'G', "0",       "",                                                      Inferred},
    { 31, "rcSmsPosLiberacaoPositivoMalignidadePaciente",  'G', "0",       "",                                                      Inferred},
    { 32, "rcSmsPosLiberacaoPositivoMalignidadeMedico",    'G', "0",       "",                                                      Inferred},
    { 33, "rcSmsPosRemarcacaoPaciente",                    'G', "0",       "",                                                      Inferred},
    { 34, "rcSmsPosRemarcacaoMedico",                      'G', "0",       "",                                                      Inferred},
    { 35, "rcCitologiaMnemonico",                          'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    { 36, "",                                              'G', "",        "",                                                      Reserved},
    { 37, "",                                              'G', "",        "",                                                      Reserved},
    { 38, "rcIncluirMorfologiaTexto",                      'G', "0",       "",                                                      Inferred},
    { 39, "rcModeloPadraoEtiquetaZebra",                   'S', "",        R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Inferred},
    { 40, "rcExibirEscolhaModeloEtiquetaZebra",            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Inferred},
    { 41, "rcEtiquetaZebraAposRecepcao",                   'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Inferred},
    { 42, "rcEtiquetaZebraAposMacroscopia",                'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Inferred},
    { 43, "rcSabadoUtil",                                  'G', "0",       "",                                                      Inferred},
    { 44, "rcObrigatorioCNS",                              'G', "0",       "",                                                      Inferred},
    { 45, "rcObrigatorioMorfologia",                       'G', "0",       "",                                                      Inferred},
    { 46, "rcObrigatorioTopografia",                       'G', "0",       "",                                                      Inferred},
    { 47, "rcCronometroRecepcao",                          'G', "0",       "",                                                      Inferred},
    { 48, "rcCronometroMacroscopia",                       'G', "0",       "",                                                      Inferred},
    { 49, "rcCronometroMicroscopia",                       'G', "0",       "",                                                      Inferred},
    { 50, "rcCronometroConclusao",                         'G', "0",       "",                                                      Inferred},
    { 51, "rcControleMalignidade",                         'G', "0",       "",                                                      Inferred},
    { 52, "rcConfirmacaoExame",                            'G', "0",       "",                                                      Inferred},
    { 53, "rcSolicitacaoRotina",                           'G', "0",       "",                                                      Inferred},
    { 54, "rcQtdMaxDataPrometido",                         'G', "0",       "",                                                      Inferred},
    { 55, "rcAbrirAposGerarPDF",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    { 56, "rcUsarPDF",                                     'G', "0",       "",                                                      FromTalvora},
    { 57, "rcZoom",                                        'I', "100",     R"(\SOFTWARE\Brovane\Talvora)",                          FromTalvora},
    { 58, "rcTipoZoom",                                    'I', "1",       R"(\SOFTWARE\Brovane\Talvora)",                          FromTalvora},
    { 59, "rcPesquisaCodBarra",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    { 60, "rcTecAdiAlertar",                               'G', "0",       "",                                                      Inferred},
    { 61, "rcQtdExamesPorPatologista",                     'G', "0",       "",                                                      Inferred},
    { 62, "rcPacienteEmSituacao",                          'G', "0",       "",                                                      Inferred},
    { 63, "rcQtdMaxXML",                                   'G', "0",       "",                                                      Inferred},
    { 64, "rcAltDataLiberacao",                            'G', "0",       "",                                                      Inferred},
    { 65, "rcCertificadoDigital",                          'G', "0",       "",                                                      FromTalvora},
    { 66, "rcRelPdf_RtfAsTexto",                           'G', "0",       "",                                                      FromTalvora},
    { 67, "rcRelPdf_CompactarImagem",                      'G', "1",       "",                                                      FromTalvora},
    { 68, "rcExigirSubetapa",                              'G', "0",       "",                                                      Inferred},
    { 69, "rcExigirNaoConformidade",                       'G', "0",       "",                                                      Inferred},
    { 70, "rcFTPpassivo",                                  'B', "1",       R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Inferred},
    { 71, "rcExigirOrtografia",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\EXIGIR)",                   Inferred},
    { 72, "rcImportarNAOBloqueado",                        'G', "0",       "",                                                      Inferred},
    { 73, "rcNAOImportarTabAuxLab",                        'G', "0",       "",                                                      Inferred},
    { 74, "rcObrigatorioRG",                               'G', "0",       "",                                                      Inferred},
    { 75, "rcBDConsulta1",                                 'G', "",        "",                                                      Inferred},
    { 76, "rcBDConsulta2",                                 'G', "",        "",                                                      Inferred},
    { 77, "rcBDConsulta3",                                 'G', "",        "",                                                      Inferred},
    { 78, "rcBDConsulta4",                                 'G', "",        "",                                                      Inferred},
    { 79, "rcBDConsulta5",                                 'G', "",        "",                                                      Inferred},
    { 80, "rcBDConsulta6",                                 'G', "",        "",                                                      Inferred},
    { 81, "rcBematech",                                    'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RECIBO)",         Inferred},
    { 82, "rcSSLSMTP",                                     'G', "0",       "",                                                      Inferred},
    { 83, "rcAtivarAssTodos",                              'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ASSINATURAELETRONICA)",     Inferred},
    { 84, "rcPesqNomePacientes",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    { 85, "rcDataInsp1Invisiveis",                         'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    { 86, "rcDataInsp2Invisiveis",                         'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    { 87, "rcSiteTalvora",                                 'G', "",        "",                                                      Inferred},
    { 88, "rcDescCodRecursiva",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Inferred},
    { 89, "rcArquivarPosto",                               'G', "0",       "",                                                      Inferred},
    { 90, "rcArquivarCorvelle",                            'G', "0",       "",                                                      Inferred},
    { 91, "rcQtdProc",                                     'G', "0",       "",                                                      Inferred},
    { 92, "rcExibirCitoAlterarOpcoes",                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    { 93, "rcExibirFragmentos",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\FRAGMENTO)",                Inferred},
    { 94, "rcExibirCitoCamposEx",                          'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    { 95, "rcPacRG",                                       'G', "0",       "",                                                      Inferred},
    { 96, "rcDtUltPerguntaAtualiza",                       'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    { 97, "rcFTPhost",                                     'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Inferred},
    { 98, "rcFTPusuario",                                  'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Inferred},
    { 99, "rcFTPsenha",                                    'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Inferred},
    {100, "rcFTPpasta",                                    'S', "",        R"(\SOFTWARE\Brovane\Talvora\INTERNET)",                 Inferred},
    {101, "rcMySQLHost",                                   'G', "",        "",                                                      Inferred},
    {102, "rcMySQLbanco",                                  'G', "",        "",                                                      Inferred},
    {103, "rcMySQLusuario",                                'G', "",        "",                                                      Inferred},
    {104, "rcMySQLsenha",                                  'G', "",        "",                                                      Inferred},
    {105, "rcMySQLtabela",                                 'G', "",        "",                                                      Inferred},
    {106, "rcMySQLversao",                                 'G', "",        "",                                                      Inferred},
    {107, "rcPortaSMTP",                                   'G', "25",      "",                                                      Inferred},
    {108, "rcAutenticarSMTP",                              'G', "0",       "",                                                      Inferred},
    {109, "rcSenhaSMTP",                                   'G', "",        "",                                                      Inferred},
    {110, "rcExibirListaDescCod",                          'B', "1",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Inferred},
    {111, "rcSpliterDescCod",                              'I', "200",     R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Inferred},
    {112, "rcControleAbertura",                            'G', "0",       "",                                                      Inferred},
    {113, "rcContrCodUsuarioCASSI",                        'G', "0",       "",                                                      Inferred},
    {114, "rcContrCodUsuarioUNIMED",                       'G', "0",       "",                                                      Inferred},
    {115, "rcTopo",                                        'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    {116, "rcProcedimentosOrNome",                         'G', "0",       "",                                                      Inferred},
    {117, "rcEndereco",                                    'G', "",        "",                                                      Inferred},
    {118, "rcLabDestino",                                  'G', "",        "",                                                      Inferred},
    {119, "rcDescCodRapida",                               'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Inferred},
    {120, "rcDescRecursiva",                               'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Inferred},
    {121, "rcDesconsiderarCampo",                          'G', "",        "",                                                      Inferred},
    {122, "rcImprRecibo",                                  'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RECIBO)",         Inferred},
    {123, "rcPapelRecibo",                                 'I', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RECIBO)",         Inferred},
    {124, "rcAuxiliar",                                    'G', "",        "",                                                      Inferred},
    {125, "rcRelPreviewMode",                              'I', "1",       R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         FromTalvora},
    {126, "rcSalvarPosicaoLaudo",                          'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          FromTalvora},
    {127, "rcMacroscopista",                               'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    {128, "rcPatologista",                                 'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    {129, "rcCogosEscreveTopo",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Inferred},
    {130, "rcCogosSpliter",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Inferred},
    {131, "rcCogosSeparador",                              'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Inferred},
    {132, "rcCogosFinalizador",                            'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Inferred},
    {133, "rcCogosIndentacao",                             'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Inferred},
    {134, "rcCogosSomenteValor",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Inferred},
    {135, "rcCogosNaHorizontal",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Cogos)",                    Inferred},
    {136, "rcMigosSpliter",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Inferred},
    {137, "rcMigosSeparador",                              'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Inferred},
    {138, "rcMigosFinalizador",                            'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Inferred},
    {139, "rcMigosIndentacao",                             'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Inferred},
    {140, "rcMigosSomenteValor",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Inferred},
    {141, "rcMigosNaHorizontal",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Migos)",                    Inferred},
    {142, "rcMagosSpliter",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Inferred},
    {143, "rcMagosSeparador",                              'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Inferred},
    {144, "rcMagosFinalizador",                            'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Inferred},
    {145, "rcMagosIndentacao",                             'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Inferred},
    {146, "rcMagosSomenteValor",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Inferred},
    {147, "rcMagosNaHorizontal",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Magos)",                    Inferred},
    {148, "rcDescCodPlainText",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\DescCod)",                  Inferred},
    {149, "rcRelPreviewEstado",                            'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         FromTalvora},
    {150, "rcRelPreviewTop",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         FromTalvora},
    {151, "rcRelPreviewHeight",                            'I', "480",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         FromTalvora},
    {152, "rcRelPreviewLeft",                              'I', "135",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         FromTalvora},
    {153, "rcRelPreviewWidth",                             'I', "505",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         FromTalvora},
    {154, "rcRelPreviewZoom",                              'I', "100",     R"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)",         FromTalvora},
    {155, "rcCitoSeparador",                               'S', ", ",      R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {156, "rcCitoFinalizador",                             'S', ".",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {157, "rcCitoIndentacao",                              'I', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {158, "rcCitoTopicosNegrito",                          'B', "1",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {159, "rcCitoCapitularPrincipais",                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {160, "rcCitoDiagDescr",                               'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {161, "rcCitoLinhaBranco",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {162, "rcCitoFinalizarMesmaLinha",                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\Citologia)",                Inferred},
    {163, "rcTopografiaMostrar",                           'B', "1",       R"(\SOFTWARE\Brovane\Talvora\Topografia)",               Inferred},
    {164, "rcSpliterMacro",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    {165, "rcSpliterMicro",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    {166, "rcSpliterMicro2",                               'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    {167, "rcSpliterConc",                                 'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    {168, "rcSpliterConc2",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    {169, "rcSpliterConc3",                                'I', "200",     R"(\SOFTWARE\Brovane\Talvora\Forms)",                    Inferred},
    {170, "rcPrimeiraVez",                                 'B', "1",       R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    {171, "rcUsuario",                                     'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    {172, "rcCadPacientes",                                'G', "0",       "",                                                      Inferred},
    {173, "rcIndPecas",                                    'G', "0",       "",                                                      FromTalvora},
    {174, "rcImprProt",                                    'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      FromTalvora},
    {175, "rcImprRasc",                                    'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       FromTalvora},
    {176, "rcImprLaudo",                                   'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          FromTalvora},
    {177, "rcImprDaGe",                                    'S', "Default", R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    FromTalvora},
    {178, "rcModProt",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      FromTalvora},
    {179, "rcModRasc",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       FromTalvora},
    {180, "rcModLaud",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          FromTalvora},
    {181, "rcModDaGe",                                     'G', "",        R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    FromTalvora},
    {182, "rcNumCopiasProt",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      FromTalvora},
    {183, "rcNumCopiasRasc",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       FromTalvora},
    {184, "rcNumCopiasLaud",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          FromTalvora},
    {185, "rcNumCopiasDaGe",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    FromTalvora},
    {186, "rcAgrProt",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      FromTalvora},
    {187, "rcAgrRasc",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       FromTalvora},
    {188, "rcAgrLaud",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          FromTalvora},
    {189, "rcAgrDaGe",                                     'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    FromTalvora},
    {190, "rcMostraCaixaProt",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\PROTOCOLO)",      FromTalvora},
    {191, "rcMostraCaixaRasc",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\RASCUNHO)",       FromTalvora},
    {192, "rcMostraCaixaLaud",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)",          FromTalvora},
    {193, "rcMostraCaixaDaGe",                             'B', "1",       R"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\DADOSGERAIS)",    FromTalvora},
    {194, "rcImprProtAposRecep",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\PROXIMAETAPA)",             Inferred},
    {195, "rcImprRascAposMacro",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\PROXIMAETAPA)",             Inferred},
    {196, "rcImprLaudoAposConc",                           'B', "0",       R"(\SOFTWARE\Brovane\Talvora\PROXIMAETAPA)",             Inferred},
    {197, "rcHrEmiRelLauLib",                              'H', "",        "",                                                      Inferred},
    {198, "rcQtdCapsLote",                                 'I', "0",       R"(\SOFTWARE\Brovane\Talvora\LOTES)",                    Inferred},
    {199, "rcValorCH",                                     'G', "0",       "",                                                      Inferred},
    {200, "rcLocal",                                       'G', "",        "",                                                      Inferred},
    {201, "rcProgramaImagem",                              'S', "",        R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    {202, "rcAtualizaHora",                                'G', "0",       "",                                                      Inferred},
    {203, "rcPergunta",                                    'G', "0",       "",                                                      Inferred},
    {204, "rcLimitePergunta",                              'G', "0",       "",                                                      Inferred},
    {205, "rcAssinaturaEletronica",                        'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ASSINATURAELETRONICA)",     Inferred},
    {206, "rcRecepConfigImpr",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora)",                          Inferred},
    {207, "rcNrUltRecibo",                                 'G', "0",       "",                                                      Inferred},
    {208, "rcAssinarPorOutro",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ASSINATURAELETRONICA)",     Inferred},
    {209, "rcServidorSMTP",                                'G', "",        "",                                                      Inferred},
    {210, "rcUsuarioSMTP",                                 'G', "",        "",                                                      Inferred},
    {211, "rcEmail",                                       'G', "",        "",                                                      Inferred},
    {212, "rcFonteNome",                                   'G', "Arial",   "",                                                      Inferred},
    {213, "rcFonteCharset",                                'G', "0",       "",                                                      Inferred},
    {214, "rcFonteAltura",                                 'G', "-11",     "",                                                      Inferred},
    {215, "rcFonteTamanho",                                'G', "8",       "",                                                      Inferred},
    {216, "rcFonteCor",                                    'G', "0",       "",                                                      Inferred},
    {217, "rcFonteNegrito",                                'G', "0",       "",                                                      Inferred},
    {218, "rcFonteItalico",                                'G', "0",       "",                                                      Inferred},
    {219, "rcFonteSublinhado",                             'G', "0",       "",                                                      Inferred},
    {220, "rcFonteRiscado",                                'G', "0",       "",                                                      Inferred},
    {221, "rcUsuarioAcompanha",                            'G', "0",       "",                                                      Inferred},
    {222, "rcImprimeLogo",                                 'B', "0",       R"(\SOFTWARE\Brovane\Talvora\IMPRIMELOGO)",              FromTalvora},
    {223, "rcEtiqNaoImprimirRegiao",                       'B', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                FromTalvora},
    {224, "rcEtiqImpressora",                              'S', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                FromTalvora},
    {225, "rcEtiqImpressoraM",                             'S', "0",       R"(\SOFTWARE\Brovane\Talvora\ETIQUETAS)",                Inferred},
    {226, "rcFragmentoGrupo",                              'S', "",        R"(\SOFTWARE\Brovane\Talvora\FRAGMENTO)",                FromTalvora},
    {227, "rcFragmentoRegiao",                             'S', "",        R"(\SOFTWARE\Brovane\Talvora\FRAGMENTO)",                FromTalvora},
    {228, "rcLoteNumCopias",                               'I', "1",       R"(\SOFTWARE\Brovane\Talvora\LOTES)",                    Inferred},
    {229, "rcExigirFragmentos",                            'B', "0",       R"(\SOFTWARE\Brovane\Talvora\EXIGIR)",                   Inferred},
    {230, "rcExigirDescPecas",                             'B', "0",       R"(\SOFTWARE\Brovane\Talvora\EXIGIR)",                   Inferred},
    {231, "rcTextoDadosClinicos",                          'G', "",        "",                                                      Inferred},
    {232, "rcTextoDiagClinico",                            'G', "",        "",                                                      Inferred},
    {233, "rcTextoMatEspecificado",                        'G', "",        "",                                                      Inferred},
    {234, "rcTextoMatRecebido",                            'G', "",        "",                                                      Inferred},
    {235, "rcFTPpadraoarq",                                'G', "",        "",                                                      Inferred},
    {236, "rcCaracterSLine",                               'G', "",        "",                                                      Inferred},
    {237, "rcModGuia",                                     'G', "",        "",                                                      FromTalvora},
    {238, "rcExigirLotes",                                 'B', "0",       R"(\SOFTWARE\Brovane\Talvora\LOTES)",                    Inferred},
};
// clang-format on

static_assert(std::size(Rows) == OptionCount);

// Checks at compile time that Rows[i].number is i for every i; with the size assertion above this
// means the 239 rows hold each number 0 to 238 exactly once. A row moved, duplicated or renumbered
// makes the static_assert below fail, instead of build writing two rows into one slot and leaving
// another default-constructed.
constexpr bool numberedInOrder()
{
    // OptionCount comes from the header; the size assertion above keeps Rows[i] inside the array
    // for every i the loop reaches.
    for (int i = 0; i < OptionCount; ++i)
        if (Rows[i].number != i)
            return false;
    // Reached only when all 239 rows match their positions.
    return true;
}
static_assert(numberedInOrder(), "row i must hold option number i");

// Counts the rows that carry one type letter, while compiling. Example: countOfType('H') walks all
// 239 rows and finds only row 197, rcHrEmiRelLauLib, giving 1; countOfType('B') gives 55.
constexpr int countOfType(char type)
{
    int n = 0;
    for (const Row &l : Rows)
        n += l.type == type;
    return n;
}
static_assert(countOfType('B') == 55 && countOfType('I') == 31 && countOfType('S') == 27 && countOfType('G') == 125
              && countOfType('H') == 1);

// Converts every Row into an Option and puts it in the slot its number names; because the rows are
// in order, slot i receives row i. Strings go through fromLatin1, the letter is cast to OptionType
// and origin becomes two flags. Example: row 6, rcPercentualCitoCQ, becomes number 6, type cast
// from 'G', defaultText "10", an empty registryPath, inferred true and reserved false.
std::array<Option, OptionCount> build()
{
    // Starts from default-constructed Options; any field not assigned in the loop below keeps its
    // default.
    std::array<Option, OptionCount> t;
    for (const Row &l : Rows) {
        // Indexed by the row's number rather than the loop position; numberedInOrder makes the two
        // the same and keeps size_t(l.number) inside the array.
        Option &o = t[size_t(l.number)];
        o.number = l.number;
        // An empty C string gives an empty QString, as for keys 36 and 37 and for every empty
        // default and path.
        o.key = QString::fromLatin1(l.key);
        // The static_asserts above ensure every row's letter is one of B, I, S, G or H, so only
        // those five values reach this cast.
        o.type = OptionType(l.type);
        o.defaultText = QString::fromLatin1(l.defaultText);
        // Kept with its leading backslash and single backslashes between parts, exactly as the raw
        // string writes it.
        o.registryPath = QString::fromLatin1(l.registryPath);
        // Both flags are false for a row of the remaining origin, and never both true, since a row
        // holds one origin.
        o.inferred = l.origin == Inferred;
        o.reserved = l.origin == Reserved;
    }
    // Returned by value into the static in optionTable, which calls build only once.
    return t;
}

} // namespace

// Built on the first call as a function-local static, whose initialisation C++ runs once even when
// threads call at the same time; later calls return a span over the same array, so the span and
// references taken from it stay valid for the rest of the program. It has OptionCount entries in
// number order, so optionTable()[n] is option n, reserved rows included.
std::span<const Option> optionTable()
{
    static const std::array<Option, OptionCount> table = build();
    return table;
}

// Returns one option from the shared table after checking the range; there is no lookup by key
// here. Examples: option(57) gives rcZoom with default "100"; option(36) gives a reserved row with
// an empty key rather than an error; option(-1) and option(239) throw std::out_of_range.
const Option &option(int number)
{
    // The message names the range 0 to 238 as fixed text; the check itself uses OptionCount.
    if (number < 0 || number >= OptionCount)
        throw std::out_of_range("option number " + std::to_string(number) + " is outside the table (0 to 238)");
    // The number is inside 0 to OptionCount - 1 here, so the index stays within the span.
    return optionTable()[size_t(number)];
}

} // namespace corvelle::settings
