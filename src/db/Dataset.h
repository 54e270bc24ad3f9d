#pragma once
// A named, fully fetched query with a cursor, in the manner of the data-aware queries the
// Talvora forms were built with: SQL text with ":NAME" parameters, open/close, first/next,
// field access by name ignoring case, declared fields cut to their width, calculated and
// lookup fields, and master–detail links.
#include "db/Field.h"
#include "db/ResultSet.h"
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace corvelle::db {

class Statement;
class Transaction;
class TransactionSlot;

class Dataset {
public:
    Dataset(QString name, TransactionSlot &transaction);
    Dataset(QString name, TransactionSlot &transaction, QString sql);
    virtual ~Dataset();
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    QString name() const { return m_name; }
    TransactionSlot &transaction() const { return *m_transaction; }

    // Changing the text closes the dataset (as the designer's queries do).
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }

    // Where the dataset gets its prepared statement from (a shared store of them); without
    // one it prepares its own.
    using StatementSource = std::function<std::shared_ptr<Statement>(Transaction &, const QString &sql)>;
    void setStatementSource(StatementSource source) { m_statementSource = std::move(source); }

    // Parameters by name; a detail takes the ones its master has as fields.
    void setParam(const QString &name, const Value &value);
    Value param(const QString &name) const;
    void clearParams() { m_params.clear(); }

    // The detail runs again whenever the master's current record changes or the master
    // reopens; a closed detail stays closed; a master closing closes nothing.
    void setMaster(Dataset *master);
    Dataset *master() const { return m_master; }
    const std::vector<Dataset *> &details() const { return m_details; }

    // Declared fields: when present, only these are offered (plus none of the other columns),
    // texts are cut to their width, calculated and lookup fields are computed per record.
    // With none declared, every column of the result is a field.
    void setFields(std::vector<FieldDef> fields);
    const std::vector<FieldDef> &fields() const { return m_fields; }
    const FieldDef *fieldDef(QStringView name) const;
    bool hasField(QStringView name) const;

    // Called per record (when it becomes current) to set calculated fields with setCalc().
    using CalcHandler = std::function<void(Dataset &)>;
    void setCalcHandler(CalcHandler handler, QString handlerName = {});
    QString calcHandlerName() const { return m_calcName; }
    void setCalc(QStringView field, const Value &value);

    // Called after every move and open (details refresh before it is called).
    void addScrollObserver(std::function<void(Dataset &)> observer);

    void open();
    void close();
    void reopen() { close(); open(); }
    bool isOpen() const { return m_open; }

    void first();
    void next();
    void prior();
    void last();
    bool moveTo(qsizetype index); // 0-based
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rows.empty(); }
    qsizetype recordCount() const { return qsizetype(m_rows.size()); }
    qsizetype recNo() const { return m_cursor; } // 0-based, -1 when empty

    // Current record's value; NULL when the dataset is closed, empty or the field unknown.
    Value value(QStringView field) const;
    QString text(QStringView field) const { return value(field).toString(); }
    // Value of the field formatted with its display format (how a layout shows it).
    QString displayText(QStringView field) const;
    // Every field name offered (declared ones, else the result's columns).
    QStringList fieldNames() const;

    // Finds the first record whose field equals value (text compared exactly).
    bool locate(QStringView field, const Value &value);

private:
    void run();
    void computeCurrent();
    void afterMove();
    void refreshDetails();
    int columnIndex(QStringView name) const;
    Value cut(const FieldDef &f, Value v) const;

    QString m_name;
    TransactionSlot *m_transaction;
    QString m_sql;
    QHash<QString, Value> m_params; // upper-case names
    Dataset *m_master = nullptr;
    std::vector<Dataset *> m_details;
    std::vector<FieldDef> m_fields;
    CalcHandler m_calc;
    QString m_calcName;
    std::vector<std::function<void(Dataset &)>> m_observers;

    std::shared_ptr<Statement> m_statement; // kept while the text is unchanged
    StatementSource m_statementSource;
    bool m_open = false;
    std::vector<Column> m_columns;
    QHash<QString, int> m_columnIndex; // case-folded name → first column of that name
    void setColumns(std::vector<Column> columns);
    std::vector<std::vector<Value>> m_rows;
    std::vector<int> m_fieldColumn;         // declared field -> result column (-1: none)
    QHash<QString, int> m_fieldIndex;       // upper-case field name -> declared field index
    std::vector<Value> m_calcValues;        // current record's calculated/lookup values
    qsizetype m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_inCalc = false;
};

} // namespace corvelle::db
