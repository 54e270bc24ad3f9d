#include "export/LaudoPdf.h"

#include "export/GeradorLaudo.h"
#include "export/NomeArquivoSeguro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvelle::exporting {

QString laudoPdfPath(const QString &programFolder, const QString &n)
{
    return QDir(programFolder).filePath(QStringLiteral("TEMP/") + NomeArquivoSeguro(n) + QStringLiteral(".pdf"));
}

QString archivedPdfPath(const QString &pastaBase, const QString &n)
{
    return pastaBase + QStringLiteral("Laudos PDF/") + NomeArquivoSeguro(n) + QStringLiteral(".pdf");
}

bool ObtemLaudoPdf(const QString &programFolder, const QString &pastaBase, const QString &n,
                   const QString &forcedModel, GeradorLaudo &generator)
{
    const QString target = laudoPdfPath(programFolder, n);
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (QFileInfo::exists(target))
        return false;

    const QString archived = archivedPdfPath(pastaBase, n);
    if (QFileInfo(archived).isFile()) {
        // A copy that fails (a locked or unreadable archive file) leaves no file, which the
        // check below turns into an exam not sent.
        QFile::copy(archived, target);
    } else {
        generator.GerarPDF(n, QStringLiteral("L"), QDir(programFolder).filePath(QStringLiteral("TEMP")) + u'/', n,
                           forcedModel, false);
    }
    const QFileInfo pdf(target);
    return pdf.isFile() && pdf.isReadable() && pdf.size() > 0;
}

} // namespace corvelle::exporting
