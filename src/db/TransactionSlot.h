#pragma once
// A named transaction of the data module (trFBTalvora, trMultiUso, …): it starts when a query
// that uses it opens and none is active, and the caller ends it with commit or rollback.
#include "db/Transaction.h"

#include <QString>
#include <optional>

namespace corvelle::db {

class Connection;

class TransactionSlot final {
public:
    TransactionSlot(QString name, Connection &connection, TransactionOptions options = {})
        : m_name(std::move(name)), m_connection(&connection), m_options(options) {}

    QString name() const { return m_name; }
    Connection &connection() const { return *m_connection; }
    bool inTransaction() const { return m_tx && m_tx->isActive(); }
    // Starts a transaction if none is active and returns it.
    Transaction &ensureStarted();
    void startTransaction();
    void commit();
    void rollback();
    void commitRetaining();

private:
    QString m_name;
    Connection *m_connection;
    TransactionOptions m_options;
    std::optional<Transaction> m_tx;
};

} // namespace corvelle::db
