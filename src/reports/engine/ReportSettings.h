#pragma once
// Page, output device and printer settings of a report, in millimetres.
#include <QSizeF>
#include <QString>

namespace corvelle::reports::engine {

enum class DeviceType { Printer, Pdf, Screen };
// The device names layouts and callers use: "Printer", "PDF", "Screen".
QString deviceTypeName(DeviceType type);
bool deviceTypeFromName(const QString &name, DeviceType *type);

enum class Orientation { Portrait, Landscape };

struct Margins {
    double top = 10, bottom = 10, left = 10, right = 10;
    bool operator==(const Margins &) const = default;
};

struct PdfSettings {
    bool richTextAsBitmap = false;
    // Pictures are reduced to what the printed size needs before they are written.
    bool scaleImages = false;
    bool openAfterWriting = false;
    int compressionLevel = -1; // -1: the writer's default
    bool operator==(const PdfSettings &) const = default;
};

struct ReportSettings {
    QString paperName = QStringLiteral("A4");
    QSizeF paperSizeMm{210, 297}; // portrait width and height
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    QString units = QStringLiteral("mm");
    QString documentName;
    int passes = 2;
    QString printerName = QStringLiteral("Default");
    int copies = 1;
    bool collate = false;
    bool showPrintDialog = true;
    DeviceType device = DeviceType::Printer;
    QString outputFileName;
    PdfSettings pdf;

    QSizeF pageSizeMm() const
    {
        return orientation == Orientation::Portrait ? paperSizeMm : paperSizeMm.transposed();
    }
    double printableWidthMm() const { return pageSizeMm().width() - margins.left - margins.right; }
};

} // namespace corvelle::reports::engine
