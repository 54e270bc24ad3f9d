/*
 * Inspects TALVORA.INI before any connection and returns the first problem found as one Portuguese
 * line, or empty when the file can serve the data module. The checks go from presence and
 * readability to encoding, then the key itself.
 */
#include "cli/IniCheck.h"

#include "platform/IniFile.h"
#include "platform/WholeFile.h"

#include <QDir>

namespace corvelle::cli {

QString configurationProblem(const QString &path)
{
    const QString file = QStringLiteral("O arquivo de configuração ") + QDir::toNativeSeparators(path);
    const platform::FileContent content = platform::readWholeFile(path);
    if (content.state == platform::FileContent::State::Missing)
        return file + QStringLiteral(" não existe.");
    if (content.state == platform::FileContent::State::Unreadable)
        return file + QStringLiteral(" não pode ser lido.");
    const QByteArray &bytes = content.bytes;
    // The UTF-16 marks are checked before the NUL test, since UTF-16 text is full of zero bytes
    // and would otherwise be reported only as not text.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return file + QStringLiteral(" está gravado em UTF-16; grave-o como texto ANSI (Windows-1252).");
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return file + QStringLiteral(" começa com a marca de ordem de bytes do UTF-8; grave-o como texto ANSI "
                                     "(Windows-1252), sem ela.");
    if (bytes.contains('\0'))
        return file + QStringLiteral(" não é um arquivo de texto.");
    // An empty result covers both a missing key and an empty value.
    if (platform::IniFile(path).readString(QStringLiteral("GERAL"), QStringLiteral("CaminhoBanco")).isEmpty())
        return file + QStringLiteral(" não tem a chave CaminhoBanco na seção GERAL (o banco de dados).");
    return {};
}

} // namespace corvelle::cli
