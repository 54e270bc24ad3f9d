/*
 * Adapts a db::Dataset to the report engine's Pipeline: field definitions are turned into engine
 * types, and open, close and cursor moves are forwarded. Moves and reads are guarded, so a closed
 * dataset behaves as an empty one: eof is true, the count is zero and every value is invalid.
 * setMaster only records the master for the engine to ask for.
 */
#include "reports/data/DatasetPipeline.h"

#include "db/Dataset.h"

namespace corvelle::reports {

namespace {

// Fixed joins Text and every integer width becomes Integer; a value outside the switch falls back
// to Text.
engine::FieldType engineType(db::FieldType type)
{
    using D = db::FieldType;
    using E = engine::FieldType;
    switch (type) {
    case D::Text:
    case D::Fixed: return E::Text;
    case D::SmallInt:
    case D::Integer:
    case D::Int64: return E::Integer;
    case D::Double:
    case D::Decimal: return E::Float;
    case D::Currency: return E::Currency;
    case D::Timestamp: return E::DateTime;
    case D::Date: return E::Date;
    case D::Time: return E::Time;
    case D::Memo: return E::Memo;
    case D::Blob: return E::Blob;
    case D::Boolean: return E::Boolean;
    }
    return E::Text;
}

} // namespace

DatasetPipeline::DatasetPipeline(db::Dataset &dataset, QString name, QString userName)
    : engine::Pipeline(std::move(name), std::move(userName)), m_dataset(dataset)
{
}

QList<engine::FieldDef> DatasetPipeline::fields() const
{
    QList<engine::FieldDef> out;
    for (const db::FieldDef &f : m_dataset.fields()) {
        const bool text = f.type == db::FieldType::Text || f.type == db::FieldType::Fixed;
        // Only text fields carry a width, from db::textWidth; every other type gets 0.
        out.append({f.name, engineType(f.type), text ? db::textWidth(f) : 0, f.displayFormat});
    }
    return out;
}

bool DatasetPipeline::isOpen() const
{
    return m_dataset.isOpen();
}

void DatasetPipeline::open()
{
    m_dataset.open();
}

void DatasetPipeline::close()
{
    m_dataset.close();
}

void DatasetPipeline::first()
{
    if (m_dataset.isOpen())
        m_dataset.first();
}

void DatasetPipeline::next()
{
    if (m_dataset.isOpen())
        m_dataset.next();
}

bool DatasetPipeline::eof() const
{
    return !m_dataset.isOpen() || m_dataset.eof();
}

int DatasetPipeline::recordCount() const
{
    // The dataset's count is narrowed to int.
    return m_dataset.isOpen() ? int(m_dataset.recordCount()) : 0;
}

QVariant DatasetPipeline::value(const QString &field) const
{
    // Past its end the dataset keeps its last record, and so does the pipeline: a page header
    // printed after a sub-report walked this pipeline still shows it.
    if (!m_dataset.isOpen() || !m_dataset.hasField(field))
        return {};
    const db::Value v = m_dataset.value(field);
    // A date field shows the day only, whatever the column behind it carries.
    const db::FieldDef *def = m_dataset.fieldDef(field);
    if (def && def->type == db::FieldType::Date && v.isTimestamp())
        return v.toDateTime().date();
    return v.toVariant();
}

} // namespace corvelle::reports
