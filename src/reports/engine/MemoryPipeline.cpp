#include "reports/engine/MemoryPipeline.h"

#include <algorithm>

namespace corvelle::reports::engine {

MemoryPipeline::MemoryPipeline(QString name, QList<FieldDef> fields, QString userName)
    : Pipeline(std::move(name), std::move(userName)), m_fields(std::move(fields))
{
}

void MemoryPipeline::addRow(const QVariantList &values)
{
    m_rows.append(values);
    m_synced = false;
}

void MemoryPipeline::clearRows()
{
    m_rows.clear();
    m_synced = false;
}

void MemoryPipeline::setMaster(Pipeline *master, QList<QPair<QString, QString>> links)
{
    m_master = master;
    m_links = std::move(links);
    m_synced = false;
}

void MemoryPipeline::open()
{
    if (m_open)
        return;
    m_open = true;
    ++m_openCount;
    m_synced = false;
}

// Past its end a master still has its last record, and the detail keeps showing its rows.
bool MemoryPipeline::hasMasterRecord() const
{
    return m_master && m_master->isOpen() && m_master->recordCount() > 0;
}

QVariantList MemoryPipeline::masterKey() const
{
    QVariantList key;
    if (!m_master)
        return key;
    if (!hasMasterRecord()) {
        key.append(QStringLiteral("\x01<no master record>"));
        return key;
    }
    for (const auto &link : m_links)
        key.append(m_master->value(link.first));
    return key;
}

// Filtering happens lazily on every access, so a detail is always in step with its master
// however the master was moved (by the engine or by a handler).
void MemoryPipeline::sync() const
{
    const QVariantList key = masterKey();
    if (m_synced && key == m_key)
        return;
    m_key = key;
    m_synced = true;
    m_visible.clear();
    m_pos = 0;
    const bool noMasterRecord = m_master && !hasMasterRecord();
    for (int r = 0; r < m_rows.size() && !noMasterRecord; ++r) {
        bool match = true;
        for (int l = 0; l < m_links.size() && match; ++l) {
            const int idx = fieldIndex(m_links[l].second);
            match = idx >= 0 && idx < m_rows[r].size() && m_rows[r][idx] == key.value(l);
        }
        if (match)
            m_visible.append(r);
    }
}

void MemoryPipeline::first()
{
    sync();
    m_pos = 0;
}

void MemoryPipeline::next()
{
    sync();
    if (m_pos < m_visible.size())
        ++m_pos;
}

bool MemoryPipeline::eof() const
{
    if (!m_open)
        return true;
    sync();
    return m_pos >= m_visible.size();
}

int MemoryPipeline::recordCount() const
{
    if (!m_open)
        return 0;
    sync();
    return int(m_visible.size());
}

int MemoryPipeline::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant MemoryPipeline::value(const QString &field) const
{
    if (!m_open)
        return {};
    sync();
    const int idx = fieldIndex(field);
    if (idx < 0 || m_visible.isEmpty())
        return {};
    // Past the end the last record stays current.
    return m_rows[m_visible[std::min(m_pos, int(m_visible.size()) - 1)]].value(idx);
}

} // namespace corvelle::reports::engine
