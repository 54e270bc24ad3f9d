#pragma once
// The per-user registry kept as a REGEDIT4 text file, so people can read it, edit it and hand
// it to regedit. This holds the file's model and its reading and writing; RegistryFile gives
// it the registry's operations.
//
// Only the two kinds the program uses are understood (strings and dwords); every other line
// (hex: data of other types, comments, keys of other hives) is kept as it was written, so a
// rewrite never loses what someone else put there.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvelle::platform::regedit {

inline constexpr char16_t Header[] = u"REGEDIT4";

struct Value {
    enum class Kind { String, Dword, Raw, Comment };
    Kind kind = Kind::String;
    QString name;      // "" is the key's default value, written @
    QString text;      // String
    quint32 dword = 0; // Dword
    // Raw: the data after '=' and its continuation lines as written; Comment: the whole line.
    QStringList raw;

    // For Raw values written hex(1): or hex(2): (ANSI strings in REGEDIT4), their text.
    std::optional<QString> rawString() const;
};

struct Key {
    QString path; // full path as first spelled, hive included: HKEY_CURRENT_USER\SOFTWARE\...
    std::vector<Value> values;
};

struct Hive {
    QStringList preamble; // lines before the first key, the header excluded
    std::vector<Key> keys;
};

// nullopt when the bytes are not a REGEDIT4 file; an empty file is an empty hive.
std::optional<Hive> parse(const QByteArray &bytes);
QByteArray format(const Hive &hive);

// Key paths compare without regard to letter case, empty parts ignored.
QString normalizedPath(const QString &path);

} // namespace corvelle::platform::regedit
