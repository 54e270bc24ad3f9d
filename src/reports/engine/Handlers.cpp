/*
 * Dispatches report events to host functions by name. raiseEvent collects names from the sender's
 * own binding and from the report's script, then calls each registered function with a fresh
 * EventContext. The context's name-based helpers act on the report and do nothing for unknown
 * names.
 */
#include "reports/engine/Handlers.h"

#include "reports/engine/Component.h"
#include "reports/engine/PipelineRegistry.h"

namespace corvelle::reports::engine {

EventContext::EventContext(Report &report, const PipelineRegistry *pipelines, ReportObject *sender, QString event,
                           LayoutProbe *probe)
    : m_report(report), m_pipelines(pipelines), m_sender(sender), m_event(std::move(event)), m_probe(probe)
{
}

Pipeline *EventContext::pipeline(const QString &name) const
{
    // Without a pipeline registry, no name resolves to a pipeline.
    return m_pipelines ? m_pipelines->find(name) : nullptr;
}

void EventContext::setVisible(const QString &name, bool visible) const
{
    if (ReportObject *o = m_report.object(name))
        o->setVisible(visible);
}

void EventContext::setCaption(const QString &name, const QString &caption) const
{
    // Only text components take a caption; other kinds with that name are ignored.
    if (auto *t = find<TextComponent>(name))
        t->setCaption(caption);
}

const Handler *HandlerRegistry::find(const QString &name) const
{
    auto it = m_handlers.constFind(name);
    return it == m_handlers.constEnd() ? nullptr : &it.value();
}

void raiseEvent(Report &report, ReportObject &sender, const QString &event, const HandlerRegistry *handlers,
                const PipelineRegistry *pipelines, LayoutProbe *probe, QStringList *missing)
{
    QStringList names;
    const QString own = sender.handlerFor(event);
    if (!own.isEmpty())
        names << own;
    // An untargeted script line, or one naming the report, fires only when the report itself
    // raises the event; a targeted line fires for a non-report sender that answers to that name.
    for (const ScriptBinding &s : report.script()) {
        if (s.event != event || s.handler.isEmpty())
            continue;
        const bool forReport = s.target.isEmpty() || (&sender == &report && report.isNamed(s.target));
        if ((forReport && &sender == &report) || (!s.target.isEmpty() && &sender != &report && sender.isNamed(s.target)))
            names << s.handler;
    }
    for (const QString &name : names) {
        // Names run in order, the sender's own handler first; a name listed twice runs twice, but
        // is recorded in missing only once.
        const Handler *h = handlers ? handlers->find(name) : nullptr;
        if (!h) {
            if (missing && !missing->contains(name))
                missing->append(name);
            continue;
        }
        EventContext ctx(report, pipelines, &sender, event, probe);
        (*h)(ctx);
    }
}

} // namespace corvelle::reports::engine
