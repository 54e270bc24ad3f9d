#pragma once
// The laudo print options a run sets for itself, so that every laudo rendered during the run is
// one copy, without print dialog, collated: option 184 (rcNumCopiasLaud) := 1, 192
// (rcMostraCaixaLaud) := false, 188 (rcAgrLaud) := true. They are Talvora's settings too, so
// whatever way the run ends, each one it changed gets its old value back.
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvelle::settings { class TRegistro; }

namespace corvelle::exporting {

inline constexpr int OpcaoNumCopiasLaudo = 184;
inline constexpr int OpcaoMostraCaixaLaudo = 192;
inline constexpr int OpcaoAgruparLaudo = 188;

class OpcoesLaudo {
public:
    explicit OpcoesLaudo(settings::TRegistro &registro) : m_registro(registro) {}
    ~OpcoesLaudo() = default;
    OpcoesLaudo(const OpcoesLaudo &) = delete;
    OpcoesLaudo &operator=(const OpcoesLaudo &) = delete;

    // Reads and keeps the three values, then writes the run's ones. Throws what the settings
    // store throws; the options written before the failure are the ones restore() puts back.
    void guardarEForcar();

    // Writes the kept value of every option this run changed, each on its own, and forgets
    // them. Returns the texts of the writes that failed (none normally).
    QStringList restaurar();

private:
    struct Kept {
        int numero;
        db::Value valor;
        bool changed = false;
    };
    settings::TRegistro &m_registro;
    std::vector<Kept> m_kept;
};

} // namespace corvelle::exporting
