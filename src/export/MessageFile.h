#pragma once
// The message file the sender posts: "XML/" + NomeArquivoSeguro(exam number) + ".soap" in the
// program folder.
#include <QString>

namespace corvelle::exporting {

// The message file of exam n; programFolder with or without a trailing separator.
QString messageFilePath(const QString &programFolder, const QString &n);

// Deletes the file at path if it is there, folds the message's accents (RemoveAcentos) and
// writes it in Windows-1252, without byte-order mark, followed by one CR LF. The old file is
// gone before anything is written, so a stale message of an earlier export is never sent in
// place of this one; the new one appears whole or not at all. Throws Error when the file
// cannot be deleted or written (folder missing, disk full, file locked).
void GravaMensagem(const QString &path, const QString &message);

} // namespace corvelle::exporting
