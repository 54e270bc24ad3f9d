#pragma once
// The handlers the macroscopy drafts (RascRep, RascRep2, RascMicroRep) and the label sheet
// (EtqRep) bind by name. Like the laudo's, each looks its components up at every call and
// skips one the calling layout lacks. Where the second draft names a label with a "2" (its
// piece label, representativeness and "Vários"), the handler fills that one when the first
// name is missing, so that draft shows its own values instead of its design captions.
#include "reports/layouts/CapsuleLabelFile.h"

#include <QString>
#include <functional>

namespace corvelle::reports::engine { class EventContext; class HandlerRegistry; }

namespace corvelle::reports {

struct DraftHandlerServices {
    CapsuleLabelServices labels;
    // The plain text of a description memo, as the form's hidden rich-text editor gives it.
    std::function<QString(const QString &)> plainText;
};

class DraftHandlers {
public:
    explicit DraftHandlers(DraftHandlerServices services);

    void registerAll(engine::HandlerRegistry &registry);

    void RascDetailBeforeGenerate(engine::EventContext &ctx);
    void RascDetailBeforePrint(engine::EventContext &ctx);
    void RascMacroTitleBeforePrint(engine::EventContext &ctx);
    void RascMacroFragTitleBeforeGenerate(engine::EventContext &ctx);
    void RascMacroFragTitleBeforePrint(engine::EventContext &ctx);
    void RascMacroFragDetailBeforePrint(engine::EventContext &ctx);
    void RascRep2BeforePrint(engine::EventContext &ctx);
    void RascRep2AfterPrint(engine::EventContext &ctx);
    void ppTitleBand13BeforeGenerate(engine::EventContext &ctx);
    void EtqRepDetailBeforeGenerate(engine::EventContext &ctx);

    CapsuleLabelFile &labelFile() { return m_labelFile; }

private:
    QString macroscopyPlainText() const;

    DraftHandlerServices m_s;
    CapsuleLabelFile m_labelFile;
};

} // namespace corvelle::reports
