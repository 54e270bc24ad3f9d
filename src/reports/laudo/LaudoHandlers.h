#pragma once
// The handlers that laudo layouts bind by name: the built-in layout and every stored template
// derived from it. Each acts on the components it names in whatever layout called it, looking
// them up at every call (a template load replaces them all), and skips one that is missing.
#include <QString>
#include <functional>

namespace corvelle::settings { class TRegistro; }
namespace corvelle::reports::engine { class EventContext; class HandlerRegistry; class Report; }

namespace corvelle::reports {

class ReportDataSources;

struct LaudoHandlerServices {
    ReportDataSources &data;
    settings::TRegistro &registro;
    // The images folder (PastaConfigurada("I")), read afresh for every logo.
    std::function<QString()> imagesFolder;
    // Tells the operator that Logo.bmp could not be loaded; the caller decides how often.
    std::function<void()> logoFailed;
    // The plain text of a description memo, as the form's hidden rich-text editor gives it.
    std::function<QString(const QString &)> plainText;
    // The report the preview shows, which takes LaudoRep's copies when its print dialog closes.
    std::function<engine::Report *()> viewerReport;
};

class LaudoHandlers {
public:
    explicit LaudoHandlers(LaudoHandlerServices services);

    // Every handler below under its own name, plus the built-in layout's script handlers.
    void registerAll(engine::HandlerRegistry &registry);

    void LaudoHeaderBeforeGenerate(engine::EventContext &ctx);
    void laMdaguaPrint(engine::EventContext &ctx);
    void LaudoDiagClinDetailBeforePrint(engine::EventContext &ctx);
    void LaudoMacroTitleBeforePrint(engine::EventContext &ctx);
    void LaudoMicroTitleBeforePrint(engine::EventContext &ctx);
    void LaudoConcTitleBeforePrint(engine::EventContext &ctx);
    void LaudoMacroDetailBeforePrint(engine::EventContext &ctx);
    void LaudoMicroDetailBeforePrint(engine::EventContext &ctx);
    void LaudoConcDetailBeforePrint(engine::EventContext &ctx);
    void LaudoMacroDetailBeforeGenerate(engine::EventContext &ctx);
    void LaudoMicroDetailBeforeGenerate(engine::EventContext &ctx);
    void LaudoConcDetailBeforeGenerate(engine::EventContext &ctx);
    void LaudoRepBeforePrint(engine::EventContext &ctx);
    void LaudoRepPrintDialogClose(engine::EventContext &ctx);

    // The built-in layout's own script: signers attach the signature sub-report, and each
    // immunohistochemistry row gets its stripe and the colour of its result.
    void LaudoScriptBeforePrint(engine::EventContext &ctx);
    void LaudoScriptAnticorposBeforePrint(engine::EventContext &ctx);

private:
    struct Section;
    static const Section &macro();
    static const Section &micro();
    static const Section &conc();
    bool pieceHasContent(const Section &section) const;
    void sectionTitle(engine::EventContext &ctx, const Section &section);
    void pieceRow(engine::EventContext &ctx, const Section &section);
    void pieceLabel(engine::EventContext &ctx, const Section &section);

    LaudoHandlerServices m_s;
};

} // namespace corvelle::reports
