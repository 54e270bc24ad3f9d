/*
 * Holds at most one Transaction in an optional and starts it with the connection and options the
 * slot was built with. inTransaction() needs both an engaged optional and an active handle. commit
 * empties the slot only when commit succeeds, and rollback empties it in every case.
 */
#include "db/TransactionSlot.h"

#include "db/Error.h"

namespace corvelle::db {

Transaction &TransactionSlot::ensureStarted()
{
    if (!inTransaction())
        startTransaction();
    return *m_tx;
}

void TransactionSlot::startTransaction()
{
    if (inTransaction())
        throw Error(QStringLiteral("Transaction %1 is already active").arg(m_name));
    // Builds the Transaction in place; its constructor throws when the connection is not open, and
    // the slot then stays empty.
    m_tx.emplace(*m_connection, m_options);
}

void TransactionSlot::commit()
{
    if (!inTransaction())
        throw Error(QStringLiteral("Transaction %1 is not active").arg(m_name));
    m_tx->commit();
    m_tx.reset();
}

void TransactionSlot::rollback()
{
    if (!inTransaction())
        throw Error(QStringLiteral("Transaction %1 is not active").arg(m_name));
    // A moved-from optional is still engaged, holding an inactive Transaction, so reset is needed;
    // the slot is emptied before rollback can throw.
    std::optional<Transaction> tx = std::move(m_tx);
    m_tx.reset();
    tx->rollback();
}

void TransactionSlot::commitRetaining()
{
    // Starts a transaction first when none is active, so this call never fails for want of one.
    ensureStarted().commitRetaining();
}

} // namespace corvelle::db
