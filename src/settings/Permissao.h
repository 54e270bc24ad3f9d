#pragma once
// Whether Talvora's security tables grant one action to the user "Administrador".
#include <QString>
#include <span>

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::platform { class MessageService; }

namespace corvelle::settings {

struct SecurityAction {
    int number = -1;
    QString id;        // segpermissoes.acaoid
    QString description; // empty where Talvora's text is not known
};

constexpr int SecurityActionCount = 88;

// All 88 actions, indexed by action number.
std::span<const SecurityAction> securityActions();
// Throws std::out_of_range outside 0..87.
const SecurityAction &securityAction(int number);

namespace acao {
constexpr int VisualizaLaudoAntesEntregaCmd = 5;
constexpr int HabilitarTrocaModeloCmd = 11;
constexpr int RelAltCmd = 82;
} // namespace acao

// Runs the query each time (no cache). On any database error: the box "Não foi possível
// identificar permissão!" (caption "Erro"), trMultiUso rolled back, answer false.
bool TemPermissao(db::TdmCorvelle &dm, platform::MessageService &messages, int number);

} // namespace corvelle::settings
