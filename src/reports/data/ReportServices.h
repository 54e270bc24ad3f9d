#pragma once
// What the report data side needs from the rest of the program: the data module (its
// connection, trFBTalvora and the multi-use trio), the settings store, the message boxes and
// the clock that says what "today" is.
namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::settings { class TRegistro; }
namespace corvelle::platform { class MessageService; class Clock; }

namespace corvelle::reports {

struct ReportServices {
    db::TdmCorvelle &dm;
    settings::TRegistro &registro;
    platform::MessageService &messages;
    const platform::Clock &clock;
};

} // namespace corvelle::reports
