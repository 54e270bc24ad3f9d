/*
 * Turns a page size into a margin-free QPageLayout, and paints each page of a document through
 * PagePainter onto a QPdfWriter backed by a QSaveFile, committing the file only after the painter
 * has finished.
 */
#include "reports/engine/PdfOutput.h"

#include "reports/engine/PagePainter.h"
#include "reports/engine/TextMeasurer.h"
#include "reports/engine/Units.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace corvelle::reports::engine {

QPageLayout pageLayoutFor(const QSizeF &sizeMm)
{
    // Orientation follows the shape: 297 x 210 is landscape and is matched as its 210 x 297
    // portrait size.
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    // A standard paper keeps its name, so printers pick the right tray.
    const QPageSize::PageSizeId id = QPageSize::id(portrait, QPageSize::Millimeter, QPageSize::FuzzyMatch);
    // With no near standard size, the exact millimetre size is used.
    const QPageSize size = id != QPageSize::Custom ? QPageSize(id) : QPageSize(portrait, QPageSize::Millimeter);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool writePdf(const Document &document, const QString &fileName, const PdfSettings &settings, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (document.pages.empty())
        return fail(QStringLiteral("O relatório não tem páginas"));
    // QSaveFile writes aside; without commit, an early return leaves any existing file at fileName
    // untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Não foi possível criar \"%1\": %2").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(kLayoutDpi));
        writer.setTitle(document.name);
        writer.setCreator(QStringLiteral("Corvelle"));
        writer.setPageLayout(pageLayoutFor(document.pageSizeMm));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("Não foi possível escrever \"%1\"").arg(fileName));
        PaintOptions options;
        options.richTextAsBitmap = settings.richTextAsBitmap;
        options.scaleImages = settings.scaleImages;
        PagePainter pagePainter(options);
        // The writer's own resolution is passed to the painter, so millimetres map to its device
        // units.
        const double pxPerMm = pixelsPerMm(writer.resolution());
        for (size_t i = 0; i < document.pages.size(); ++i) {
            // The writer starts with one page; a new one is added before every later page.
            if (i > 0)
                writer.newPage();
            pagePainter.paint(painter, document.pages[i], pxPerMm);
        }
        painter.end();
    }
    if (!file.commit())
        return fail(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(fileName, file.errorString()));
    return true;
}

} // namespace corvelle::reports::engine
