/*
 * Saves the three laudo print options in memory and forces them to one copy, no dialog, collated.
 * restaurar later writes back only the options marked as changed.
 */
#include "export/OpcoesLaudo.h"

#include "settings/Registro.h"
#include "platform/Error.h"

#include <exception>

namespace corvelle::exporting {

void OpcoesLaudo::guardarEForcar()
{
    m_kept.clear();
    for (int numero : {OpcaoNumCopiasLaudo, OpcaoMostraCaixaLaudo, OpcaoAgruparLaudo})
        m_kept.push_back({numero, m_registro.LerOpcao(numero)});
    // forced[i] pairs with m_kept[i] by position, so its order must match the option list above.
    const db::Value forced[] = {db::Value(1), db::Value(false), db::Value(true)};
    for (size_t i = 0; i < m_kept.size(); ++i) {
        // Marked first: a write that fails half-way may still have changed the value.
        m_kept[i].changed = true;
        m_registro.GravarOpcao(m_kept[i].numero, forced[i]);
    }
}

QStringList OpcoesLaudo::restaurar()
{
    QStringList failures;
    for (const Kept &k : m_kept) {
        if (!k.changed)
            continue;
        try {
            m_registro.GravarOpcao(k.numero, k.valor);
        } catch (const std::exception &e) {
            failures << platform::errorText(e);
        }
    }
    // Cleared even when some writes failed, so a second restaurar writes nothing.
    m_kept.clear();
    return failures;
}

} // namespace corvelle::exporting
