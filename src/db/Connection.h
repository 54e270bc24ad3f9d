#pragma once
// The attachment to a Talvora database. A database string "server:path" goes through the
// server; a bare path is opened by the embedded engine in this process.
#include <QString>
#include <memory>
#include <optional>

namespace Firebird { class IAttachment; }

namespace corvelle::db {

struct ConnectionOptions {
    QString user = QStringLiteral("sysdba");
    QString password = QStringLiteral("pinecrest");
    // Talvora's texts are Windows-1252 bytes; NONE hands them over untouched and the program
    // converts at its boundary.
    QString charset = QStringLiteral("NONE");
    int dialect = 3;
    // Forced (synchronous) writes are the engine's default and what a lab's database needs.
    // Throwaway databases for tests and the demo turn them off: every committed DDL statement
    // would otherwise wait for the disk.
    std::optional<bool> forcedWrites;

    ConnectionOptions &setUser(QString u) { user = std::move(u); return *this; }
    ConnectionOptions &setPassword(QString p) { password = std::move(p); return *this; }
    ConnectionOptions &setCharset(QString c) { charset = std::move(c); return *this; }
    ConnectionOptions &setForcedWrites(bool on) { forcedWrites = on; return *this; }
};

class Connection final {
public:
    Connection() = default;
    ~Connection();
    Connection(Connection &&) noexcept;
    Connection &operator=(Connection &&) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    static Connection open(const QString &database, const ConnectionOptions &options = {});
    // Creates a new database file (default character set WIN1252, page size 8192).
    static Connection create(const QString &database, const ConnectionOptions &options = {});

    bool isOpen() const { return m_att != nullptr; }
    QString database() const { return m_database; }
    void close();
    // Drops the database file; the connection is closed afterwards.
    void drop();

    Firebird::IAttachment *handle() const { return m_att; }

    // A connection that could not be opened keeps why, so that whatever needs it later tells
    // the operator the reason and not only that there is no database.
    void setUnavailable(QString database, QString why) { m_database = std::move(database); m_why = std::move(why); }
    QString unavailableReason() const { return m_att ? QString() : m_why; }

private:
    Connection(Firebird::IAttachment *att, QString database);
    Firebird::IAttachment *m_att = nullptr;
    QString m_database;
    QString m_why;
};

} // namespace corvelle::db
