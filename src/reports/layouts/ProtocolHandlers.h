#pragma once
// The handlers the protocol receipt (ProtRep) binds by name, besides the laudo's header and
// footer handlers it shares: its logo, and its script's rule for the site terms and password.
#include <QString>
#include <functional>

namespace corvelle::reports::engine { class EventContext; class HandlerRegistry; }

namespace corvelle::reports {

class ReportDataSources;

struct ProtocolHandlerServices {
    ReportDataSources &data;
    // The images folder (PastaConfigurada("I")), read afresh for every logo.
    std::function<QString()> imagesFolder;
    // Tells the operator that Logo.bmp could not be loaded; the caller decides how often.
    std::function<void()> logoFailed;
};

class ProtocolHandlers {
public:
    explicit ProtocolHandlers(ProtocolHandlerServices services);

    void registerAll(engine::HandlerRegistry &registry);

    // The receipt always carries the logo, whatever the laudo's logo option says.
    void ProtLogoPrint(engine::EventContext &ctx);
    // The authorization to publish the laudo on the site (item 8 of both copies), the password
    // caption and the password print only for a patient who asked for the site.
    void ProtRepScriptDetailBeforePrint(engine::EventContext &ctx);

private:
    ProtocolHandlerServices m_s;
};

} // namespace corvelle::reports
