#pragma once
// A pipeline over rows held in memory: what tests and small host-made lists print from.
// Linked to a master, it shows only the rows whose link fields equal the master's current
// record, and follows the master as it moves, as a database detail query does.
#include "reports/engine/Pipeline.h"

#include <QPair>
#include <QVariantList>

namespace corvelle::reports::engine {

class MemoryPipeline final : public Pipeline {
public:
    MemoryPipeline(QString name, QList<FieldDef> fields, QString userName = {});

    void addRow(const QVariantList &values);
    void clearRows();
    // Each pair is (master field, detail field).
    void setMaster(Pipeline *master, QList<QPair<QString, QString>> links);

    QList<FieldDef> fields() const override { return m_fields; }
    bool isOpen() const override { return m_open; }
    void open() override;
    void close() override { m_open = false; }
    void first() override;
    void next() override;
    bool eof() const override;
    int recordCount() const override;
    QVariant value(const QString &field) const override;
    Pipeline *master() const override { return m_master; }

    int openCount() const { return m_openCount; }

private:
    void sync() const;
    bool hasMasterRecord() const;
    QVariantList masterKey() const;
    int fieldIndex(const QString &field) const;

    QList<FieldDef> m_fields;
    QList<QVariantList> m_rows;
    Pipeline *m_master = nullptr;
    QList<QPair<QString, QString>> m_links;
    bool m_open = false;
    int m_openCount = 0;

    mutable bool m_synced = false;
    mutable QVariantList m_key;
    mutable QList<int> m_visible; // indices into m_rows of the rows of the current master record
    mutable int m_pos = 0;
};

} // namespace corvelle::reports::engine
