#pragma once
// Pictures read from files, as the layouts' image components read them: the file's extension
// says what kind of picture it holds (".jpg" is read as JPEG, ".bmp" as a bitmap), not its
// content.
#include <QImage>
#include <QString>

namespace corvelle::reports::engine {

// A null image when the file is missing, unreadable, or not the kind its extension names.
QImage readPictureFile(const QString &fileName);

} // namespace corvelle::reports::engine
