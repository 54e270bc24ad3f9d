#pragma once
// One started Firebird transaction. Move-only; a transaction still active when it is
// destroyed is rolled back, so nothing half-done is ever committed by accident.
#include <memory>

namespace Firebird { class ITransaction; }

namespace corvelle::db {

class Connection;

struct TransactionOptions {
    // Talvora's parameters for every transaction: each statement sees what was committed
    // before it started, and a lock conflict fails at once instead of waiting.
    bool readCommitted = true;
    bool recVersion = true;
    bool wait = false;
    bool readOnly = false;

    TransactionOptions &setReadOnly(bool on) { readOnly = on; return *this; }
    TransactionOptions &setWait(bool on) { wait = on; return *this; }
};

class Transaction final {
public:
    explicit Transaction(Connection &connection, const TransactionOptions &options = {});
    ~Transaction();
    Transaction(Transaction &&) noexcept;
    Transaction &operator=(Transaction &&) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_tra != nullptr; }
    void commit();
    void rollback();
    // Commits and keeps the transaction open (its snapshot and cursors stay usable).
    void commitRetaining();

    Connection &connection() const { return *m_connection; }
    Firebird::ITransaction *handle() const { return m_tra; }

private:
    Connection *m_connection = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
};

} // namespace corvelle::db
