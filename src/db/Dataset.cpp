/*
 * Implements Dataset. run gets a statement once per SQL text, either from the statement source or
 * its own, then binds each parameter and fetches every row. A parameter takes the master's current
 * value when the master has a field of that name, else the data set's own parameter. Every cursor
 * move goes through afterMove, which reruns open details, recomputes lookup and calculated values
 * for the current record and then notifies observers. Master and details point to each other, and
 * the destructor unlinks both sides.
 */
#include "db/Dataset.h"

#include "db/Error.h"
#include "db/Statement.h"
#include "db/TransactionSlot.h"

#include <QLocale>
#include <algorithm>

namespace corvelle::db {

Dataset::Dataset(QString name, TransactionSlot &transaction) : m_name(std::move(name)), m_transaction(&transaction) {}

Dataset::Dataset(QString name, TransactionSlot &transaction, QString sql)
    : m_name(std::move(name)), m_transaction(&transaction), m_sql(std::move(sql))
{
}

Dataset::~Dataset()
{
    // Both directions are unlinked, so no master or detail keeps a pointer to this data set after
    // it is destroyed.
    if (m_master)
        std::erase(m_master->m_details, this);
    for (Dataset *d : m_details)
        d->m_master = nullptr;
}

void Dataset::setSql(const QString &sql)
{
    close();
    // The prepared statement is kept when the same text is set again; only a real change forces a
    // new prepare.
    if (sql != m_sql)
        m_statement.reset();
    m_sql = sql;
}

void Dataset::setParam(const QString &name, const Value &value)
{
    m_params.insert(name.toUpper(), value);
}

Value Dataset::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

void Dataset::setMaster(Dataset *master)
{
    // Leaving the old master first means a data set sits in at most one detail list. Setting the
    // same master twice leaves a single entry.
    if (m_master)
        std::erase(m_master->m_details, this);
    m_master = master;
    if (master)
        master->m_details.push_back(this);
}

void Dataset::setFields(std::vector<FieldDef> fields)
{
    // Closing first matters because m_fieldColumn and m_calcValues are indexed by the old field
    // list.
    close();
    m_fields = std::move(fields);
    m_fieldIndex.clear();
    // QHash::insert replaces, so when two declared fields share a name, the later one is the one
    // found.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fieldIndex.insert(m_fields[i].name.toUpper(), int(i));
}

const FieldDef *Dataset::fieldDef(QStringView name) const
{
    const auto it = m_fieldIndex.constFind(name.toString().toUpper());
    return it == m_fieldIndex.cend() ? nullptr : &m_fields[size_t(*it)];
}

bool Dataset::hasField(QStringView name) const
{
    // With no declared fields the names come from the current result, so a closed data set with
    // none declared has no fields.
    if (!m_fields.empty())
        return fieldDef(name) != nullptr;
    return columnIndex(name) >= 0;
}

void Dataset::setCalcHandler(CalcHandler handler, QString handlerName)
{
    m_calc = std::move(handler);
    m_calcName = std::move(handlerName);
}

void Dataset::setCalc(QStringView field, const Value &value)
{
    const auto it = m_fieldIndex.constFind(field.toString().toUpper());
    if (it == m_fieldIndex.cend())
        throw Error(QStringLiteral("%1: Field '%2' not found").arg(m_name, field.toString()));
    const FieldDef &f = m_fields[size_t(*it)];
    // Lookup fields pass this check as well as calculated ones; only data fields are refused.
    if (f.kind == FieldKind::Data)
        throw Error(QStringLiteral("%1: Field '%2' is not a calculated field").arg(m_name, field.toString()));
    if (m_calcValues.size() != m_fields.size())
        m_calcValues.resize(m_fields.size());
    // The value is cut to the field's width: with a width of 3, "ABCDE" is stored as "ABC".
    m_calcValues[size_t(*it)] = cut(f, value);
}

void Dataset::addScrollObserver(std::function<void(Dataset &)> observer)
{
    m_observers.push_back(std::move(observer));
}

void Dataset::open()
{
    if (m_open)
        return;
    run();
}

void Dataset::run()
{
    Transaction &tx = m_transaction->ensureStarted();
    // The statement is made on the first run, with the transaction started then, and it is reused
    // until setSql changes the text.
    if (!m_statement)
        m_statement = m_statementSource ? m_statementSource(tx, m_sql) : std::make_shared<Statement>(tx, m_sql);
    m_statement->clearParameters();
    for (const QString &p : m_statement->parameterNames()) {
        // A detail with ":EXAME" gets the master's current EXAME value; without such a master
        // field, it gets the parameter set on this data set, or NULL if none was set.
        if (m_master && m_master->hasField(p))
            m_statement->set(p, m_master->value(p));
        else
            m_statement->set(p, m_params.value(p));
    }
    ResultSet rs = m_statement->execute(tx);
    setColumns(rs.columns());
    m_rows = std::move(rs.rows());
    // Declared data fields are mapped to result columns once per run. A field missing from the
    // result maps to -1 and reads as NULL.
    m_fieldColumn.assign(m_fields.size(), -1);
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].kind == FieldKind::Data)
            m_fieldColumn[i] = columnIndex(m_fields[i].name);
    m_open = true;
    // afterMove runs even for an empty result, so details and observers still see the reopen.
    m_cursor = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    afterMove();
}

void Dataset::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_rows.clear();
    setColumns({});
    m_calcValues.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
    // Open details lose their master row and so their rows; they stay open.
    refreshDetails();
}

void Dataset::first()
{
    if (!m_open)
        throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_name));
    m_bof = true;
    m_eof = m_rows.empty();
    // On an empty data set the cursor is left as it was, and no details or observers are notified.
    if (!m_rows.empty()) {
        m_cursor = 0;
        afterMove();
    }
}

void Dataset::next()
{
    if (!m_open)
        throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_name));
    m_bof = false;
    // At the last record, next only sets eof. For example, with 3 rows and the cursor at 2, the
    // cursor stays at 2 and nothing is notified.
    if (m_cursor + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    ++m_cursor;
    afterMove();
}

void Dataset::prior()
{
    if (!m_open)
        throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_name));
    m_eof = false;
    // At the first record, or with no record, prior only sets bof.
    if (m_cursor <= 0) {
        m_bof = true;
        return;
    }
    --m_cursor;
    afterMove();
}

void Dataset::last()
{
    if (!m_open)
        throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_name));
    // eof is set even though the cursor lands on a record, so a loop on eof ends here.
    m_eof = true;
    m_bof = m_rows.empty();
    if (!m_rows.empty()) {
        m_cursor = recordCount() - 1;
        afterMove();
    }
}

bool Dataset::moveTo(qsizetype index)
{
    // An out-of-range index changes nothing. A successful move clears both bof and eof.
    if (!m_open || index < 0 || index >= recordCount())
        return false;
    m_cursor = index;
    m_bof = m_eof = false;
    afterMove();
    return true;
}

bool Dataset::locate(QStringView field, const Value &value)
{
    // The column is found by result name, not by declared field, and values are compared as text,
    // so 5 and "5" match.
    const int c = columnIndex(field);
    if (!m_open || c < 0)
        return false;
    for (qsizetype i = 0; i < recordCount(); ++i)
        if (m_rows[size_t(i)][size_t(c)].toString() == value.toString())
            return moveTo(i);
    return false;
}

void Dataset::afterMove()
{
    // Details are rerun before the calculations, so a calc handler that reads a detail sees the
    // rows for the new record.
    refreshDetails();
    computeCurrent();
    for (auto &o : m_observers)
        o(*this);
}

void Dataset::refreshDetails()
{
    for (Dataset *d : m_details)
        if (d->m_open)
            d->run();
}

void Dataset::computeCurrent()
{
    // Calculated and lookup values are reset on every move, so nothing from the previous record
    // remains when a lookup finds no match.
    m_calcValues.assign(m_fields.size(), Value());
    if (m_cursor < 0 || m_fields.empty())
        return;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const FieldDef &f = m_fields[i];
        // A lookup matches its key text against the source's key column, and the first matching
        // source row wins. If the source is closed or lacks either column, the field stays NULL.
        if (f.kind != FieldKind::Lookup || !f.lookup.source)
            continue;
        const Dataset &src = *f.lookup.source;
        const QString key = value(f.lookup.keyFields).toString();
        const int kc = src.columnIndex(f.lookup.sourceKey);
        const int rc = src.columnIndex(f.lookup.resultField);
        if (!src.m_open || kc < 0 || rc < 0)
            continue;
        for (const auto &row : src.m_rows)
            if (row[size_t(kc)].toString() == key) {
                m_calcValues[i] = cut(f, row[size_t(rc)]);
                break;
            }
    }
    // m_inCalc stops a handler that moves the cursor from re-entering itself. The flag is also
    // reset on an exception, so later records are still calculated.
    if (m_calc && !m_inCalc) {
        m_inCalc = true;
        try {
            m_calc(*this);
        } catch (...) {
            m_inCalc = false;
            throw;
        }
        m_inCalc = false;
    }
}

// Fields are looked up by name for every value read, and a report's queries have dozens of
// columns: the names are indexed once per column list (a detail re-run on each master move
// gets the same list and keeps the index).
void Dataset::setColumns(std::vector<Column> columns)
{
    // Only names are compared, because the index depends on nothing else.
    const bool same = columns.size() == m_columns.size()
        && std::equal(columns.begin(), columns.end(), m_columns.begin(),
                      [](const Column &a, const Column &b) { return a.name == b.name; });
    m_columns = std::move(columns);
    if (same)
        return;
    m_columnIndex.clear();
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (const QString key = m_columns[i].name.toCaseFolded(); !m_columnIndex.contains(key))
            m_columnIndex.insert(key, int(i)); // the first column of a name wins, as before
}

int Dataset::columnIndex(QStringView name) const
{
    return m_columnIndex.value(name.toString().toCaseFolded(), -1);
}

Value Dataset::cut(const FieldDef &f, Value v) const
{
    if ((f.type == FieldType::Text || f.type == FieldType::Fixed) && v.isText()) {
        const int w = textWidth(f);
        const QString s = v.toString();
        if (s.size() > w)
            return s.left(w);
    }
    return v;
}

Value Dataset::value(QStringView field) const
{
    // A closed data set, or one with no current record, gives NULL for every field.
    if (!m_open || m_cursor < 0)
        return {};
    const auto &row = m_rows[size_t(m_cursor)];
    if (!m_fields.empty()) {
        const auto it = m_fieldIndex.constFind(field.toString().toUpper());
        if (it != m_fieldIndex.cend()) {
            const size_t i = size_t(*it);
            const FieldDef &f = m_fields[i];
            // Calculated and lookup values come from m_calcValues; the size check covers a list
            // not yet sized for the fields.
            if (f.kind != FieldKind::Data)
                return i < m_calcValues.size() ? m_calcValues[i] : Value();
            const int c = m_fieldColumn[i];
            return c < 0 ? Value() : cut(f, row[size_t(c)]);
        }
    }
    // A name that is not declared still falls back to the result's columns, even when fields are
    // declared.
    const int c = columnIndex(field);
    return c < 0 ? Value() : row[size_t(c)];
}

namespace {
// Delphi display formats ("dd/mm/yy hh:nn:ss") to Qt's.
QString qtDateFormat(QString f)
{
    f.replace(QLatin1String("nn"), QLatin1String("mm§"));
    QString out;
    // Delphi's 'm' becomes Qt's month 'M' and 'h' becomes 24-hour 'H'; for example, "dd/mm/yy hh"
    // gives "dd/MM/yy HH".
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'm' && (i + 1 >= f.size() || f[i + 1] != u'§'))
            out += u'M';
        else if (c == u'§')
            continue;
        else if (c == u'h')
            out += u'H';
        else
            out += c;
    }
    return out;
}
} // namespace

QString Dataset::displayText(QStringView field) const
{
    const Value v = value(field);
    const FieldDef *f = fieldDef(field);
    // NULL values, undeclared fields and fields without a format give plain text, and formats are
    // applied only to dates and timestamps.
    if (v.isNull() || !f || f->displayFormat.isEmpty())
        return v.toString();
    if (v.isTimestamp() || v.isDate())
        return v.toDateTime().toString(qtDateFormat(f->displayFormat));
    return v.toString();
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    if (!m_fields.empty()) {
        for (const auto &f : m_fields)
            names << f.name;
    } else {
        for (const auto &c : m_columns)
            names << c.name;
    }
    return names;
}

} // namespace corvelle::db
