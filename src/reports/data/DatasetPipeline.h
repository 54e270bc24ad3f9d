#pragma once
// A report pipeline over one data source: the engine reads the dataset's current record by
// field name and moves its cursor; a detail dataset follows its master by itself, so the
// master pipeline here only tells the engine how to traverse.
#include "reports/engine/Pipeline.h"

namespace corvelle::db { class Dataset; }

namespace corvelle::reports {

class DatasetPipeline final : public engine::Pipeline {
public:
    DatasetPipeline(db::Dataset &dataset, QString name, QString userName = {});

    db::Dataset &dataset() const { return m_dataset; }
    void setMaster(engine::Pipeline *master) { m_master = master; }

    QList<engine::FieldDef> fields() const override;
    bool isOpen() const override;
    // Opens the data source; it stays open afterwards (the engine never closes it).
    void open() override;
    void close() override;
    void first() override;
    void next() override;
    bool eof() const override;
    int recordCount() const override;
    // Null values, unknown fields and a closed or empty dataset give an invalid QVariant;
    // past the end, the last record's values.
    QVariant value(const QString &field) const override;
    engine::Pipeline *master() const override { return m_master; }

private:
    db::Dataset &m_dataset;
    engine::Pipeline *m_master = nullptr;
};

} // namespace corvelle::reports
