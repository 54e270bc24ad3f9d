#pragma once
// Runs the poppler command-line tools on a written PDF and returns what they print.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace enginetest {

inline QString runTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        if (exitCode)
            *exitCode = -1;
        return {};
    }
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfInfo(const QString &file) { return runTool(QStringLiteral("pdfinfo"), {file}); }
inline QString pdfText(const QString &file)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
}
// The page count pdfinfo reads; -1 when it reads none.
inline int pdfPageCount(const QString &file)
{
    const QString info = pdfInfo(file);
    const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}
inline QString pdfFonts(const QString &file) { return runTool(QStringLiteral("pdffonts"), {file}); }
// One line per image after the two heading lines of "pdfimages -list".
inline QStringList pdfImages(const QString &file)
{
    QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(2);
}

} // namespace enginetest
