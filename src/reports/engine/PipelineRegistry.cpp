/*
 * Keeps unowned pipeline pointers in the order added and finds them by name.
 */
#include "reports/engine/PipelineRegistry.h"

#include <algorithm>

namespace corvelle::reports::engine {

void PipelineRegistry::add(Pipeline *pipeline)
{
    // Null and already present pointers are ignored.
    if (pipeline && std::find(m_pipelines.begin(), m_pipelines.end(), pipeline) == m_pipelines.end())
        m_pipelines.push_back(pipeline);
}

void PipelineRegistry::remove(Pipeline *pipeline)
{
    m_pipelines.erase(std::remove(m_pipelines.begin(), m_pipelines.end(), pipeline), m_pipelines.end());
}

Pipeline *PipelineRegistry::find(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    // Every component name is tried before any user name, so a component name wins over another
    // pipeline's user name.
    for (Pipeline *p : m_pipelines)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    for (Pipeline *p : m_pipelines)
        if (p->userName().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

} // namespace corvelle::reports::engine
