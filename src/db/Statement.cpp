/*
 * Prepares SQL written with :name parameters against a Firebird attachment and runs it, returning
 * a fully fetched ResultSet. The constructor rewrites the names to '?' while recording them in
 * order, converts the text to CP1252, and keeps the prepared statement with its input and output
 * metadata in Impl. Values set by name wait in a hash until execute. Execute then builds an input
 * message typed after each bound value, fills it, runs either a cursor or a single execute, and
 * decodes every row into Values. query and execute combine prepare, bind and run for one-off
 * statements.
 */
#include "db/Statement.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/Transaction.h"
#include "platform/Cp1252.h"
#include "platform/DistinctInOrder.h"

#include <QHash>
#include <cstring>
#include <ibase.h>

using namespace Firebird;

namespace corvelle::db {
namespace {

// A parameter name starts with a letter or underscore and continues through letters, digits, '_'
// and '$'.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Dates are day counts from the epoch fixed here, so day 0 is that date. Times are in tenths of a
// millisecond, hence the factor 10: 10:00:00 is 36,000,000 ms and is stored as 360,000,000.
QDate dateFromIsc(ISC_DATE d) { return QDate(1858, 11, 17).addDays(d); }
ISC_DATE iscFromDate(const QDate &d) { return ISC_DATE(QDate(1858, 11, 17).daysTo(d)); }
QTime timeFromIsc(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }
ISC_TIME iscFromTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }

// Scaled integers of every width report Decimal, text blobs (subtype 1) report Memo, and any
// unlisted SQL type reports Null.
ColumnType columnType(unsigned type, int scale, int subType)
{
    switch (type) {
    case SQL_TEXT: return ColumnType::Fixed;
    case SQL_VARYING: return ColumnType::Text;
    case SQL_SHORT: return scale < 0 ? ColumnType::Decimal : ColumnType::SmallInt;
    case SQL_LONG: return scale < 0 ? ColumnType::Decimal : ColumnType::Integer;
    case SQL_INT64: return scale < 0 ? ColumnType::Decimal : ColumnType::Int64;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Double;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_BLOB: return subType == 1 ? ColumnType::Memo : ColumnType::Blob;
    case SQL_BOOLEAN: return ColumnType::Boolean;
    default: return ColumnType::Null;
    }
}

// Uses memcpy so values at any offset in the message buffer are read and written without assuming
// alignment.
template <typename T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Appends segments of up to 32,768 bytes while getSegment reports a full or partial segment; any
// other result ends the read.
QByteArray readBlob(fb::Status &status, IAttachment *att, ITransaction *tra, ISC_QUAD id)
{
    IBlob *blob = att->openBlob(&status, tra, &id, 0, nullptr);
    QByteArray out;
    char buf[32768];
    for (;;) {
        unsigned len = 0;
        const int cc = blob->getSegment(&status, sizeof buf, buf, &len);
        if (cc == IStatus::RESULT_OK || cc == IStatus::RESULT_SEGMENT)
            out.append(buf, len);
        else
            break;
    }
    blob->close(&status);
    return out;
}

// Writes the data in pieces of at most 32,768 bytes, so 70,000 bytes go as 32,768, 32,768 and
// 4,464. Empty data gives a blob with no segments. The returned id is what goes in the parameter
// slot.
ISC_QUAD writeBlob(fb::Status &status, IAttachment *att, ITransaction *tra, const QByteArray &data)
{
    ISC_QUAD id{};
    IBlob *blob = att->createBlob(&status, tra, &id, 0, nullptr);
    for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
        const auto n = unsigned(std::min<qsizetype>(32768, data.size() - pos));
        blob->putSegment(&status, n, data.constData() + pos);
    }
    blob->close(&status);
    return id;
}

// A text travels with a 16-bit length: a longer one used to wrap and reach the database cut to
// what the wrapped length said, a different value from the one bound ("AP26/00012" followed by
// 65,536 characters compared as "AP26/00012"). Anything past the longest text Firebird keeps
// outside a blob is refused here, naming the parameter; a text that fits in that but not in
// its column gets the engine's own truncation error.
void checkTextLength(const QString &name, qsizetype length)
{
    constexpr qsizetype kLongestText = 32765;
    if (length > kLongestText)
        throw Error(QStringLiteral("O valor do parâmetro %1 tem %2 caracteres; um texto cabe em no máximo %3.")
                        .arg(name)
                        .arg(length)
                        .arg(kLongestText));
}

// Where one output column lies in the message buffer and how to read it; worked out once per
// execution instead of asking the metadata interface for every field of every row.
struct OutField {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    // Both offsets are byte positions within the output buffer.
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

OutField describe(fb::Status &status, IMessageMetadata *meta, unsigned i)
{
    return {meta->getType(&status, i), meta->getSubType(&status, i), meta->getScale(&status, i),
            meta->getLength(&status, i), meta->getOffset(&status, i), meta->getNullOffset(&status, i)};
}

Value decode(fb::Status &status, IAttachment *att, ITransaction *tra, const OutField &f, const unsigned char *buf)
{
    // A nonzero null indicator returns a null Value before the data is read.
    if (load<short>(buf + f.nullOffset))
        return {};
    const unsigned char *p = buf + f.offset;
    // A negative scale keeps the raw integer together with its scale: 12345 with scale -2 stands
    // for 123.45.
    auto scaled = [&](qint64 v) -> Value {
        if (f.scale < 0)
            return Decimal{v, f.scale};
        return v;
    };
    switch (f.type) {
    // Fixed-length text takes all f.length bytes, so trailing pad spaces stay in the value.
    case SQL_TEXT:
        return platform::fromCp1252(QByteArrayView(reinterpret_cast<const char *>(p), f.length));
    case SQL_VARYING: {
        // VARCHAR data starts with a two-byte length, followed by that many bytes.
        const auto len = load<unsigned short>(p);
        return platform::fromCp1252(QByteArrayView(reinterpret_cast<const char *>(p + 2), len));
    }
    case SQL_SHORT: return scaled(load<short>(p));
    case SQL_LONG: return scaled(load<ISC_LONG>(p));
    case SQL_INT64: return scaled(load<ISC_INT64>(p));
    case SQL_FLOAT: return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(p);
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(dateFromIsc(ts.timestamp_date), timeFromIsc(ts.timestamp_time));
    }
    case SQL_TYPE_DATE: return dateFromIsc(load<ISC_DATE>(p));
    case SQL_TYPE_TIME: return timeFromIsc(load<ISC_TIME>(p));
    case SQL_BOOLEAN: return bool(*p);
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(status, att, tra, load<ISC_QUAD>(p));
        // Subtype 1 blobs become strings; every other blob stays raw bytes.
        if (f.subType == 1)
            return platform::fromCp1252(bytes);
        return bytes;
    }
    default: return {};
    }
}

} // namespace

// Rewrites each :NAME as '?' and appends the name, upper-cased, to names in order, repeats
// included. Quoted text and comments are copied unchanged, so ':x' inside a literal stays as it
// is. "A = :id and B = :Id" becomes "A = ? and B = ?" with names [ID, ID].
QString positionalSql(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            if (names)
                names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Owns the prepared statement and both metadata objects, which are released on destruction. If
// free throws, the statement is released instead.
struct Statement::Impl {
    Connection *connection = nullptr;
    IStatement *stmt = nullptr;
    IMessageMetadata *in = nullptr;
    IMessageMetadata *out = nullptr;
    unsigned type = 0;
    QStringList positions;          // parameter name per '?'
    QHash<QString, Value> values;   // upper-case names

    ~Impl()
    {
        if (out) out->release();
        if (in) in->release();
        if (stmt) {
            fb::Status status;
            try { stmt->free(&status); } catch (...) { stmt->release(); }
        }
    }
};

Statement::Statement(Transaction &transaction, const QString &sql) : d(std::make_unique<Impl>()), m_sql(sql)
{
    // Only the connection is kept. The transaction given here serves the prepare, and execute may
    // be given a different one.
    d->connection = &transaction.connection();
    const QByteArray text = platform::toCp1252(positionalSql(sql, &d->positions));
    fb::Status status;
    fb::guarded([&] {
        d->stmt = d->connection->handle()->prepare(&status, transaction.handle(), 0, text.constData(), 3,
                                                   IStatement::PREPARE_PREFETCH_METADATA);
        d->type = d->stmt->getType(&status);
        d->in = d->stmt->getInputMetadata(&status);
        d->out = d->stmt->getOutputMetadata(&status);
    });
}

Statement::~Statement() = default;
Statement::Statement(Statement &&) noexcept = default;
Statement &Statement::operator=(Statement &&) noexcept = default;

// Each name appears once, in order of first appearance, even though positions may list it several
// times.
QStringList Statement::parameterNames() const
{
    return platform::distinctInOrder(d->positions);
}

// Names are compared upper-cased, so :numexame matches "NUMEXAME".
bool Statement::hasParameter(QStringView name) const
{
    return d->positions.contains(name.toString().toUpper());
}

// A later value for the same name replaces the earlier one. A name the statement lacks is stored
// but never sent.
void Statement::set(QStringView name, const Value &value)
{
    d->values.insert(name.toString().toUpper(), value);
}

void Statement::clearParameters()
{
    d->values.clear();
}

// Only select and select-for-update statements go through a cursor in execute.
bool Statement::returnsRows() const
{
    return d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd;
}

ResultSet Statement::execute(Transaction &transaction)
{
    fb::Status status;
    IAttachment *att = d->connection->handle();
    ITransaction *tra = transaction.handle();
    ResultSet result;
    fb::guarded([&] {
        // Input message: each parameter typed after the value bound to it, so the server
        // converts (text to a number, a date, a blob…) exactly as it would a literal.
        IMessageMetadata *inMeta = nullptr;
        QByteArray inBuf;
        // With no parameters the input message stays null and nothing is built.
        const unsigned count = d->in->getCount(&status);
        if (count > 0) {
            IMetadataBuilder *b = d->in->getBuilder(&status);
            // Releases the builder on every exit, including a throw from inside the loop.
            struct R { IMetadataBuilder *b; ~R() { b->release(); } } rb{b};
            std::vector<Value> vals(count);
            for (unsigned i = 0; i < count; ++i) {
                const QString name = i < unsigned(d->positions.size()) ? d->positions[int(i)] : QString();
                vals[i] = d->values.value(name);
                const Value &v = vals[i];
                const unsigned described = d->in->getType(&status, i);
                // A null value keeps the server's own description of the slot.
                if (v.isNull())
                    continue;
                // Text or bytes aimed at a blob keep the blob description, so the second pass
                // writes them as a blob, with text converted to CP1252.
                if (described == SQL_BLOB && (v.isText() || v.isBytes()))
                    continue;
                if (v.isText()) {
                    const bool textColumn = described == SQL_TEXT || described == SQL_VARYING;
                    // The target's character set is declared only for text columns; any other
                    // target gets 0.
                    const unsigned cs = textColumn ? d->in->getCharSet(&status, i) : 0;
                    const qsizetype length = platform::toCp1252(v.toString()).size();
                    checkTextLength(name, length);
                    b->setType(&status, i, SQL_VARYING);
                    // The length is the CP1252 byte count, with a minimum of 1 so an empty string
                    // still gets a one-byte slot; "AP26" gives 4.
                    b->setLength(&status, i, unsigned(std::max<qsizetype>(1, length)));
                    b->setCharSet(&status, i, cs);
                } else if (v.isInteger()) {
                    b->setType(&status, i, SQL_INT64);
                    b->setLength(&status, i, 8);
                    b->setScale(&status, i, 0);
                } else if (v.isDecimal()) {
                    b->setType(&status, i, SQL_INT64);
                    b->setLength(&status, i, 8);
                    // A Decimal goes as a 64-bit integer with its own scale: units 12345 at scale
                    // -2 sends 123.45.
                    b->setScale(&status, i, v.toDecimal().scale);
                } else if (v.isDouble()) {
                    b->setType(&status, i, SQL_DOUBLE);
                    b->setLength(&status, i, 8);
                    b->setScale(&status, i, 0);
                } else if (v.isTimestamp()) {
                    b->setType(&status, i, SQL_TIMESTAMP);
                    b->setLength(&status, i, 8);
                } else if (v.isDate()) {
                    b->setType(&status, i, SQL_TYPE_DATE);
                    b->setLength(&status, i, 4);
                } else if (v.isTime()) {
                    b->setType(&status, i, SQL_TYPE_TIME);
                    b->setLength(&status, i, 4);
                } else if (v.isBytes()) {
                    b->setType(&status, i, SQL_BLOB);
                    b->setSubType(&status, i, 0);
                    b->setLength(&status, i, 8);
                } else if (v.isBool()) {
                    b->setType(&status, i, SQL_BOOLEAN);
                    b->setLength(&status, i, 1);
                }
            }
            // Offsets are read from the rebuilt metadata, not the prepared one, because types and
            // lengths have changed.
            inMeta = b->getMetadata(&status);
            inBuf = QByteArray(int(inMeta->getMessageLength(&status)), '\0');
            auto *buf = reinterpret_cast<unsigned char *>(inBuf.data());
            for (unsigned i = 0; i < count; ++i) {
                const Value &v = vals[i];
                unsigned char *p = buf + inMeta->getOffset(&status, i);
                // -1 in the null indicator marks SQL null; 0 marks a value present.
                store<short>(buf + inMeta->getNullOffset(&status, i), v.isNull() ? -1 : 0);
                if (v.isNull())
                    continue;
                switch (inMeta->getType(&status, i)) {
                case SQL_VARYING: {
                    const QByteArray bytes = platform::toCp1252(v.toString());
                    // Writes a two-byte length and then the bytes; checkTextLength has already
                    // kept the count to 32,765 at most.
                    store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
                    std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
                    break;
                }
                case SQL_INT64:
                    store<ISC_INT64>(p, v.isDecimal() ? v.toDecimal().units : v.toInt64());
                    break;
                case SQL_DOUBLE: store<double>(p, v.toDouble()); break;
                case SQL_TIMESTAMP: {
                    const QDateTime t = v.toDateTime();
                    ISC_TIMESTAMP ts{iscFromDate(t.date()), iscFromTime(t.time())};
                    store(p, ts);
                    break;
                }
                case SQL_TYPE_DATE: store<ISC_DATE>(p, iscFromDate(v.toDate())); break;
                case SQL_TYPE_TIME: store<ISC_TIME>(p, iscFromTime(v.isTime() ? std::get<QTime>(v.storage()) : QTime())); break;
                case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
                case SQL_BLOB: {
                    const QByteArray data = v.isText() ? platform::toCp1252(v.toString()) : v.toBytes();
                    // The blob is created in the executing transaction, and its id fills the
                    // 8-byte slot.
                    store(p, writeBlob(status, att, tra, data));
                    break;
                }
                default: break;
                }
            }
        }
        // Releases the built input metadata when the lambda ends, whether or not execution throws.
        struct RM { IMessageMetadata *m; ~RM() { if (m) m->release(); } } rm{inMeta};
        // A null buffer goes with the null metadata when there are no parameters.
        void *inPtr = inMeta ? inBuf.data() : nullptr;

        const unsigned outCount = d->out->getCount(&status);
        std::vector<Column> cols(outCount);
        for (unsigned i = 0; i < outCount; ++i) {
            Column &c = cols[i];
            c.name = platform::fromCp1252(d->out->getAlias(&status, i));
            // When the alias is empty, the column takes the field name.
            if (c.name.isEmpty())
                c.name = platform::fromCp1252(d->out->getField(&status, i));
            c.relation = platform::fromCp1252(d->out->getRelation(&status, i));
            c.scale = d->out->getScale(&status, i);
            c.type = columnType(d->out->getType(&status, i), c.scale, d->out->getSubType(&status, i));
            c.length = int(d->out->getLength(&status, i));
        }
        result.setColumns(cols);

        // One output buffer is reused for every fetched row, and each row is decoded out of it
        // before the next fetch overwrites it.
        QByteArray outBuf(int(d->out->getMessageLength(&status)), '\0');
        auto *ob = reinterpret_cast<unsigned char *>(outBuf.data());
        std::vector<OutField> fields(outCount);
        for (unsigned i = 0; i < outCount; ++i)
            fields[i] = describe(status, d->out, i);
        auto readRow = [&] {
            std::vector<Value> row(outCount);
            for (unsigned i = 0; i < outCount; ++i)
                row[i] = decode(status, att, tra, fields[i], ob);
            result.rows().push_back(std::move(row));
        };
        if (returnsRows()) {
            // Fetches until fetchNext stops returning RESULT_OK. On a throw the cursor is released
            // before the exception passes on.
            IResultSet *rs = d->stmt->openCursor(&status, tra, inMeta, inPtr, d->out, 0);
            try {
                while (rs->fetchNext(&status, ob) == IStatus::RESULT_OK)
                    readRow();
                rs->close(&status);
            } catch (...) {
                rs->release();
                throw;
            }
            m_affected = 0;
        } else {
            // A statement that is not a select may still return one row into the same buffer; it
            // is read only when output columns exist.
            d->stmt->execute(&status, tra, inMeta, inPtr, outCount ? d->out : nullptr, outCount ? ob : nullptr);
            if (outCount)
                readRow();
            m_affected = qint64(d->stmt->getAffectedRecords(&status));
        }
    });
    return result;
}

namespace {
// Prepares the statement, binds each pair by name, and moves the Statement out to the caller.
Statement bound(Transaction &t, const QString &sql, std::initializer_list<std::pair<QString, Value>> params)
{
    Statement s(t, sql);
    for (const auto &[name, value] : params)
        s.set(name, value);
    return s;
}
} // namespace

ResultSet query(Transaction &transaction, const QString &sql,
                std::initializer_list<std::pair<QString, Value>> params)
{
    // Prepares, binds and fetches in one call; the Statement is dropped afterwards.
    return bound(transaction, sql, params).execute(transaction);
}

qint64 execute(Transaction &transaction, const QString &sql,
               std::initializer_list<std::pair<QString, Value>> params)
{
    // Returns the count from this execute: the rows touched for DML, or 0 for a select.
    Statement s = bound(transaction, sql, params);
    s.execute(transaction);
    return s.affectedRows();
}

} // namespace corvelle::db
