#pragma once
// The current user's registry hive (HKEY_CURRENT_USER), which Talvora's settings live in,
// kept as one REGEDIT4 text file. The operations follow Delphi's TRegistry as the settings
// store uses it: open or create a key, test a value, read and write 32-bit integers, booleans
// and strings, with TRegistry's error texts.
//
// Nothing is cached: every read reads the file, so a change made by another program or by
// hand is seen at once, and every write replaces the whole file atomically.
#include "platform/Error.h"

#include <QString>
#include <QStringList>

namespace corvelle::platform {

// The text is the registry library's own, e.g. "Invalid data type for 'rcNumCopiasLaud'".
class RegistryError : public Error {
public:
    using Error::Error;
};

// The user's file: <configuration home>/corvelle/HKEY_CURRENT_USER.reg.
QString defaultRegistryPath();

class RegistryFile {
public:
    explicit RegistryFile(QString filePath);

    const QString &filePath() const { return m_filePath; }

    // key is a path below HKEY_CURRENT_USER ("\SOFTWARE\Brovane\Talvora" or without the
    // leading backslash; "" is the hive's root). Key names match without regard to letter
    // case and keep the spelling they were first written with. Returns false when the key
    // does not exist and may not or cannot be created; no key is open then.
    bool openKey(const QString &key, bool canCreate);
    void closeKey();
    bool hasCurrentKey() const { return m_open; }
    // The open key's path below HKEY_CURRENT_USER, without leading backslash.
    QString currentPath() const;

    bool keyExists(const QString &key) const;
    bool valueExists(const QString &name) const;

    // Throws RegistryError "Failed to get data for '<name>'" when the value is missing and
    // "Invalid data type for '<name>'" when it is not a dword.
    int readInteger(const QString &name) const;
    bool readBool(const QString &name) const;
    // A missing value reads as ""; a value that is not a string throws "Invalid data type".
    QString readString(const QString &name) const;

    // Throw RegistryError "Failed to set data for '<name>'" (with the reason) when no key is
    // open or the file cannot be written; the file is then unchanged.
    void writeInteger(const QString &name, int value);
    void writeBool(const QString &name, bool value);
    void writeString(const QString &name, const QString &value);

private:
    QString m_filePath;
    QStringList m_current; // parts of the open key's path
    bool m_open = false;
};

} // namespace corvelle::platform
