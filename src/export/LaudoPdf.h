#pragma once
// The laudo PDF an exam's message carries, in the program folder's "TEMP": copied from the
// laboratory's archive of signed PDFs when it has one, otherwise rendered by the report form.
#include <QString>

namespace corvelle::exporting {

class GeradorLaudo;

// program folder + "TEMP/" + NomeArquivoSeguro(n) + ".pdf".
QString laudoPdfPath(const QString &programFolder, const QString &n);

// TALVORA.INI's PastaBase (section Geral) in programFolder, read anew at each call.
QString configuredPastaBase(const QString &programFolder);

// PastaBase + "Laudos PDF/" + NomeArquivoSeguro(n) + ".pdf". PastaBase is used exactly as
// configured, a prefix ending with its separator.
QString archivedPdfPath(const QString &pastaBase, const QString &n);

// Removes the exam's old PDF from "TEMP", then copies the archived one there or, without one,
// asks the generator for it (letter "L", the forced model, not opened). Returns whether a
// non-empty PDF of this export is there now: false when neither gave one, and also when the old
// file could not be removed, so an earlier laudo is never sent as this one. Errors of the
// generator are raised to the caller. rendered, when given, tells whether the generator was
// asked (no archived PDF).
bool ObtemLaudoPdf(const QString &programFolder, const QString &pastaBase, const QString &n,
                   const QString &forcedModel, GeradorLaudo &generator, bool *rendered = nullptr);

} // namespace corvelle::exporting
