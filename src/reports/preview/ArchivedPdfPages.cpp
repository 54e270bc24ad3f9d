/*
 * Turns a PDF file into an engine document made of picture pages. QPdfDocument renders each page,
 * and the result is placed as one image that fills the page at its size in millimetres. The
 * document's page size is taken from the first page. An unreadable or empty file returns a
 * document with no pages and, when the caller asks for it, an error text.
 */
#include "reports/preview/ArchivedPdfPages.h"

#include <QFileInfo>
#include <QPdfDocument>

namespace corvelle::reports {

namespace {
// A PDF point is 1/72 inch and an inch is 25.4 mm, so an A4 page of 595 × 842 points comes to
// about 210 × 297 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

QString loadErrorText(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("o arquivo não existe");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("o arquivo não é um PDF válido");
    case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("o PDF está protegido por senha");
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("a proteção do PDF não é suportada");
    // Any other load error gets the generic text.
    default: return QStringLiteral("o arquivo não pôde ser lido");
    }
}
} // namespace

engine::Document pdfPages(const QString &file, QString *error, int dpi)
{
    engine::Document document;
    document.name = QFileInfo(file).fileName();
    QPdfDocument pdf;
    const QPdfDocument::Error loaded = pdf.load(file);
    // A file that loads but has zero pages is refused as well, because pageSizeMm below reads the
    // first page.
    if (loaded != QPdfDocument::Error::None || pdf.pageCount() <= 0) {
        if (error)
            *error = QStringLiteral("Não foi possível abrir o laudo \"%1\": %2")
                         .arg(file, loaded == QPdfDocument::Error::None ? QStringLiteral("o PDF não tem páginas")
                                                                        : loadErrorText(loaded));
        return document;
    }
    for (int i = 0; i < pdf.pageCount(); ++i) {
        const QSizeF sizeMm = pdf.pagePointSize(i) * kMmPerPoint;
        // Pixels at the chosen resolution: at 150 dpi a width of 595 points gives 595 × 150 / 72 =
        // 1239.6, rounded by toSize to 1240 pixels.
        const QSize pixels = (pdf.pagePointSize(i) * dpi / 72.0).toSize();
        engine::Page page;
        page.sizeMm = sizeMm;
        // The text given with the image is the file followed by a page number counted from 1, as
        // in laudo.pdf#3.
        page.items.push_back(engine::ImageItem{QRectF(QPointF(0, 0), sizeMm), pdf.render(i, pixels),
                                               QStringLiteral("%1#%2").arg(file).arg(i + 1)});
        document.pages.push_back(std::move(page));
    }
    // The page count is positive here, so the loop ran at least once and front exists.
    document.pageSizeMm = document.pages.front().sizeMm;
    return document;
}

} // namespace corvelle::reports
