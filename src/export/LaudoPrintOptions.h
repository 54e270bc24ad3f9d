#pragma once
// The laudo print options a run sets for itself, so that every laudo rendered during the run is
// one copy, without print dialog, collated: option 184 (rcNumCopiasLaud) := 1, 192
// (rcMostraCaixaLaud) := false, 188 (rcAgrLaud) := true. They are Talvora's settings too, so
// they must get their old values back whatever happens to the run.
//
// The old values are kept in the registry file itself, under a key of ours
// ("\SOFTWARE\Brovane\Talvora\Corvelle\OpcoesLaudo"), written before anything is forced, with
// the process numbers of the runs that forced them. A run that starts while another one on
// this machine still holds them forced keeps the first run's old values instead of taking the
// forced ones for old; the last run to end puts them back; a run that finds them kept by runs
// that are all gone (a crash, a kill, a power cut) puts them back before anything else.
#include <QString>
#include <QStringList>

namespace corvelle::settings { class TRegistro; }

namespace corvelle::exporting {

inline constexpr int OpcaoNumCopiasLaudo = 184;
inline constexpr int OpcaoMostraCaixaLaudo = 192;
inline constexpr int OpcaoAgruparLaudo = 188;

inline constexpr char16_t KeptLaudoOptionsKey[] = uR"(\SOFTWARE\Brovane\Talvora\Corvelle\OpcoesLaudo)";

class LaudoPrintOptions {
public:
    explicit LaudoPrintOptions(settings::TRegistro &registro) : m_registro(registro) {}
    LaudoPrintOptions(const LaudoPrintOptions &) = delete;
    LaudoPrintOptions &operator=(const LaudoPrintOptions &) = delete;

    // Puts back values a run that is gone left forced. Returns the texts of what failed.
    static QStringList restoreLeftovers(settings::TRegistro &registro);

    // Keeps the old values (unless a live run already keeps them) and this run's number, then
    // writes the run's values. Throws what the settings store throws; restore() then still
    // puts back what was kept.
    void saveAndForce();

    // Leaves the runs that keep the values; the last one out writes every kept value back,
    // each on its own. Returns the texts of the writes that failed (none normally); the kept
    // values then stay, for the next run to put back.
    QStringList restore();

private:
    settings::TRegistro &m_registro;
    bool m_joined = false;
};

} // namespace corvelle::exporting
