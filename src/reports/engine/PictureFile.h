#pragma once
// Pictures read from files, as the layouts' image components read them: the file's extension
// says what kind of picture it holds (".jpg" is read as JPEG, ".bmp" as a bitmap), not its
// content.
#include <QImage>
#include <QSize>
#include <QString>

namespace corvelle::reports::engine {

// A null image when the file is missing, unreadable, or not the kind its extension names.
QImage readPictureFile(const QString &fileName);

// The picture reduced, where its format can do it while decoding (JPEG's scaled decoding), to
// no less than limit (pixels, upright); pictures that cannot be reduced so are read whole.
// fullSize receives the upright size of the whole picture.
QImage readPictureFile(const QString &fileName, QSize limit, QSize *fullSize);

} // namespace corvelle::reports::engine
