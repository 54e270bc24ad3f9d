#pragma once
// Settings files are read whole and replaced whole. Replacing goes through a temporary file in
// the same folder and a rename, so a crash or a full disk never leaves a half-written file
// behind, and a reader in another process sees either the old or the new content.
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

} // namespace corvelle::platform
