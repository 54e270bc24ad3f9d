#pragma once
// A PDF made elsewhere (a laudo signed and archived) as pages the viewer can show: each page a
// picture at a resolution fit for the screen, at its true size in millimetres.
#include "reports/engine/Primitives.h"

namespace corvelle::reports {

// Empty pages and an error text when the file cannot be read.
engine::Document pdfPages(const QString &file, QString *error = nullptr, int dpi = 150);

} // namespace corvelle::reports
