#include "reports/layouts/DraftHandlers.h"

#include "db/Dataset.h"
#include "reports/data/PieceLabels.h"
#include "reports/data/ReportDataSources.h"
#include "reports/engine/Component.h"
#include "reports/engine/Handlers.h"
#include "reports/engine/Pipeline.h"
#include "reports/engine/ValueFormat.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;
using engine::EventContext;

namespace {
// Room a fragments title keeps below itself, so that it never stands alone at a page's foot.
constexpr double kTitleKeepMm = 5;

// The first of the names the calling layout has.
engine::TextComponent *label(EventContext &ctx, std::initializer_list<QString> names)
{
    for (const QString &name : names)
        if (auto *l = ctx.find<engine::TextComponent>(name))
            return l;
    return nullptr;
}

// The text a data-bound component shows for the current record.
QString shownText(EventContext &ctx, const engine::TextComponent &c)
{
    engine::Pipeline *p = ctx.pipeline(c.binding().pipeline);
    if (!p)
        return {};
    const QString format = c.displayFormat().isEmpty() ? p->field(c.binding().field).displayFormat : c.displayFormat();
    return engine::formatValue(p->value(c.binding().field), format);
}
} // namespace

DraftHandlers::DraftHandlers(DraftHandlerServices services)
    : m_s(std::move(services)), m_labelFile(m_s.labels)
{
}

void DraftHandlers::registerAll(engine::HandlerRegistry &registry)
{
    registry.add(u"RascDetailBeforeGenerate"_s, this, &DraftHandlers::RascDetailBeforeGenerate);
    registry.add(u"RascDetailBeforePrint"_s, this, &DraftHandlers::RascDetailBeforePrint);
    registry.add(u"RascMacroTitleBeforePrint"_s, this, &DraftHandlers::RascMacroTitleBeforePrint);
    registry.add(u"RascMacroFragTitleBeforeGenerate"_s, this, &DraftHandlers::RascMacroFragTitleBeforeGenerate);
    registry.add(u"RascMacroFragTitleBeforePrint"_s, this, &DraftHandlers::RascMacroFragTitleBeforePrint);
    registry.add(u"RascMacroFragDetailBeforePrint"_s, this, &DraftHandlers::RascMacroFragDetailBeforePrint);
    registry.add(u"RascRep2BeforePrint"_s, this, &DraftHandlers::RascRep2BeforePrint);
    registry.add(u"RascRep2AfterPrint"_s, this, &DraftHandlers::RascRep2AfterPrint);
    registry.add(u"ppTitleBand13BeforeGenerate"_s, this, &DraftHandlers::ppTitleBand13BeforeGenerate);
    registry.add(u"EtqRepDetailBeforeGenerate"_s, this, &DraftHandlers::EtqRepDetailBeforeGenerate);
}

QString DraftHandlers::macroscopyPlainText() const
{
    return m_s.plainText(m_s.labels.data.dataset(u"quMacroscopias").text(u"DESCRICAO"));
}

void DraftHandlers::RascDetailBeforeGenerate(EventContext &ctx)
{
    // The laudo's piece label rule: no label for an exam of one piece.
    engine::TextComponent *pieceLabel = label(ctx, {u"RascPecaNum"_s, u"RascPecaNum2"_s});
    if (!pieceLabel)
        return;
    if (const std::optional<QString> caption = pieceLabelCaption(m_s.labels.data, m_s.labels.registro, u"quMacroscopias"))
        pieceLabel->setCaption(*caption);
}

void DraftHandlers::RascDetailBeforePrint(EventContext &ctx)
{
    const bool hasText = !macroscopyPlainText().trimmed().isEmpty();
    ctx.setVisible(u"RascMacroCab"_s, hasText);
    ctx.setVisible(u"RascDetail"_s, hasText);
}

// The second draft binds this to its heading: the rows' handler hides the heading for an
// empty piece after the heading printed, and without this the next pass (or the next exam's
// draft) would print no heading when the last piece was empty.
void DraftHandlers::RascMacroTitleBeforePrint(EventContext &ctx)
{
    db::Dataset &pieces = m_s.labels.data.dataset(u"quMacroscopias");
    if (!pieces.isOpen())
        pieces.open();
    bool found = false;
    for (pieces.first(); !pieces.eof() && !found; pieces.next())
        found = !macroscopyPlainText().isEmpty();
    pieces.first();
    if (found)
        ctx.setVisible(u"RascMacroCab"_s, true);
}

void DraftHandlers::RascMacroFragTitleBeforeGenerate(EventContext &ctx)
{
    if (engine::TextComponent *l = label(ctx, {u"Representacao"_s, u"Representacao2"_s}))
        l->setCaption(fraseRepresentacao(m_s.labels.data.dataset(u"quMacroscopias").text(u"REPRESENTACAO")));
}

void DraftHandlers::RascMacroFragTitleBeforePrint(EventContext &ctx)
{
    // A layout without that band keeps the title that called.
    const engine::Band *title = ctx.band(u"RascMacroFragTitle"_s);
    if (!title)
        title = dynamic_cast<const engine::Band *>(ctx.sender());
    if (title && ctx.spaceLeftMm() < title->heightMm() + kTitleKeepMm)
        ctx.giveUpPage();
}

void DraftHandlers::RascMacroFragDetailBeforePrint(EventContext &ctx)
{
    engine::TextComponent *several = label(ctx, {u"laFrag"_s, u"laFrag2"_s});
    if (!several)
        return;
    const auto *quantity = ctx.find<engine::TextComponent>(u"RascRepFragQtd"_s);
    const QString text = quantity ? shownText(ctx, *quantity) : QString();
    several->setCaption(text.isEmpty() ? u"Vários"_s : QString());
}

void DraftHandlers::RascRep2BeforePrint(EventContext &)
{
    m_labelFile.write(m_s.labels.data.dataset(u"quExames").text(u"NUMEXAME"));
}

void DraftHandlers::RascRep2AfterPrint(EventContext &)
{
    m_labelFile.remove();
}

void DraftHandlers::ppTitleBand13BeforeGenerate(EventContext &)
{
    engine::TextFilePipeline &labels = m_s.labels.data.pptpCapsEtq();
    labels.close();
    labels.open();
}

void DraftHandlers::EtqRepDetailBeforeGenerate(EventContext &ctx)
{
    static const QStringList exams{u"Exam01"_s, u"Exam02"_s, u"Exam03"_s, u"Exam04"_s, u"Exam05"_s};
    static const QStringList regions{u"Reg01"_s, u"Reg02"_s, u"Reg03"_s, u"Reg04"_s, u"Reg05"_s};
    for (int i = 0; i < exams.size(); ++i) {
        ctx.setCaption(exams[i], QString());
        ctx.setCaption(regions[i], QString());
    }
    engine::TextFilePipeline &labels = m_s.labels.data.pptpCapsEtq();
    auto fill = [&](int i) {
        ctx.setCaption(exams[i], labels.value(u"NumExame"_s).toString());
        ctx.setCaption(regions[i], labels.value(u"RegFragm"_s).toString());
    };
    fill(0);
    // Five labels a row: the row takes the four lines after its own.
    for (int i = 1; i < exams.size(); ++i) {
        labels.next();
        if (labels.eof())
            break;
        fill(i);
    }
}

} // namespace corvelle::reports
