/*
 * Turns REGEDIT4 bytes, decoded as CP-1252, into a Hive and writes a Hive back out. parse splits
 * the text into lines and requires the header as the first non-blank line. After that, a bracketed
 * line starts a new key, a quoted or @ line after a key goes to readValue, and any other line is
 * kept verbatim as preamble or as a Comment value. format writes the header, the preamble, a blank
 * line, then each key with its values and a trailing blank line, ending every line in CR LF and
 * encoding the result as CP-1252.
 */
#include "platform/RegeditFormat.h"

#include "platform/Cp1252.h"

using namespace Qt::Literals::StringLiterals;

namespace corvelle::platform::regedit {
namespace {

const QString Eol = u"\r\n"_s;

struct Quoted {
    QString text;
    qsizetype end; // just past the closing quote
};

// REGEDIT4 knows two escapes, \\ and \"; any other backslash stands for itself.
std::optional<Quoted> readQuoted(const QString &s, qsizetype at)
{
    // Gives nullopt when there is no opening quote at `at`, or when the text ends before a closing
    // quote.
    if (at >= s.size() || s[at] != u'"')
        return std::nullopt;
    QString out;
    for (qsizetype i = at + 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"')
            return Quoted{out, i + 1};
        // A backslash before any other character stays in the text, so "a\nb" keeps its backslash.
        if (c == u'\\' && i + 1 < s.size() && (s[i + 1] == u'\\' || s[i + 1] == u'"'))
            out += s[++i];
        else
            out += c;
    }
    return std::nullopt;
}

QString quoted(const QString &s)
{
    QString out = s;
    // Backslashes are escaped before quotes; in the other order, the backslashes added before
    // quotes would be doubled again.
    out.replace(u"\\"_s, u"\\\\"_s).replace(u"\""_s, u"\\\""_s);
    return u'"' + out + u'"';
}

qsizetype skipBlanks(const QString &s, qsizetype at)
{
    while (at < s.size() && (s[at] == u' ' || s[at] == u'\t'))
        ++at;
    return at;
}

std::optional<quint32> readDword(const QString &data)
{
    if (!data.startsWith(u"dword:"_s, Qt::CaseInsensitive))
        return std::nullopt;
    const QString digits = data.mid(6).trimmed();
    // At most eight hex digits, so the value fits 32 bits: "dword:ff" reads 255, while
    // "dword:123456789" is refused and the line is kept as Raw.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const quint32 v = digits.toUInt(&ok, 16);
    return ok ? std::optional<quint32>(v) : std::nullopt;
}

bool continues(const QString &line)
{
    // Trimmed, so blanks after the final backslash still mark a continuation.
    return line.trimmed().endsWith(u'\\');
}

// Parses one value line; lines holds the whole file so that hex data can take its
// continuation lines, and i moves past them.
std::optional<Value> readValue(const QStringList &lines, qsizetype &i)
{
    const QString t = lines[i].trimmed();
    Value v;
    qsizetype pos = 0;
    if (t.startsWith(u'@')) {
        pos = 1;
    } else {
        const auto name = readQuoted(t, 0);
        if (!name)
            return std::nullopt;
        v.name = name->text;
        pos = name->end;
    }
    pos = skipBlanks(t, pos);
    if (pos >= t.size() || t[pos] != u'=')
        return std::nullopt;
    const QString data = t.mid(skipBlanks(t, pos + 1));

    // Counts as a string only when nothing but blanks follows the closing quote; "x"y is tried as
    // a dword, then kept as Raw.
    if (const auto s = readQuoted(data, 0); s && data.mid(s->end).trimmed().isEmpty()) {
        v.kind = Value::Kind::String;
        v.text = s->text;
    } else if (const auto d = readDword(data)) {
        v.kind = Value::Kind::Dword;
        v.dword = *d;
    } else {
        v.kind = Value::Kind::Raw;
        v.raw << data;
        // Continuation lines are kept untrimmed, and i is left on the last one so that parse's ++i
        // moves past it; a backslash on the file's last line takes nothing more.
        while (continues(lines[i]) && i + 1 < lines.size())
            v.raw << lines[++i];
    }
    return v;
}

QStringList hexLines(const QString &prefix, const QByteArray &bytes)
{
    // Wrapped as regedit wraps it: a line of at most about 80 columns, continued by "\".
    QStringList lines{prefix};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QString &line = lines.last();
        line += QString::asprintf("%02x", static_cast<unsigned char>(bytes[i]));
        if (i + 1 < bytes.size()) {
            line += u',';
            // Checked only between bytes, so the last byte never leaves a dangling backslash; each
            // byte adds three characters, including its comma.
            if (line.size() > 74) {
                line += u'\\';
                lines << u"  "_s;
            }
        }
    }
    return lines;
}

QString nameText(const QString &name)
{
    return name.isEmpty() ? u"@"_s : quoted(name);
}

void formatValue(const Value &v, QString &out)
{
    switch (v.kind) {
    case Value::Kind::Comment:
        // Comment lines were kept whole in raw[0], with their original indentation.
        out += v.raw.value(0) + Eol;
        return;
    case Value::Kind::Dword:
        // %08x pads to eight lowercase digits: 255 becomes dword:000000ff.
        out += nameText(v.name) + u'=' + QString::asprintf("dword:%08x", v.dword) + Eol;
        return;
    case Value::Kind::String:
        if (!v.text.contains(u'\r') && !v.text.contains(u'\n')) {
            out += nameText(v.name) + u'=' + quoted(v.text) + Eol;
            return;
        }
        // A quoted REGEDIT4 string cannot hold a line break; hex(1) (REG_SZ as ANSI bytes
        // with the closing zero) can.
        for (const QString &line : hexLines(nameText(v.name) + u"=hex(1):"_s,
                                            toCp1252(v.text) + QByteArray(1, '\0')))
            out += line + Eol;
        return;
    case Value::Kind::Raw:
        // Raw data and its continuation lines come back exactly as parse stored them.
        out += nameText(v.name) + u'=' + v.raw.value(0) + Eol;
        for (qsizetype i = 1; i < v.raw.size(); ++i)
            out += v.raw[i] + Eol;
        return;
    }
}

} // namespace

std::optional<QString> Value::rawString() const
{
    if (kind != Kind::Raw || raw.isEmpty())
        return std::nullopt;
    const QString first = raw.first();
    if (!first.startsWith(u"hex(1):"_s, Qt::CaseInsensitive)
        && !first.startsWith(u"hex(2):"_s, Qt::CaseInsensitive))
        return std::nullopt;
    // 7 is the length of "hex(1):" and of "hex(2):".
    QString digits = first.mid(7);
    for (qsizetype i = 1; i < raw.size(); ++i)
        digits += raw[i];
    // Removing backslashes and blanks joins the continuation lines into one comma list.
    digits.remove(u'\\').remove(u' ').remove(u'\t');
    QByteArray bytes;
    for (const QString &b : digits.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = b.toUInt(&ok, 16);
        // Any byte above 0xFF or any non-hex entry refuses the whole value.
        if (!ok || v > 0xFF)
            return std::nullopt;
        bytes += char(v);
    }
    // The text stops at the first zero byte: 41,00,42 reads as "A".
    const qsizetype zero = bytes.indexOf('\0');
    return fromCp1252(zero < 0 ? bytes : bytes.left(zero));
}

std::optional<Hive> parse(const QByteArray &bytes)
{
    QStringList lines = fromCp1252(bytes).split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);

    Hive hive;
    qsizetype i = 0;
    while (i < lines.size() && lines[i].trimmed().isEmpty())
        ++i;
    // An empty file, or one of blank lines only, is an empty hive rather than a refusal.
    if (i == lines.size())
        return hive;
    if (lines[i].trimmed() != QString::fromUtf16(Header))
        return std::nullopt;

    for (++i; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.isEmpty())
            continue;
        if (t.startsWith(u'[')) {
            const qsizetype close = t.lastIndexOf(u']');
            // The path is what lies between '[' and the last ']', so "[A\B] ;x" gives A\B; with no
            // ']', the rest of the line is taken.
            hive.keys.push_back({(close > 0 ? t.mid(1, close - 1) : t.mid(1)).trimmed(), {}});
            continue;
        }
        // Value lines before any key, and lines readValue rejects, fall through and are kept
        // verbatim.
        if (!hive.keys.empty() && (t.startsWith(u'"') || t.startsWith(u'@'))) {
            if (auto v = readValue(lines, i)) {
                hive.keys.back().values.push_back(std::move(*v));
                continue;
            }
        }
        // Comments and lines not understood stay where they were.
        if (hive.keys.empty())
            hive.preamble << lines[i];
        else
            hive.keys.back().values.push_back({Value::Kind::Comment, {}, {}, 0, {lines[i]}});
    }
    return hive;
}

QByteArray format(const Hive &hive)
{
    QString out = QString::fromUtf16(Header) + Eol;
    for (const QString &line : hive.preamble)
        out += line + Eol;
    // Always written, even with no preamble, so the first key is set off by a blank line.
    out += Eol;
    for (const Key &key : hive.keys) {
        out += u'[' + key.path + u']' + Eol;
        for (const Value &v : key.values)
            formatValue(v, out);
        out += Eol;
    }
    return toCp1252(out);
}

QString normalizedPath(const QString &path)
{
    // Only drops empty parts, so "\A\\B\" becomes "A\B"; letter case is left for the caller to
    // compare.
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

} // namespace corvelle::platform::regedit
