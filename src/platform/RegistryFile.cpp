#include "platform/RegistryFile.h"

#include "platform/RegeditFormat.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace corvelle::platform {
namespace {

using regedit::Hive;
using regedit::Value;

const QString Root = u"HKEY_CURRENT_USER"_s;

QStringList partsOf(const QString &key)
{
    return key.split(u'\\', Qt::SkipEmptyParts);
}

QString fullPath(const QStringList &parts)
{
    return (QStringList{Root} + parts).join(u'\\');
}

bool samePath(const QString &a, const QString &b)
{
    return regedit::normalizedPath(a).compare(regedit::normalizedPath(b), Qt::CaseInsensitive) == 0;
}

// True when path lies strictly below ancestor.
bool isUnder(const QString &path, const QString &ancestor)
{
    const QString p = regedit::normalizedPath(path);
    const QString a = regedit::normalizedPath(ancestor);
    return p.size() > a.size() && p[a.size()] == u'\\' && p.startsWith(a, Qt::CaseInsensitive);
}

std::optional<size_t> findKey(const Hive &hive, const QString &path)
{
    for (size_t i = 0; i < hive.keys.size(); ++i)
        if (samePath(hive.keys[i].path, path))
            return i;
    return std::nullopt;
}

// A key exists when it is listed or when a key below it is (hand-written files often list
// only the keys that hold values).
bool keyPresent(const Hive &hive, const QString &path)
{
    for (const auto &key : hive.keys)
        if (samePath(key.path, path) || isUnder(key.path, path))
            return true;
    return false;
}

// The spelling the file already uses for the child `part` of parent.
QString spelledChild(const Hive &hive, const QString &parent, const QString &part)
{
    const QString child = parent + u'\\' + part;
    const qsizetype depth = partsOf(parent).size();
    for (const auto &key : hive.keys)
        if (samePath(key.path, child) || isUnder(key.path, child))
            return partsOf(key.path)[depth];
    return part;
}

// Before the key's first descendant, else after its parent's last descendant, else at the
// end: the order regedit exports in.
void insertKey(Hive &hive, const QString &path)
{
    const QString parent = path.left(path.lastIndexOf(u'\\'));
    std::optional<size_t> at;
    for (size_t i = 0; i < hive.keys.size(); ++i) {
        if (isUnder(hive.keys[i].path, path)) {
            at = i;
            break;
        }
        if (samePath(hive.keys[i].path, parent) || isUnder(hive.keys[i].path, parent))
            at = i + 1;
    }
    hive.keys.insert(hive.keys.begin() + qsizetype(at.value_or(hive.keys.size())), regedit::Key{path, {}});
}

// Lists the key and its missing ancestors; returns the key's index.
size_t ensureKey(Hive &hive, const QStringList &parts)
{
    QString path = Root;
    for (const QString &part : parts) {
        path += u'\\' + spelledChild(hive, path, part);
        if (!keyPresent(hive, path))
            insertKey(hive, path);
    }
    if (!findKey(hive, path))
        insertKey(hive, path);
    return *findKey(hive, path);
}

Value *findValue(regedit::Key &key, const QString &name)
{
    for (auto &v : key.values)
        if (v.kind != Value::Kind::Comment && v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

const Value *findValue(const regedit::Key &key, const QString &name)
{
    return findValue(const_cast<regedit::Key &>(key), name);
}

// Reads never fail: a missing, unreadable or foreign file reads as an empty hive. Writes
// refuse the last two instead (see modify), so nobody's settings are overwritten unseen.
Hive readHive(const QString &file)
{
    const FileContent content = readWholeFile(file);
    if (content.state != FileContent::State::Read)
        return {};
    return regedit::parse(content.bytes).value_or(Hive{});
}

// Reads, changes and replaces the file under a lock, so that two programs of the same user
// writing at once do not lose each other's change. Returns the reason on failure.
template <class Change>
std::optional<QString> modify(const QString &file, Change change)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const QString unableToWrite = u"Unable to write to "_s + path;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return unableToWrite;
    QLockFile lock(path + u".lock"_s);
    if (!lock.tryLock(10000))
        return unableToWrite;
    const FileContent content = readWholeFile(path);
    if (content.state == FileContent::State::Unreadable)
        return u"Unable to read "_s + path;
    std::optional<Hive> hive = content.state == FileContent::State::Read
        ? regedit::parse(content.bytes) : Hive{};
    if (!hive)
        return path + u" is not a REGEDIT4 file"_s;
    change(*hive);
    if (!replaceWholeFile(path, regedit::format(*hive)))
        return unableToWrite;
    return std::nullopt;
}

QString invalidType(const QString &name)
{
    return u"Invalid data type for '%1'"_s.arg(name);
}

} // namespace

QString defaultRegistryPath()
{
    // The generic folder, not the application's own: the window and the command-line front end
    // are separate programs and must share one hive, as they would share one user on Windows.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/corvelle/HKEY_CURRENT_USER.reg"_s;
}

RegistryFile::RegistryFile(QString filePath) : m_filePath(std::move(filePath)) {}

bool RegistryFile::openKey(const QString &key, bool canCreate)
{
    const QStringList parts = partsOf(key);
    m_open = false;
    m_current.clear();
    // The hive's root always exists, listed in the file or not.
    bool present = parts.isEmpty() || keyPresent(readHive(m_filePath), fullPath(parts));
    if (!present && canCreate)
        present = !modify(m_filePath, [&](Hive &hive) { ensureKey(hive, parts); });
    if (present) {
        m_open = true;
        m_current = parts;
    }
    return present;
}

void RegistryFile::closeKey()
{
    m_open = false;
    m_current.clear();
}

QString RegistryFile::currentPath() const
{
    return m_current.join(u'\\');
}

bool RegistryFile::keyExists(const QString &key) const
{
    return keyPresent(readHive(m_filePath), fullPath(partsOf(key)));
}

bool RegistryFile::valueExists(const QString &name) const
{
    if (!m_open)
        return false;
    const Hive hive = readHive(m_filePath);
    const auto key = findKey(hive, fullPath(m_current));
    return key && findValue(hive.keys[*key], name);
}

int RegistryFile::readInteger(const QString &name) const
{
    const Hive hive = readHive(m_filePath);
    const auto key = m_open ? findKey(hive, fullPath(m_current)) : std::nullopt;
    const Value *v = key ? findValue(hive.keys[*key], name) : nullptr;
    if (!v)
        throw RegistryError(u"Failed to get data for '%1'"_s.arg(name));
    if (v->kind != Value::Kind::Dword)
        throw RegistryError(invalidType(name));
    return static_cast<int>(v->dword);
}

bool RegistryFile::readBool(const QString &name) const
{
    return readInteger(name) != 0;
}

QString RegistryFile::readString(const QString &name) const
{
    const Hive hive = readHive(m_filePath);
    const auto key = m_open ? findKey(hive, fullPath(m_current)) : std::nullopt;
    const Value *v = key ? findValue(hive.keys[*key], name) : nullptr;
    if (!v)
        return {};
    if (v->kind == Value::Kind::String)
        return v->text;
    if (const auto s = v->rawString())
        return *s;
    throw RegistryError(invalidType(name));
}

namespace {

void writeValue(const QString &file, bool open, const QStringList &current, Value value)
{
    const QString failed = u"Failed to set data for '%1'"_s.arg(value.name);
    if (!open)
        throw RegistryError(failed + u": no key is open"_s);
    const auto reason = modify(file, [&](Hive &hive) {
        // A key deleted by someone else since it was opened comes back, as the value must
        // live somewhere the next read finds it.
        regedit::Key &key = hive.keys[ensureKey(hive, current)];
        if (Value *existing = findValue(key, value.name)) {
            value.name = existing->name;
            *existing = std::move(value);
        } else {
            key.values.push_back(std::move(value));
        }
    });
    if (reason)
        throw RegistryError(failed + u": "_s + *reason);
}

} // namespace

void RegistryFile::writeInteger(const QString &name, int value)
{
    Value v;
    v.kind = Value::Kind::Dword;
    v.name = name;
    v.dword = static_cast<quint32>(value);
    writeValue(m_filePath, m_open, m_current, std::move(v));
}

void RegistryFile::writeBool(const QString &name, bool value)
{
    writeInteger(name, value ? 1 : 0);
}

void RegistryFile::writeString(const QString &name, const QString &value)
{
    Value v;
    v.kind = Value::Kind::String;
    v.name = name;
    v.text = value;
    writeValue(m_filePath, m_open, m_current, std::move(v));
}

} // namespace corvelle::platform
