#include "platform/IniFile.h"

#include "platform/Cp1252.h"
#include "platform/WholeFile.h"

#include <QFileInfo>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace corvelle::platform {
namespace {

// Each line keeps its own terminator, so lines a write does not touch go back byte for byte.
struct Line {
    QString text;
    QString eol;
};

std::vector<Line> splitLines(const QString &content)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype lf = content.indexOf(u'\n', start);
        if (lf < 0) {
            lines.push_back({content.mid(start), {}});
            break;
        }
        const bool crlf = lf > start && content[lf - 1] == u'\r';
        const qsizetype end = crlf ? lf - 1 : lf;
        lines.push_back({content.mid(start, end - start), crlf ? u"\r\n"_s : u"\n"_s});
        start = lf + 1;
    }
    return lines;
}

std::optional<QString> sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

std::optional<Entry> entryOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u';') || t.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    return Entry{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section and a key stand. Only the first section of a name counts, and in it only
// the first line of a key, as with the Windows functions.
struct Position {
    std::optional<size_t> section;
    std::optional<size_t> key;
    size_t lastEntry = 0; // the header or the last key line of the section
};

Position locate(const std::vector<Line> &lines, const QString &section, const QString &key)
{
    Position pos;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionOf(lines[i].text)) {
            if (pos.section)
                break;
            if (sameName(*name, section.trimmed()))
                pos.section = pos.lastEntry = i;
            continue;
        }
        if (!pos.section)
            continue;
        if (const auto entry = entryOf(lines[i].text)) {
            pos.lastEntry = i;
            if (sameName(entry->key, key.trimmed())) {
                pos.key = i;
                break;
            }
        }
    }
    return pos;
}

QString preferredEol(const std::vector<Line> &lines)
{
    for (const Line &l : lines)
        if (!l.eol.isEmpty())
            return l.eol;
    return u"\r\n"_s;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const FileContent content = readWholeFile(m_path);
    if (content.state != FileContent::State::Read)
        return defaultValue;
    const std::vector<Line> lines = splitLines(fromCp1252(content.bytes));
    const Position pos = locate(lines, section, key);
    if (!pos.key)
        return defaultValue;
    QString value = entryOf(lines[*pos.key].text)->value;
    // As Windows reads profiles: one pair of quotes around the whole value is not part of it
    // (a TALVORA.INI copied from a workstation may hold CaminhoBanco="D:\Lab\talvora.fdb").
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.left(MaxValueLength);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString unableToWrite = u"Unable to write to "_s + QFileInfo(m_path).absoluteFilePath();
    const FileContent content = readWholeFile(m_path);
    // Writing over a file whose content could not be read would lose every other setting.
    if (content.state == FileContent::State::Unreadable)
        throw IniFileError(unableToWrite);

    std::vector<Line> lines = splitLines(fromCp1252(content.bytes));
    const QString eol = preferredEol(lines);
    // A line break inside the value would end the line and turn the rest into keys or sections.
    QString flat = value;
    flat.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    const QString keyLine = key.trimmed() + u'=' + flat;

    const Position pos = locate(lines, section, key);
    if (pos.key) {
        // The spelling already in the file stays, so a save never looks like a new key.
        lines[*pos.key].text = entryOf(lines[*pos.key].text)->key + u'=' + flat;
    } else if (pos.section) {
        Line &last = lines[pos.lastEntry];
        if (last.eol.isEmpty())
            last.eol = eol;
        lines.insert(lines.begin() + qsizetype(pos.lastEntry) + 1, Line{keyLine, eol});
    } else {
        if (!lines.empty() && lines.back().eol.isEmpty())
            lines.back().eol = eol;
        lines.push_back({u'[' + section.trimmed() + u']', eol});
        lines.push_back({keyLine, eol});
    }

    QString text;
    for (const Line &l : lines)
        text += l.text + l.eol;
    if (!replaceWholeFile(m_path, toCp1252(text)))
        throw IniFileError(unableToWrite);
}

} // namespace corvelle::platform
