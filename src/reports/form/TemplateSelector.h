#pragma once
// The template selector (lcTemplate): a template name whose change applies that template to
// the current report. Naming the same template again, or no template, changes nothing.
#include <QString>
#include <functional>

namespace corvelle::reports {

class TemplateSelector {
public:
    QString text() const { return m_text; }
    void setText(const QString &name);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    std::function<void(const QString &)> onChange;

private:
    QString m_text;
    bool m_enabled = false;
};

} // namespace corvelle::reports
