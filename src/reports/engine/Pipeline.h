#pragma once
// The engine reads its data only through pipelines: named, forward-moving views of records.
// The data side (datasets over the database, text files, tests) implements them; the engine
// never learns where the values come from.
#include <QList>
#include <QString>
#include <QVariant>

namespace corvelle::reports::engine {

enum class FieldType { Text, Integer, Float, Currency, Boolean, Date, Time, DateTime, Memo, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0;         // characters for text fields, 0 when not declared
    QString displayFormat; // used when a layout prints the field without a format of its own
};

class Pipeline {
public:
    Pipeline(QString name, QString userName);
    virtual ~Pipeline() = default;
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    // The component name binds the pipeline in layouts; the user name is what scripts use.
    QString name() const { return m_name; }
    QString userName() const { return m_userName; }

    virtual QList<FieldDef> fields() const = 0;

    // A layout that uses a closed pipeline opens it when it starts printing, and leaves it open.
    virtual bool isOpen() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;

    // The value of a field of the current record, looked up without regard to case. Past the
    // last record (eof) the last record stays current, as a dataset's cursor does, so that
    // what prints after a walk (a page header, a footer) still shows it. An invalid QVariant
    // when the pipeline is closed, has no records or has no such field.
    virtual QVariant value(const QString &field) const = 0;

    // A detail pipeline follows its master: whenever the master's current record changes, the
    // detail shows that record's rows (past the master's end, those of its last record). A
    // master record is never skipped for an empty detail.
    virtual Pipeline *master() const { return nullptr; }

    bool hasField(const QString &field) const;
    FieldDef field(const QString &field) const;

private:
    QString m_name;
    QString m_userName;
};

} // namespace corvelle::reports::engine
