/*
 * Handlers the protocol receipt binds by name, added to the registry by registerAll. The logo
 * handler reloads the picture from the configured images folder at each print. The script handler
 * shows or hides the site items according to the exam's site flag.
 */
#include "reports/layouts/ProtocolHandlers.h"

#include "reports/engine/Component.h"
#include "reports/engine/Handlers.h"
#include "reports/layouts/LayoutEvents.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;
using engine::EventContext;

ProtocolHandlers::ProtocolHandlers(ProtocolHandlerServices services) : m_s(std::move(services)) {}

void ProtocolHandlers::registerAll(engine::HandlerRegistry &registry)
{
    registry.add(u"ProtLogoPrint"_s, this, &ProtocolHandlers::ProtLogoPrint);
    registry.add(u"ProtRepScriptDetailBeforePrint"_s, this, &ProtocolHandlers::ProtRepScriptDetailBeforePrint);
}

void ProtocolHandlers::ProtLogoPrint(EventContext &ctx)
{
    auto *logo = ctx.find<engine::ImageComponent>(u"ProtLogo"_s);
    // A layout without ProtLogo is skipped with no message.
    if (!logo)
        return;
    // A failed load keeps the picture the component had, and the receipt goes on.
    if (!logo->loadPicture(m_s.imagesFolder() + u"Logo.bmp"_s) && m_s.logoFailed)
        m_s.logoFailed();
}

void ProtocolHandlers::ProtRepScriptDetailBeforePrint(EventContext &ctx)
{
    // Read once, so that all four items agree for the record.
    const bool site = patientWantsSite(m_s.data);
    for (const QString &name : {u"Memo3"_s, u"Memo5"_s, u"Label21"_s, u"lbcodigo"_s})
        ctx.setVisible(name, site);
}

} // namespace corvelle::reports
