#pragma once
// What one print reads and lays out more than once: both passes of a layout show the same
// pictures and the same rich texts, so the first pass's work serves the second. It lives as
// long as one layout; a new print reads everything afresh.
#include "reports/engine/TextMeasurer.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace corvelle::reports::engine {

// A picture as read for printing: possibly reduced, with the size of the whole picture (after
// its orientation is applied), from which its printed size follows.
struct Picture {
    QImage image;
    QSize fullSize;
};

struct LaidOutRichText {
    std::shared_ptr<QTextDocument> document;
    RichTextMetrics metrics;
};

struct LayoutCache {
    struct PictureEntry {
        QSize limit;
        Picture picture;
    };
    QHash<QString, std::vector<PictureEntry>> pictures; // by file name
    struct RichTextEntry {
        QFont font;
        double widthMm = 0;
        LaidOutRichText laidOut;
    };
    QHash<QString, std::vector<RichTextEntry>> richTexts; // by text
};

} // namespace corvelle::reports::engine
