#pragma once
// A prepared statement with named parameters written ":NAME", as Talvora's SQL writes them.
// A name may occur several times; names compare without regard to case.
#include "db/ResultSet.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace Firebird { class IStatement; class IMessageMetadata; }

namespace corvelle::db {

class Connection;
class Transaction;

class Statement final {
public:
    // Prepares sql on the connection (the transaction is only needed for preparing).
    Statement(Transaction &transaction, const QString &sql);
    ~Statement();
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    QString sql() const { return m_sql; }
    // Parameter names in order of first appearance (upper case).
    QStringList parameterNames() const;
    bool hasParameter(QStringView name) const;
    void set(QStringView name, const Value &value);
    void clearParameters();
    bool returnsRows() const;

    // Runs the statement within transaction and fetches every row (none for updates).
    ResultSet execute(Transaction &transaction);
    // Rows changed by the last execute of an insert, update or delete.
    qint64 affectedRows() const { return m_affected; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_sql;
    qint64 m_affected = 0;
};

// Rewrites ":NAME" markers outside quotes and comments to "?", returning the names in
// position order. Exposed for tests.
QString positionalSql(const QString &sql, QStringList *names);

// Convenience: prepare, bind and run in one call.
ResultSet query(Transaction &transaction, const QString &sql,
                std::initializer_list<std::pair<QString, Value>> params = {});
qint64 execute(Transaction &transaction, const QString &sql,
               std::initializer_list<std::pair<QString, Value>> params = {});

} // namespace corvelle::db
