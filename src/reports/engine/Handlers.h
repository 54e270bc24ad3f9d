#pragma once
// Layouts name their event handlers; the host registers functions under those names. A
// handler sees the report, its pipelines and where the layout stands, and may change
// visibility, captions, colours, pictures, a sub-report's pipeline, or give up the page.
#include "reports/engine/Report.h"

#include <QHash>
#include <functional>

namespace corvelle::reports::engine {

class Pipeline;
class PipelineRegistry;

// Where the running layout stands, as handlers may ask it.
class LayoutProbe {
public:
    virtual ~LayoutProbe() = default;
    virtual int pageNumber() const = 0;
    // The number of pages of the whole report: known from the second pass on, 0 before.
    virtual int pageCount() const = 0;
    virtual int pass() const = 0;
    // Space left on the current page for the band being generated.
    virtual double spaceLeftMm() const = 0;
    virtual void giveUpPage() = 0;
};

class EventContext {
public:
    EventContext(Report &report, const PipelineRegistry *pipelines, ReportObject *sender, QString event,
                 LayoutProbe *probe = nullptr);

    Report &report() const { return m_report; }
    ReportObject *sender() const { return m_sender; }
    QString event() const { return m_event; }

    Pipeline *pipeline(const QString &nameOrUserName) const;
    Component *component(const QString &nameOrUserName) const { return m_report.component(nameOrUserName); }
    Band *band(const QString &nameOrUserName) const { return m_report.band(nameOrUserName); }
    template <class T> T *find(const QString &name) const { return m_report.find<T>(name); }
    // Shows or hides a band or component, sets a text component's caption; nothing when the
    // layout has no such object (a stored template may lack it).
    void setVisible(const QString &nameOrUserName, bool visible) const;
    void setCaption(const QString &nameOrUserName, const QString &caption) const;

    int pageNumber() const { return m_probe ? m_probe->pageNumber() : 0; }
    int pageCount() const { return m_probe ? m_probe->pageCount() : 0; }
    int pass() const { return m_probe ? m_probe->pass() : 0; }
    double spaceLeftMm() const { return m_probe ? m_probe->spaceLeftMm() : 0; }
    // The rest of the current page stays empty; what comes next starts on a new page.
    void giveUpPage()
    {
        if (m_probe)
            m_probe->giveUpPage();
    }

private:
    Report &m_report;
    const PipelineRegistry *m_pipelines;
    ReportObject *m_sender;
    QString m_event;
    LayoutProbe *m_probe;
};

using Handler = std::function<void(EventContext &)>;

class HandlerRegistry {
public:
    void add(const QString &name, Handler handler) { m_handlers.insert(name, std::move(handler)); }
    // A member function of an object that outlives the registry's use, under its name.
    template <class T> void add(const QString &name, T *object, void (T::*handler)(EventContext &))
    {
        add(name, [object, handler](EventContext &ctx) { (object->*handler)(ctx); });
    }
    bool contains(const QString &name) const { return m_handlers.contains(name); }
    const Handler *find(const QString &name) const;
    QStringList names() const { return m_handlers.keys(); }

private:
    QHash<QString, Handler> m_handlers;
};

// Raises an event of an object: its own bound handler first, then the script's handlers for
// that object and event. Names nobody registered are reported through missing.
void raiseEvent(Report &report, ReportObject &sender, const QString &event, const HandlerRegistry *handlers,
                const PipelineRegistry *pipelines, LayoutProbe *probe, QStringList *missing);

} // namespace corvelle::reports::engine
