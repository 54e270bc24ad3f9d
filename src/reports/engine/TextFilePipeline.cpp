/*
 * Reads a delimited text file into memory and serves its values one record at a time. open reads
 * the whole file at once, decodes it from Windows-1252, splits it into lines and splits each line
 * into values. Fields must be declared with setFields beforehand, because value matches a field by
 * name and then takes the column at that field's position. close discards the records, and first
 * and next move the cursor until eof.
 */
#include "reports/engine/TextFilePipeline.h"

#include "platform/Cp1252.h"
#include "reports/engine/PipelineError.h"

#include <QFile>
#include <algorithm>

namespace corvelle::reports::engine {

TextFilePipeline::TextFilePipeline(QString name, QString userName)
    : Pipeline(std::move(name), std::move(userName))
{
}

// This replaces any earlier declarations, and the list order fixes each field's column. A width of
// zero or less means values are never cut.
void TextFilePipeline::setFields(const QList<QPair<QString, int>> &fields)
{
    m_fields.clear();
    for (const auto &f : fields)
        m_fields.append(FieldDef{f.first, FieldType::Text, f.second, {}});
}

void TextFilePipeline::open()
{
    // A second open does nothing and does not reread the file, so close must come first to reload
    // it.
    if (m_open)
        return;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PipelineError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                .arg(m_fileName, file.errorString()));
    const QString text = platform::fromCp1252(file.readAll());
    m_records.clear();
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last record; it does not start an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Removing a trailing carriage return lets CRLF files read like LF files. A blank line in the
    // middle still becomes a record holding one empty value.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        m_records.append(splitLine(line));
    }
    m_pos = 0;
    m_open = true;
}

void TextFilePipeline::close()
{
    m_open = false;
    m_records.clear();
    m_pos = 0;
}

void TextFilePipeline::next()
{
    // The cursor stops at the record count, so eof stays true and repeated next calls do nothing.
    if (m_pos < m_records.size())
        ++m_pos;
}

// A value may be quoted to hold the delimiter; a doubled quote inside quotes is one quote.
QStringList TextFilePipeline::splitLine(const QString &line) const
{
    // With a comma as delimiter, the line a,"b,""c""",d gives three values: a, then b,"c" with a
    // comma and quotes inside, then d. A quote opens quoting only when nothing but spaces precedes
    // it, and those spaces are dropped. A quote after text stays literal, and text after a closing
    // quote is appended as-is.
    QStringList values;
    QString current;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    current += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"') && current.trimmed().isEmpty()) {
            current.clear();
            quoted = true;
        } else if (c == m_delimiter) {
            values.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    values.append(current);
    return values;
}

// Names match without regard to case. An unknown field gives an invalid QVariant, and a record
// with too few columns gives an empty string. For example, width 3 turns "abcdef" into "abc".
QVariant TextFilePipeline::value(const QString &field) const
{
    if (m_records.isEmpty())
        return {};
    // Past the end the last record stays current.
    const QStringList &record = m_records[std::min(m_pos, int(m_records.size()) - 1)];
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        const QString v = record.value(i);
        return m_fields[i].width > 0 ? v.left(m_fields[i].width) : v;
    }
    return {};
}

} // namespace corvelle::reports::engine
