#pragma once
// A pipeline over a text file of comma-separated lines (Windows-1252), one record a line,
// with fields declared by name and width. Values longer than their field are cut to it.
#include "reports/engine/Pipeline.h"

#include <QStringList>

namespace corvelle::reports::engine {

class TextFilePipeline final : public Pipeline {
public:
    explicit TextFilePipeline(QString name, QString userName = {});

    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    // Declared fields are text fields of the given width.
    void setFields(const QList<QPair<QString, int>> &fields);
    void setDelimiter(QChar delimiter) { m_delimiter = delimiter; }

    QList<FieldDef> fields() const override { return m_fields; }
    bool isOpen() const override { return m_open; }
    // Throws PipelineError when the file cannot be read.
    void open() override;
    void close() override;
    void first() override { m_pos = 0; }
    void next() override;
    bool eof() const override { return m_pos >= m_records.size(); }
    int recordCount() const override { return int(m_records.size()); }
    QVariant value(const QString &field) const override;

private:
    QStringList splitLine(const QString &line) const;

    QString m_fileName;
    QList<FieldDef> m_fields;
    QChar m_delimiter = QLatin1Char(',');
    bool m_open = false;
    QList<QStringList> m_records;
    int m_pos = 0;
};

} // namespace corvelle::reports::engine
