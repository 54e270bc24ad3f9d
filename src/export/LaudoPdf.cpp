#include "export/LaudoPdf.h"

#include "export/GeradorLaudo.h"
#include "export/NomeArquivoSeguro.h"
#include "platform/IniFile.h"
#include "platform/TalvoraIni.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvelle::exporting {
namespace {

// The archived laudo copied whole or not at all: a copy cut short (a full disk, an archive
// file that cannot be read to its end) leaves no file, never half a laudo to be sent. Written
// in place, without the temporary file and the wait for the disk a general-purpose copy spends
// on every exam.
void copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || bytes.size() != source.size())
        return;
    try {
        platform::writeWholeFile(to, bytes, platform::WriteMode::Direct);
    } catch (const platform::FileError &) {
        // No file is what the caller checks for.
    }
}

} // namespace

QString laudoPdfPath(const QString &programFolder, const QString &n)
{
    return QDir(programFolder).filePath(QStringLiteral("TEMP/") + NomeArquivoSeguro(n) + QStringLiteral(".pdf"));
}

QString configuredPastaBase(const QString &programFolder)
{
    return platform::IniFile(platform::talvoraIniPath(programFolder))
        .readString(QStringLiteral("Geral"), QStringLiteral("PastaBase"));
}

QString archivedPdfPath(const QString &pastaBase, const QString &n)
{
    return pastaBase + QStringLiteral("Laudos PDF/") + NomeArquivoSeguro(n) + QStringLiteral(".pdf");
}

bool ObtemLaudoPdf(const QString &programFolder, const QString &pastaBase, const QString &n,
                   const QString &forcedModel, GeradorLaudo &generator, bool *rendered)
{
    if (rendered)
        *rendered = false;
    const QString target = laudoPdfPath(programFolder, n);
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (QFileInfo::exists(target))
        return false;

    const QString archived = archivedPdfPath(pastaBase, n);
    if (QFileInfo(archived).isFile()) {
        // A copy that fails (a locked or unreadable archive file) leaves no file, which the
        // check below turns into an exam not sent.
        copyWhole(archived, target);
    } else {
        if (rendered)
            *rendered = true;
        generator.GerarPDF(n, QStringLiteral("L"), QDir(programFolder).filePath(QStringLiteral("TEMP")) + u'/', n,
                           forcedModel, false);
    }
    const QFileInfo pdf(target);
    return pdf.isFile() && pdf.isReadable() && pdf.size() > 0;
}

} // namespace corvelle::exporting
