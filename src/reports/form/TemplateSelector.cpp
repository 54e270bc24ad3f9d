/*
 * Keeps the selected template name and calls onChange only when a name arrives that is non-empty
 * and differs from the current one.
 */
#include "reports/form/TemplateSelector.h"

namespace corvelle::reports {

void TemplateSelector::setText(const QString &name)
{
    if (name.isEmpty() || name == m_text)
        return;
    m_text = name;
    if (onChange)
        onChange(name);
}

} // namespace corvelle::reports
