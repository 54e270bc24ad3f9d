#include "schema/generator/SchemaDatabase.h"

#include "db/Error.h"
#include "db/Script.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <firebird/Interface.h>
#include <ibase.h>

namespace corvelle::schema {

namespace {

// A new database starts with forced (synchronous) writes, which makes every committed DDL
// statement wait for the disk: the schema then takes ten seconds instead of half of one.
// A database made for tests or for the demo has nothing to protect against a power cut, so
// the switch is turned off once, through an attachment of its own.
void useAsynchronousWrites(const QString &path, const db::ConnectionOptions &options)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *status = master->getStatus();
    ThrowStatusWrapper wrapper(status);
    IXpbBuilder *dpb = nullptr;
    IProvider *provider = nullptr;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&wrapper, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&wrapper, isc_dpb_user_name, options.user.toLatin1().constData());
        dpb->insertString(&wrapper, isc_dpb_password, options.password.toLatin1().constData());
        dpb->insertInt(&wrapper, isc_dpb_force_write, 0);
        provider = master->getDispatcher();
        const QByteArray name = platform::toCp1252(path);
        IAttachment *att = provider->attachDatabase(&wrapper, name.constData(), dpb->getBufferLength(&wrapper),
                                                    dpb->getBuffer(&wrapper));
        att->detach(&wrapper);
    } catch (const FbException &e) {
        char text[1024];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        if (provider) provider->release();
        if (dpb) dpb->dispose();
        status->dispose();
        throw db::Error(QString::fromLocal8Bit(text));
    }
    provider->release();
    dpb->dispose();
    status->dispose();
}

} // namespace

QString schemaText()
{
    QFile file(QStringLiteral(":/corvelle/schema/talvora.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("The built-in schema is missing from this program."));
    return QString::fromUtf8(file.readAll());
}

db::Connection createDatabaseFromSchema(const QString &path, const db::ConnectionOptions &options)
{
    const QString ddl = schemaText();
    db::Connection::create(path, options).close();
    db::Connection connection;
    try {
        useAsynchronousWrites(path, options);
        connection = db::Connection::open(path, options);
        db::runScript(connection, ddl);
    } catch (...) {
        // A half-made database is worse than none: it would be mistaken for a good one later.
        try {
            if (!connection.isOpen())
                connection = db::Connection::open(path, options);
            connection.drop();
        } catch (...) {
        }
        throw;
    }
    return connection;
}

} // namespace corvelle::schema
