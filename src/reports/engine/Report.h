#pragma once
// A banded report: settings, page header and footer, and the body that runs over the main
// pipeline. Handlers find its bands and components by name or user name.
#include "reports/engine/ReportBody.h"
#include "reports/engine/ReportSettings.h"

#include <functional>

namespace corvelle::reports::engine {

// A handler that a layout's own script binds to an event of one of its objects, in addition
// to the handler the object itself names (before the report prints, before each row...).
struct ScriptBinding {
    QString target; // name or user name of a band or component; empty: the report
    QString event;
    QString handler;
    bool operator==(const ScriptBinding &) const = default;
};

class Report final : public ReportObject {
public:
    Report();
    ~Report() override;
    Report(Report &&) noexcept;
    Report &operator=(Report &&) noexcept;

    ReportSettings &settings() { return m_settings; }
    const ReportSettings &settings() const { return m_settings; }

    ReportBody &body() { return *m_body; }
    const ReportBody &body() const { return *m_body; }

    Band *pageHeader() const { return m_pageHeader.get(); }
    Band *pageFooter() const { return m_pageFooter.get(); }
    Band *setPageHeader(double heightMm, const QString &name = {});
    Band *setPageFooter(double heightMm, const QString &name = {});
    void setPageBand(BandKind kind, std::unique_ptr<Band> band);

    std::vector<ScriptBinding> &script() { return m_script; }
    const std::vector<ScriptBinding> &script() const { return m_script; }

    // The template the layout came from, if any.
    QString templateName() const { return m_templateName; }
    void setTemplateName(const QString &n) { m_templateName = n; }
    QString templateFileName() const { return m_templateFile; }
    void setTemplateFileName(const QString &f) { m_templateFile = f; }

    // Every band of the report, sub-reports' bands included.
    std::vector<Band *> allBands() const;
    // Every component, those inside regions and sub-reports included.
    std::vector<Component *> allComponents() const;
    Component *component(const QString &nameOrUserName) const;
    Band *band(const QString &nameOrUserName) const;
    ReportObject *object(const QString &nameOrUserName);
    template <class T> T *find(const QString &name) const { return dynamic_cast<T *>(component(name)); }

    // Replaces the layout (settings, bands, components, events, script) by another's, keeping
    // the template name and file.
    void replaceLayout(Report &&other);

private:
    ReportSettings m_settings;
    std::unique_ptr<ReportBody> m_body;
    std::unique_ptr<Band> m_pageHeader, m_pageFooter;
    std::vector<ScriptBinding> m_script;
    QString m_templateName, m_templateFile;
};

} // namespace corvelle::reports::engine
