/*
 * Implements the named event handlers that laudo layouts call. Each handler finds the components
 * it needs by name in the calling context and returns early when one is absent. The macro, micro
 * and conclusion sections share one set of helpers, each driven by a Section of dataset and
 * component names. Datasets, registro options and callbacks all come through the
 * LaudoHandlerServices given at construction. registerAll passes this object with each member
 * function to the registry, so the object must stay alive as long as layouts can fire those
 * events.
 */
#include "reports/laudo/LaudoHandlers.h"

#include "db/Dataset.h"
#include "reports/data/PieceLabels.h"
#include "reports/data/ReportDataSources.h"
#include "reports/engine/Component.h"
#include "reports/engine/Handlers.h"
#include "settings/Registro.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;
using engine::EventContext;

namespace {
// Read as a bool in LaudoHeaderBeforeGenerate to decide whether LaudoLogo is shown.
constexpr int rcImprimeLogo = 222;
// Read as an int in LaudoRepBeforePrint for the number of copies, with a floor of one.
constexpr int rcNumCopiasLaud = 184;
} // namespace

// A section of the laudo: its pieces, the pictures of the current piece, and the names its
// handlers act on.
struct LaudoHandlers::Section {
    QString pieces;   // quMacroscopias…
    QString pictures; // quImagensMacro…, following the current piece
    QString title;    // LaudoMacroTitle…
    QString detail;   // LaudoMacroDetail…
    QString label;    // LaudolbMacroNum…
};

const LaudoHandlers::Section &LaudoHandlers::macro()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const Section s{u"quMacroscopias"_s, u"quImagensMacro"_s, u"LaudoMacroTitle"_s, u"LaudoMacroDetail"_s,
                           u"LaudolbMacroNum"_s};
    return s;
}

const LaudoHandlers::Section &LaudoHandlers::micro()
{
    static const Section s{u"quMicroscopias"_s, u"quImagensMicro"_s, u"LaudoMicroTitle"_s, u"LaudoMicroDetail"_s,
                           u"LaudolbMicroNum"_s};
    return s;
}

const LaudoHandlers::Section &LaudoHandlers::conc()
{
    static const Section s{u"quConclusoes"_s, u"quImagensConc"_s, u"LaudoConcTitle"_s, u"LaudoConcDetail"_s,
                           u"LaudolbConcNum"_s};
    return s;
}

LaudoHandlers::LaudoHandlers(LaudoHandlerServices services) : m_s(std::move(services)) {}

// Each registry name is the handler name a layout stores, so renaming an entry here breaks every
// layout or template that binds the old name.
void LaudoHandlers::registerAll(engine::HandlerRegistry &registry)
{
    registry.add(u"LaudoHeaderBeforeGenerate"_s, this, &LaudoHandlers::LaudoHeaderBeforeGenerate);
    registry.add(u"laMdaguaPrint"_s, this, &LaudoHandlers::laMdaguaPrint);
    registry.add(u"LaudoDiagClinDetailBeforePrint"_s, this, &LaudoHandlers::LaudoDiagClinDetailBeforePrint);
    registry.add(u"LaudoMacroTitleBeforePrint"_s, this, &LaudoHandlers::LaudoMacroTitleBeforePrint);
    registry.add(u"LaudoMicroTitleBeforePrint"_s, this, &LaudoHandlers::LaudoMicroTitleBeforePrint);
    registry.add(u"LaudoConcTitleBeforePrint"_s, this, &LaudoHandlers::LaudoConcTitleBeforePrint);
    registry.add(u"LaudoMacroDetailBeforePrint"_s, this, &LaudoHandlers::LaudoMacroDetailBeforePrint);
    registry.add(u"LaudoMicroDetailBeforePrint"_s, this, &LaudoHandlers::LaudoMicroDetailBeforePrint);
    registry.add(u"LaudoConcDetailBeforePrint"_s, this, &LaudoHandlers::LaudoConcDetailBeforePrint);
    registry.add(u"LaudoMacroDetailBeforeGenerate"_s, this, &LaudoHandlers::LaudoMacroDetailBeforeGenerate);
    registry.add(u"LaudoMicroDetailBeforeGenerate"_s, this, &LaudoHandlers::LaudoMicroDetailBeforeGenerate);
    registry.add(u"LaudoConcDetailBeforeGenerate"_s, this, &LaudoHandlers::LaudoConcDetailBeforeGenerate);
    registry.add(u"LaudoRepBeforePrint"_s, this, &LaudoHandlers::LaudoRepBeforePrint);
    registry.add(u"LaudoRepPrintDialogClose"_s, this, &LaudoHandlers::LaudoRepPrintDialogClose);
    registry.add(u"LaudoScriptBeforePrint"_s, this, &LaudoHandlers::LaudoScriptBeforePrint);
    registry.add(u"LaudoScriptAnticorposBeforePrint"_s, this, &LaudoHandlers::LaudoScriptAnticorposBeforePrint);
    // Bound by layouts (some only by stored templates) and doing nothing: a template that
    // names them must still find them.
    for (const QString &name : {u"LaudoFooterBeforePrint"_s, u"LaudoMacroImgDetailBeforeGenerate"_s,
                                u"LaudoMicroImgDetailBeforeGenerate"_s, u"LaudoConcImgDetailBeforeGenerate"_s,
                                u"LaudoRespDetailBeforePrint"_s})
        registry.add(name, [](EventContext &) {});
}

// The logo is hidden whenever the option is off. Otherwise it is shown and Logo.bmp is loaded from
// imagesFolder(), which is asked again on every call. logoFailed is called only when it is set and
// the load fails.
void LaudoHandlers::LaudoHeaderBeforeGenerate(EventContext &ctx)
{
    auto *logo = ctx.find<engine::ImageComponent>(u"LaudoLogo"_s);
    if (!logo)
        return;
    if (!m_s.registro.LerOpcao(rcImprimeLogo).toBool()) {
        logo->setVisible(false);
        return;
    }
    logo->setVisible(true);
    // A failed load keeps the picture the component had, and the laudo goes on.
    if (!logo->loadPicture(m_s.imagesFolder() + u"Logo.bmp"_s) && m_s.logoFailed)
        m_s.logoFailed();
}

// laMdagua shows only while the current quExames row has a DATALIBERACAO that is empty or
// whitespace.
void LaudoHandlers::laMdaguaPrint(EventContext &ctx)
{
    db::Dataset &exams = m_s.data.dataset(u"quExames");
    ctx.setVisible(u"laMdagua"_s, exams.text(u"DATALIBERACAO").trimmed().isEmpty());
}

// The label is hidden first and shown only from page 2 on. Example: on page 1 it stays hidden, and
// on page 3 it shows.
void LaudoHandlers::LaudoDiagClinDetailBeforePrint(EventContext &ctx)
{
    // A page past the first means the laudo has more than one page, whether or not the
    // count is known yet.
    ctx.setVisible(u"lbContinuacao"_s, false);
    if (ctx.pageNumber() > 1)
        ctx.setVisible(u"lbContinuacao"_s, true);
}

// A piece has content when it has at least one picture, or when its DESCRICAO memo is non-empty
// after conversion to plain text and trimming. A memo holding only formatting or spaces therefore
// counts as empty.
bool LaudoHandlers::pieceHasContent(const Section &section) const
{
    // The pictures follow the current piece; they may not have been opened by the layout yet.
    db::Dataset &pictures = m_s.data.dataset(section.pictures);
    if (!pictures.isOpen())
        pictures.open();
    if (pictures.recordCount() > 0)
        return true;
    // Only reached when the piece has no pictures, so the description decides.
    return !m_s.plainText(m_s.data.dataset(section.pieces).text(u"DESCRICAO")).trimmed().isEmpty();
}

// Walks the pieces until one has content, and the title shows only if such a piece exists. Because
// the pictures follow the current piece, moving the cursor is what makes pieceHasContent check
// each piece in turn. Example: with three pieces where only the second has a picture, the scan
// stops after the second and the title shows.
void LaudoHandlers::sectionTitle(EventContext &ctx, const Section &section)
{
    db::Dataset &pieces = m_s.data.dataset(section.pieces);
    if (!pieces.isOpen())
        pieces.open();
    bool found = false;
    for (pieces.first(); !pieces.eof() && !found; pieces.next())
        found = pieceHasContent(section);
    // Rewinds so that later use of this dataset starts at the first piece, not where the scan
    // stopped.
    pieces.first();
    ctx.setVisible(section.title, found);
}

void LaudoHandlers::pieceRow(EventContext &ctx, const Section &section)
{
    // Each detail row hides itself when its own piece has neither pictures nor a description.
    ctx.setVisible(section.detail, pieceHasContent(section));
}

void LaudoHandlers::pieceLabel(EventContext &ctx, const Section &section)
{
    auto *label = ctx.find<engine::TextComponent>(section.label);
    if (!label)
        return;
    // The caption changes only when pieceLabelCaption returns a value; otherwise the label keeps
    // the caption the layout gave it.
    if (const std::optional<QString> caption = pieceLabelCaption(m_s.data, m_s.registro, section.pieces))
        label->setCaption(*caption);
}

void LaudoHandlers::LaudoMacroTitleBeforePrint(EventContext &ctx) { sectionTitle(ctx, macro()); }
void LaudoHandlers::LaudoMicroTitleBeforePrint(EventContext &ctx) { sectionTitle(ctx, micro()); }
void LaudoHandlers::LaudoConcTitleBeforePrint(EventContext &ctx) { sectionTitle(ctx, conc()); }
void LaudoHandlers::LaudoMacroDetailBeforePrint(EventContext &ctx) { pieceRow(ctx, macro()); }
void LaudoHandlers::LaudoMicroDetailBeforePrint(EventContext &ctx) { pieceRow(ctx, micro()); }
void LaudoHandlers::LaudoConcDetailBeforePrint(EventContext &ctx) { pieceRow(ctx, conc()); }
void LaudoHandlers::LaudoMacroDetailBeforeGenerate(EventContext &ctx) { pieceLabel(ctx, macro()); }
void LaudoHandlers::LaudoMicroDetailBeforeGenerate(EventContext &ctx) { pieceLabel(ctx, micro()); }
void LaudoHandlers::LaudoConcDetailBeforeGenerate(EventContext &ctx) { pieceLabel(ctx, conc()); }

void LaudoHandlers::LaudoRepBeforePrint(EventContext &ctx)
{
    // A zero or negative option still prints one copy.
    ctx.report().settings().copies = qMax(1, m_s.registro.LerOpcao(rcNumCopiasLaud).toInt());
}

void LaudoHandlers::LaudoRepPrintDialogClose(EventContext &ctx)
{
    // Copies chosen in LaudoRep's print dialog are carried over to the previewed report. Nothing
    // happens when viewerReport is unset or returns null.
    if (engine::Report *shown = m_s.viewerReport ? m_s.viewerReport() : nullptr)
        shown->settings().copies = ctx.report().settings().copies;
}

// The signature sub-report body is bound to pipeAssinaturasMultiplas only when the first signer
// row has a non-empty NOME. Otherwise the body gets an empty pipeline name. The signer pipeline is
// opened if needed and rewound to its first row before the check.
void LaudoHandlers::LaudoScriptBeforePrint(EventContext &ctx)
{
    engine::Component *signatures = ctx.component(u"SubReport19"_s);
    engine::Pipeline *signers = ctx.pipeline(u"pipeAssinaturasMultiplas"_s);
    if (!signatures || !signatures->body() || !signers)
        return;
    if (!signers->isOpen())
        signers->open();
    signers->first();
    const bool noSigner = signers->eof() || signers->value(u"NOME"_s).toString().isEmpty();
    signatures->body()->setPipeline(noSigner ? QString() : u"pipeAssinaturasMultiplas"_s);
}

// Rows are striped by the parity of SOLI_NR_ORDEM: even orders get white and odd orders a light
// grey (239, 239, 239), so order 3 is grey. The result text is red when it contains Positivo (a
// case-sensitive match) and black otherwise. The stripe and the colour are each skipped on their
// own when their component is missing.
void LaudoHandlers::LaudoScriptAnticorposBeforePrint(EventContext &ctx)
{
    engine::Pipeline *rows = ctx.pipeline(u"PipeAnticorpos"_s);
    if (!rows)
        return;
    if (auto *region = ctx.find<engine::RegionComponent>(u"Region3"_s)) {
        const bool even = rows->value(u"SOLI_NR_ORDEM"_s).toLongLong() % 2 == 0;
        region->setFill(even ? QColor(Qt::white) : QColor(239, 239, 239));
    }
    if (auto *result = ctx.find<engine::TextComponent>(u"DBMemo1"_s)) {
        const bool positive = rows->value(u"RESU_TX_RESULTADO"_s).toString().contains(u"Positivo"_s);
        result->setColor(positive ? QColor(Qt::red) : QColor(Qt::black));
    }
}

} // namespace corvelle::reports
