#pragma once
// Writes laid-out pages to a PDF file: fonts embedded, the PDF settings of the report
// honoured. The file appears complete or not at all.
#include "reports/engine/Primitives.h"
#include "reports/engine/ReportSettings.h"

#include <QPageLayout>
#include <QString>

namespace corvelle::reports::engine {

// Returns false with a reason when the file could not be written.
bool writePdf(const Document &document, const QString &fileName, const PdfSettings &settings,
              QString *error = nullptr);

// A page layout of the document's page size with no margins: the primitives place everything.
QPageLayout pageLayoutFor(const QSizeF &sizeMm);

} // namespace corvelle::reports::engine
