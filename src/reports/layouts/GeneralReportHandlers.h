#pragma once
// The handlers the general exam report (DadosRep) binds by name: the requester in its header,
// its script's rules (the web password only for a patient who asked for the site, the
// representativeness and recut of each fragment) and the total of the billed procedures.
#include <QString>

namespace corvelle::reports::engine { class EventContext; class HandlerRegistry; }

namespace corvelle::reports {

class ReportDataSources;

class GeneralReportHandlers {
public:
    explicit GeneralReportHandlers(ReportDataSources &data);

    void registerAll(engine::HandlerRegistry &registry);

    // The requester (ppLabel193) is the program's one user.
    void ppHeaderBand7BeforeGenerate(engine::EventContext &ctx);
    // lbTextoSenha and lbsenhainternet print only for a patient who asked for the site.
    void DadosRepScriptSenhaBeforePrint(engine::EventContext &ctx);
    // Label189: what of the piece went into capsules; Label187: the fragment's recut, "Sim" or "Não".
    void DadosRepScriptFragDetailBeforePrint(engine::EventContext &ctx);
    // The procedures' total (laProcTotal): restarted by the list's title, added up by its rows.
    void DadosRepProcTitleBeforePrint(engine::EventContext &ctx);
    void DadosRepProcDetailBeforeGenerate(engine::EventContext &ctx);

private:
    ReportDataSources &m_data;
    double m_procedureTotal = 0;
};

} // namespace corvelle::reports
