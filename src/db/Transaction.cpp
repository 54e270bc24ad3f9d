/*
 * Starts a Firebird transaction with a parameter block built from TransactionOptions, and ends it
 * by commit, rollback or commitRetaining. The only state is m_tra: it is non-null while the
 * transaction is active and is set to null by commit, by rollback or when the object is moved
 * from. The destructor and move assignment roll back any transaction still active and swallow the
 * errors. Each of the three ending calls throws Error when m_tra is already null.
 */
#include "db/Transaction.h"

#include "db/Connection.h"
#include "db/Firebird.h"

#include <ibase.h>

using namespace Firebird;

namespace corvelle::db {

Transaction::Transaction(Connection &connection, const TransactionOptions &o) : m_connection(&connection)
{
    // The connection is checked before any engine call; when it gives no reason, the message is
    // just "Database not assigned".
    if (!connection.isOpen()) {
        const QString why = connection.unavailableReason();
        throw Error(why.isEmpty() ? QStringLiteral("Database not assigned")
                                  : QStringLiteral("Sem conexão com o banco de dados. ") + why
                                        + QStringLiteral("\r\rDatabase not assigned"));
    }
    fb::Status status;
    m_tra = fb::guarded([&] {
        IXpbBuilder *tpb = fb::util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        // Disposes the builder on every exit from the lambda, including when an insertTag or
        // startTransaction throws.
        struct Disposer { IXpbBuilder *b; ~Disposer() { b->dispose(); } } disposer{tpb};
        // With default options the block reads: write, read_committed, rec_version, nowait.
        tpb->insertTag(&status, o.readOnly ? isc_tpb_read : isc_tpb_write);
        if (o.readCommitted) {
            tpb->insertTag(&status, isc_tpb_read_committed);
            tpb->insertTag(&status, o.recVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        } else {
            tpb->insertTag(&status, isc_tpb_concurrency);
        }
        tpb->insertTag(&status, o.wait ? isc_tpb_wait : isc_tpb_nowait);
        // The buffer is read only after every tag is in, since its length and contents grow with
        // each insertTag.
        return connection.handle()->startTransaction(&status, tpb->getBufferLength(&status),
                                                     tpb->getBuffer(&status));
    });
}

Transaction::~Transaction()
{
    if (!m_tra)
        return;
    // rollback throws when the engine refuses, and a destructor must not let that escape.
    try {
        rollback();
    } catch (...) {
        // Rolling back in a destructor must not throw; the engine drops it with the attachment.
    }
}

// The source's handle is set to null, so exactly one of the two objects ends the transaction.
Transaction::Transaction(Transaction &&o) noexcept : m_connection(o.m_connection), m_tra(o.m_tra)
{
    o.m_tra = nullptr;
}

Transaction &Transaction::operator=(Transaction &&o) noexcept
{
    if (this != &o) {
        if (m_tra) {
            // The transaction this object held is ended before it takes over the other one, so it
            // is not left open.
            try { rollback(); } catch (...) {}
        }
        m_connection = o.m_connection;
        m_tra = o.m_tra;
        o.m_tra = nullptr;
    }
    return *this;
}

void Transaction::commit()
{
    if (!m_tra)
        throw Error(QStringLiteral("Transaction is not active"));
    fb::Status status;
    fb::guarded([&] { m_tra->commit(&status); });
    // Cleared only after commit returns; if commit throws, m_tra stays set and the destructor
    // later rolls it back.
    m_tra = nullptr; // commit releases the interface
}

void Transaction::rollback()
{
    if (!m_tra)
        throw Error(QStringLiteral("Transaction is not active"));
    // m_tra is cleared before the engine call, so a failed rollback leaves this object inactive;
    // on failure the interface is released here and the error is thrown again.
    ITransaction *tra = m_tra;
    m_tra = nullptr;
    fb::Status status;
    try {
        tra->rollback(&status);
    } catch (const FbException &e) {
        tra->release();
        fb::raise(e);
    }
}

void Transaction::commitRetaining()
{
    if (!m_tra)
        throw Error(QStringLiteral("Transaction is not active"));
    fb::Status status;
    // m_tra stays set, so isActive() remains true and the same handle keeps serving statements.
    fb::guarded([&] { m_tra->commitRetaining(&status); });
}

} // namespace corvelle::db
