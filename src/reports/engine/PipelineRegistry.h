#pragma once
// The pipelines a layout may name. Layouts bind pipelines by component name, scripts by user
// name; both find the same pipeline here. The registry does not own them.
#include "reports/engine/Pipeline.h"

#include <QHash>
#include <QString>
#include <vector>

namespace corvelle::reports::engine {

class PipelineRegistry {
public:
    void add(Pipeline *pipeline);
    void remove(Pipeline *pipeline);
    // By component name first, then by user name, both without regard to case.
    Pipeline *find(const QString &name) const;
    const std::vector<Pipeline *> &all() const { return m_pipelines; }

private:
    std::vector<Pipeline *> m_pipelines;
};

} // namespace corvelle::reports::engine
