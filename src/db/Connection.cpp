/*
 * Wraps one Firebird attachment. open and create build the parameter block and attach through the
 * dispatcher, and the object owns the attachment until close, drop, destruction or a move ends it.
 * close and drop share one ending routine that clears the pointer before calling the engine, so a
 * failed end still leaves the connection closed.
 */
#include "db/Connection.h"

#include "db/Firebird.h"
#include "platform/Cp1252.h"

#include <ibase.h>

using namespace Firebird;

namespace corvelle::db {
namespace {

IAttachment *attach(const QString &database, const ConnectionOptions &o, bool create)
{
    // A blank name fails before any engine call.
    if (database.trimmed().isEmpty())
        throw Error(QStringLiteral("Database name is missing"));
    fb::Status status;
    return fb::guarded([&] {
        IXpbBuilder *dpb = fb::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        // The builder and the provider are freed by these local guards on every path out,
        // including an engine error.
        struct Disposer { IXpbBuilder *b; ~Disposer() { b->dispose(); } } disposer{dpb};
        dpb->insertString(&status, isc_dpb_user_name, o.user.toLatin1().constData());
        dpb->insertString(&status, isc_dpb_password, o.password.toLatin1().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, o.charset.toLatin1().constData());
        dpb->insertInt(&status, isc_dpb_sql_dialect, o.dialect);
        // Forced writes are sent only when the options set them; otherwise the database keeps its
        // own setting.
        if (o.forcedWrites)
            dpb->insertInt(&status, isc_dpb_force_write, *o.forcedWrites ? 1 : 0);
        // Only a new database gets the 8192-byte page size and the WIN1252 default character set.
        if (create) {
            dpb->insertInt(&status, isc_dpb_page_size, 8192);
            dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1252");
        }
        IProvider *provider = fb::master()->getDispatcher();
        struct Releaser { IProvider *p; ~Releaser() { p->release(); } } releaser{provider};
        // The file name is passed as CP1252 bytes, so a path must be representable in that
        // encoding.
        const QByteArray name = platform::toCp1252(database);
        const unsigned len = dpb->getBufferLength(&status);
        const unsigned char *buf = dpb->getBuffer(&status);
        return create ? provider->createDatabase(&status, name.constData(), len, buf)
                      : provider->attachDatabase(&status, name.constData(), len, buf);
    });
}

} // namespace

Connection::Connection(IAttachment *att, QString database) : m_att(att), m_database(std::move(database)) {}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
        // A destructor cannot report; the attachment is gone either way.
    }
}

// The moved-from object is left without an attachment, so its destructor does nothing.
Connection::Connection(Connection &&o) noexcept : m_att(o.m_att), m_database(std::move(o.m_database)), m_why(std::move(o.m_why))
{
    o.m_att = nullptr;
}

Connection &Connection::operator=(Connection &&o) noexcept
{
    if (this != &o) {
        // The current attachment is closed, ignoring failures, before the other's is taken.
        try { close(); } catch (...) {}
        m_att = o.m_att;
        m_database = std::move(o.m_database);
        m_why = std::move(o.m_why);
        o.m_att = nullptr;
    }
    return *this;
}

Connection Connection::open(const QString &database, const ConnectionOptions &options)
{
    return Connection(attach(database, options, false), database);
}

Connection Connection::create(const QString &database, const ConnectionOptions &options)
{
    return Connection(attach(database, options, true), database);
}

namespace {
// Detaching and dropping both end the attachment; the interface must be released even when the
// engine refuses, and the connection counts as closed either way.
template <typename End>
void finish(IAttachment *&att, End end)
{
    if (!att)
        return;
    IAttachment *a = att;
    att = nullptr;
    fb::Status status;
    try {
        end(a, status);
    } catch (const FbException &e) {
        // On failure the interface is still released and the error rethrown; the pointer was
        // already cleared.
        a->release();
        fb::raise(e);
    }
}
} // namespace

void Connection::close()
{
    finish(m_att, [](IAttachment *a, fb::Status &st) { a->detach(&st); });
}

void Connection::drop()
{
    finish(m_att, [](IAttachment *a, fb::Status &st) { a->dropDatabase(&st); });
}

} // namespace corvelle::db
