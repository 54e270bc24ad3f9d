/*
 * Keeps running counts for the slide batch reports as the engine fires band events. LoteRep's
 * handlers write to the shared BatchReportState. The report's before-print clears that state, and
 * startPass clears it again whenever the engine moves to a new layout pass, so a second pass does
 * not add to the first pass's counts. LoteResuRep's statistics keep three Tallies on this object:
 * each header zeroes its own level, and each detail row adds to all three.
 */
#include "reports/layouts/BatchHandlers.h"

#include "reports/engine/Component.h"
#include "reports/engine/Handlers.h"
#include "reports/engine/Pipeline.h"
#include "reports/layouts/LayoutEvents.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;
using engine::EventContext;

BatchHandlers::BatchHandlers(BatchReportState &state) : m_state(state) {}

void BatchHandlers::registerAll(engine::HandlerRegistry &registry)
{
    registry.add(u"LoteRepScriptBeforePrint"_s, this, &BatchHandlers::LoteRepScriptBeforePrint);
    registry.add(u"LoteRepGroupHeaderBand2BeforePrint"_s, this, &BatchHandlers::LoteRepGroupHeaderBand2BeforePrint);
    registry.add(u"ppDetailBand1BeforeGenerate"_s, this, &BatchHandlers::ppDetailBand1BeforeGenerate);
    registry.add(u"LoteRepScriptEstadoPrint"_s, this, &BatchHandlers::LoteRepScriptEstadoPrint);
    registry.add(u"LoteResuStatsTitleBeforePrint"_s, this, &BatchHandlers::LoteResuStatsTitleBeforePrint);
    registry.add(u"LoteResuStatsDayHeaderBeforePrint"_s, this, &BatchHandlers::LoteResuStatsDayHeaderBeforePrint);
    registry.add(u"LoteResuStatsPathologistHeaderBeforePrint"_s, this, &BatchHandlers::LoteResuStatsPathologistHeaderBeforePrint);
    registry.add(u"LoteResuStatsDetailBeforeGenerate"_s, this, &BatchHandlers::LoteResuStatsDetailBeforeGenerate);
}

void BatchHandlers::LoteRepScriptBeforePrint(EventContext &)
{
    // Assigning a fresh state also puts pass back to 0.
    m_state = BatchReportState{};
}

// startPass runs first because it may clear haveBatch. A batch counts as new when none has been
// seen yet or when its name or date differs from the previous header's; only then do the exam
// counter and the capsule sum restart. Example: headers (L1, d), (L1, d), (L2, d) restart the
// counters on the first and third.
void BatchHandlers::LoteRepGroupHeaderBand2BeforePrint(EventContext &ctx)
{
    m_state.startPass(ctx.pass());
    const QVariant name = boundValue(ctx, u"LoteRepDBText10"_s);
    const QVariant date = boundValue(ctx, u"LoteRepDBText11"_s);
    if (!m_state.haveBatch || name != m_state.previousBatchName || date != m_state.previousBatchDate) {
        m_state.examCount = 0;
        m_state.lastCountedExam.clear();
        m_state.capsules = 0;
    }
    // Each batch's first row shows its promised date and piece, even when the batch before
    // ended with the same exam (the source may hold one exam only).
    m_state.havePreviousRow = false;
    m_state.haveBatch = true;
    m_state.previousBatchName = name;
    m_state.previousBatchDate = date;
}

// The promised date shows only when the exam differs from the previous row's, and the piece shows
// when either the exam or the piece differs. Example: rows (E1, P1), (E1, P2), (E2, P2) show the
// promised date on rows 1 and 3, and the piece on all three.
void BatchHandlers::ppDetailBand1BeforeGenerate(EventContext &ctx)
{
    m_state.startPass(ctx.pass());
    const engine::Pipeline *rows = ctx.pipeline(u"PipeLotes"_s);
    if (!rows)
        return;
    const QString exam = rows->value(u"NUMEXAME"_s).toString();
    const QVariant piece = rows->value(u"PECA"_s);
    bool showPromised = true, showPiece = true;
    if (m_state.havePreviousRow) {
        showPromised = exam != m_state.previousExam;
        showPiece = showPromised || piece != m_state.previousPiece;
    }
    ctx.setVisible(u"laLotePrometido"_s, showPromised);
    ctx.setVisible(u"laLotePeca"_s, showPiece);
    m_state.havePreviousRow = true;
    m_state.previousExam = exam;
    m_state.previousPiece = piece;

    // An exam is counted when it differs from the last exam counted, so consecutive rows of one
    // exam count once. Example: E1, E1, E2, E1 leaves the count at 3.
    if (exam != m_state.lastCountedExam) {
        ++m_state.examCount;
        m_state.lastCountedExam = exam;
    }
    // Capsules add up for every row of the current batch and restart only when the batch header
    // sees a new batch or a new pass begins.
    m_state.capsules += rows->value(u"CAPSQTD"_s).toLongLong();
    ctx.setCaption(u"ppLabel4"_s, QString::number(m_state.examCount));
    ctx.setCaption(u"laLoteCapsulas"_s, QString::number(m_state.capsules));
}

void BatchHandlers::LoteRepScriptEstadoPrint(EventContext &ctx)
{
    // The state is read from the value bound to the sending component under its own name, so one
    // handler serves every state text. A sender that is not a TextComponent is ignored.
    auto *text = dynamic_cast<engine::TextComponent *>(ctx.sender());
    if (!text)
        return;
    const QString state = boundValue(ctx, text->name()).toString();
    text->setColor(state == u"A"_s ? QColor(Qt::red) : state == u"F"_s ? QColor(Qt::blue) : QColor(Qt::black));
}

void BatchHandlers::showTally(EventContext &ctx, const QString &prefix, const Tally &t)
{
    // Each caption name is the prefix plus a fixed suffix. Example: laDia gives laDiaLotes,
    // laDiaExames, laDiaCaps, laDiaLaminas and laDiaPecas.
    ctx.setCaption(prefix + u"Lotes"_s, QString::number(t.batches));
    ctx.setCaption(prefix + u"Exames"_s, QString::number(t.exams));
    ctx.setCaption(prefix + u"Caps"_s, QString::number(t.capsules));
    ctx.setCaption(prefix + u"Laminas"_s, QString::number(t.slides));
    ctx.setCaption(prefix + u"Pecas"_s, QString::number(t.pieces));
}

void BatchHandlers::LoteResuStatsTitleBeforePrint(EventContext &ctx)
{
    // Each header zeroes its level and shows the zeros, so its labels never show the previous
    // group's totals.
    m_overall = {};
    showTally(ctx, u"laGeral"_s, m_overall);
}

void BatchHandlers::LoteResuStatsDayHeaderBeforePrint(EventContext &ctx)
{
    m_day = {};
    showTally(ctx, u"laDia"_s, m_day);
}

void BatchHandlers::LoteResuStatsPathologistHeaderBeforePrint(EventContext &ctx)
{
    m_pathologist = {};
    showTally(ctx, u"laPatol"_s, m_pathologist);
}

// Each row counts as one batch and adds its exams, capsules, slides and pieces to the pathologist,
// day and overall tallies. All three caption sets are then rewritten, so every level shows its
// running total up to this row. Example: two rows with 2 and 3 exams under one pathologist leave
// laPatolExames at 5.
void BatchHandlers::LoteResuStatsDetailBeforeGenerate(EventContext &ctx)
{
    const engine::Pipeline *batches = ctx.pipeline(u"pipeLotesResu"_s);
    if (!batches)
        return;
    const Tally row{1, batches->value(u"QTDEXAMES"_s).toLongLong(), batches->value(u"nfQtdCaps"_s).toLongLong(),
                    batches->value(u"nfQtdLamina"_s).toLongLong(), batches->value(u"QTDPECAS"_s).toLongLong()};
    for (Tally *t : {&m_pathologist, &m_day, &m_overall}) {
        t->batches += row.batches;
        t->exams += row.exams;
        t->capsules += row.capsules;
        t->slides += row.slides;
        t->pieces += row.pieces;
    }
    showTally(ctx, u"laPatol"_s, m_pathologist);
    showTally(ctx, u"laDia"_s, m_day);
    showTally(ctx, u"laGeral"_s, m_overall);
}

} // namespace corvelle::reports
