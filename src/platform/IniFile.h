#pragma once
// An INI file read and written the way the Windows profile functions do it, because Talvora
// and whatever else shares TALVORA.INI expect exactly that: section and key names match
// without regard to letter case, values are trimmed and cut at 2047 characters, a missing
// file, section or key reads as empty, and a write changes one line and leaves everything
// else (other keys, sections, comments, line order) as it was.
//
// Nothing is cached: every read opens the file anew, so a change made by hand while the
// program runs is seen by the next read. The file's bytes are Windows-1252.
#include "platform/Error.h"

#include <QString>

namespace corvelle::platform {

// The text is the one the standard error box shows: "Unable to write to " + full path.
class IniFileError : public Error {
public:
    using Error::Error;
};

class IniFile {
public:
    // The longest value a read returns; the rest of a longer value is ignored.
    static constexpr int MaxValueLength = 2047;

    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;

    // Updates the key's line in place, or appends the key at the end of its section, or
    // appends the section at the end of the file, or creates the file. Throws IniFileError
    // when the file cannot be written; the file is then unchanged.
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    QString m_path;
};

} // namespace corvelle::platform
