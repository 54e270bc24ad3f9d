#pragma once
// A folder the test process cannot write into. Permission bits do not stop root, so when the
// tests run as root the write under test is done with the effective user "nobody".
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace corvelle::platform::testing {

class ReadOnlyFolder {
public:
    // A subfolder of base; base must outlive this object.
    explicit ReadOnlyFolder(const QTemporaryDir &base) : m_path(base.filePath(QStringLiteral("ro")))
    {
        QDir().mkpath(m_path);
        // Traversable by anyone, so "nobody" meets the folder's own bits and nothing else.
        QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                               | QFile::ReadOther | QFile::ExeOther
                                               | QFile::ReadGroup | QFile::ExeGroup);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }

    // Files placed before the folder is locked stay writable themselves, so only the folder
    // stands in the way.
    void lock() const
    {
        for (const QString &name : QDir(m_path).entryList(QDir::Files))
            QFile::setPermissions(QDir(m_path).filePath(name), QFileDevice::Permissions::fromInt(0x6666) /* rw for all */);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    }

    // The folder open to everyone and the file writable but not readable: only a writer that
    // insists on reading the old content first is stopped.
    void hideFromReading(const QString &name) const
    {
        QFile::setPermissions(m_path, QFileDevice::Permissions::fromInt(0x7777) /* rwx for all */);
        QFile::setPermissions(filePath(name), QFileDevice::WriteOwner | QFileDevice::WriteUser
                                                  | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    }

private:
    QString m_path;
};

// While alive, the process acts as "nobody" if it was root.
class Unprivileged {
public:
    Unprivileged()
    {
        if (::geteuid() == 0)
            m_dropped = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~Unprivileged()
    {
        if (m_dropped) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

private:
    bool m_dropped = false;
};

} // namespace corvelle::platform::testing
