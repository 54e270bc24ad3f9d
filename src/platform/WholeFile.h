#pragma once
// Settings files are read whole and replaced whole. Replacing goes through a temporary file in
// the same folder and a rename, so a crash or a full disk never leaves a half-written file
// behind, and a reader in another process sees either the old or the new content.
#include "platform/Error.h"

#include <QByteArray>
#include <QString>

namespace corvelle::platform {

struct FileContent {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QByteArray bytes;
};

// A missing file is not an error (it reads as empty); a file that exists but cannot be read
// is told apart, so that no writer replaces content it never saw.
FileContent readWholeFile(const QString &path);

// Returns false, with the reason in *reason, when the file could not be replaced; the old
// content is then untouched.
bool replaceWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// A file the program writes for itself (a message, a reply, a log, a laudo copy) that could not
// be written, in the operator's words: "Não foi possível apagar|criar|gravar o arquivo <path>:
// <reason>".
class FileError : public Error {
public:
    using Error::Error;
};

enum class WriteMode {
    // Through a temporary file and a rename, waiting for the disk: the new file is whole or absent.
    Durable,
    // Straight into place without the temporary file and the wait, for files read back at once
    // and made again on the next run; a write cut short removes what it wrote, never leaving
    // half a file to be taken for a whole one.
    Direct,
};

// Writes bytes as the whole file at path. An old file there is removed first, so one that
// cannot be removed is told as such. Throws FileError.
void writeWholeFile(const QString &path, const QByteArray &bytes, WriteMode mode);

} // namespace corvelle::platform
