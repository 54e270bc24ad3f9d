#pragma once
// The handlers the slide batch reports bind by name. LoteRep: the batch header restarts the
// exam counter, each row shows its promised date and piece only when they change and counts
// its exam and capsules. LoteResuRep: the statistics add up exams, capsules, slides and pieces
// per pathologist, per day and overall. Both colour the batch state.
#include "reports/layouts/BatchReportState.h"

namespace corvelle::reports::engine { class EventContext; class HandlerRegistry; }

namespace corvelle::reports {

class BatchHandlers {
public:
    // The state belongs to the report form, which outlives every print.
    explicit BatchHandlers(BatchReportState &state);

    void registerAll(engine::HandlerRegistry &registry);

    // Every print starts with nothing counted.
    void LoteRepScriptBeforePrint(engine::EventContext &ctx);
    void LoteRepGroupHeaderBand2BeforePrint(engine::EventContext &ctx);
    void ppDetailBand1BeforeGenerate(engine::EventContext &ctx);
    // The state the sending component prints: red for an open batch ("A"), blue for a closed
    // one ("F"), black otherwise.
    void LoteRepScriptEstadoPrint(engine::EventContext &ctx);

    // The summary's statistics: each header restarts its level, each row adds to all three.
    void LoteResuStatsTitleBeforePrint(engine::EventContext &ctx);
    void LoteResuStatsDayHeaderBeforePrint(engine::EventContext &ctx);
    void LoteResuStatsPathologistHeaderBeforePrint(engine::EventContext &ctx);
    void LoteResuStatsDetailBeforeGenerate(engine::EventContext &ctx);

    struct Tally {
        qint64 batches = 0, exams = 0, capsules = 0, slides = 0, pieces = 0;
    };

private:
    void showTally(engine::EventContext &ctx, const QString &prefix, const Tally &tally);

    BatchReportState &m_state;
    Tally m_pathologist, m_day, m_overall;
};

} // namespace corvelle::reports
