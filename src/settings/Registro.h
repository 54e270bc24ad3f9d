#pragma once
// The settings store shared with Talvora: numbered options that live either in the current
// user's registry (types B, I, S) or in the laboratory's OPCOES table (types G, H). Nothing is
// cached; reading an option that was never stored stores its default first.
#include "settings/OptionTable.h"
#include "db/Value.h"
#include "platform/RegistryFile.h"

#include <QString>

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::platform { class MessageService; class Clock; }

namespace corvelle::settings {

class TRegistro {
public:
    // registryPath: the REGEDIT4 file standing for HKEY_CURRENT_USER
    // (platform::defaultRegistryPath() in the program). The clock gives type H its default.
    TRegistro(db::TdmCorvelle &dm, platform::MessageService &messages, QString registryPath);
    TRegistro(db::TdmCorvelle &dm, platform::MessageService &messages, QString registryPath,
              const platform::Clock &clock);
    ~TRegistro();
    TRegistro(const TRegistro &) = delete;
    TRegistro &operator=(const TRegistro &) = delete;

    // Value by type: B bool, I integer (qint64 holding a 32-bit value), S text; G/H the stored
    // VALOR (text, or null when the column is NULL) or the default; empty text after a
    // database read error (already shown). Registry errors throw platform::RegistryError;
    // a failed insert of a missing database option throws db::Error.
    db::Value LerOpcao(int number);
    // B takes value.toBool(), I value.toInt(), the others value.toString(). Returns true.
    // Throws platform::RegistryError or db::Error (the ExecutaSQL text).
    bool GravarOpcao(int number, const db::Value &value);

    // The OPCOES side, used by the two above for G and H.
    db::Value LerOpcaoBanco(int number, const db::Value &defaultValue);
    void GravarOpcaoBanco(int number, const db::Value &value);

    platform::RegistryFile &registry() { return m_registry; }

private:
    db::TdmCorvelle &m_dm;
    platform::MessageService &m_messages;
    const platform::Clock &m_clock;
    platform::RegistryFile m_registry;
};

// The main window's start-up step after its lookup lists are open: the text of option 180
// (the standard laudo model), which the window puts into "Usar modelo:"
// (lcModeloForcadoEmail). Throws as LerOpcao does; an empty text forces no model.
QString defaultLaudoModelText(TRegistro &registry);

} // namespace corvelle::settings
