/*
 * Draws the demo laboratory's pictures with QPainter from seeded random streams and encodes them:
 * gross specimens beside a ruler, microscope fields inside an eyepiece circle, signature scans and
 * the laudo logo. Each gross or microscope drawing seeds its own DemoRandom from its variant
 * alone, so one kind and variant always gives the same bytes. ImagesFolder relies on that: it
 * writes the first file for a kind/variant, hard-links later file names to it, and writes a fresh
 * copy when linking fails.
 */
#include "schema/generator/DemoImages.h"

#include "schema/generator/DemoRandom.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <filesystem>
#include <stdexcept>

namespace corvelle::schema {

namespace {

// Every gross and microscope picture has this size, and the ruler, blob centres and eyepiece
// circle are laid out for it.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Drawn one by one: the order of arguments in one call is the compiler's choice, and the same
// seed must give the same picture everywhere.
QColor hsv(DemoRandom &random, std::pair<int, int> h, std::pair<int, int> s, std::pair<int, int> v)
{
    const int hue = random.between(h.first, h.second);
    const int saturation = random.between(s.first, s.second);
    return QColor::fromHsv(hue, saturation, random.between(v.first, v.second));
}

// x is drawn before y, in separate statements, for the same reason as the colour channels above.
QPointF point(DemoRandom &random, std::pair<int, int> x, std::pair<int, int> y)
{
    const int px = random.between(x.first, x.second);
    return QPointF(px, random.between(y.first, y.second));
}

// Each lobe k adds a sine of frequency k+2 with amplitude radius*0.12/(k+1), so with 4 lobes r
// strays at most about 25% (0.12*(1+1/2+1/3+1/4)). For radius 80, r lies between about 60 and 100,
// and the height is then squeezed to 0.75 of that.
QPainterPath blob(DemoRandom &random, QPointF centre, double radius, int lobes)
{
    QPainterPath path;
    const int steps = 48;
    std::vector<double> phase(static_cast<size_t>(lobes), 0.0);
    for (double &p : phase) p = random.unit() * 2 * M_PI;
    // i runs up to steps inclusive, so the last of the 49 points lands back on the first at angle
    // 2π before closeSubpath.
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        double r = radius;
        for (int k = 0; k < lobes; ++k)
            r += radius * 0.12 / (k + 1) * std::sin((k + 2) * a + phase[size_t(k)]);
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + 0.75 * r * std::sin(a));
        if (i == 0) path.moveTo(p); else path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QImage grossPicture(int variant)
{
    // The seed ignores the caller's stream, so a variant repeats exactly and any file of that
    // kind/variant can be linked to another.
    DemoRandom random(0x6A055u + std::uint64_t(variant));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(38, 52, 70));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The ruler photographed beside every specimen.
    p.fillRect(QRectF(20, 200, 280, 18), QColor(235, 235, 225));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    // Ticks are 5 px apart; every tenth one runs 12 px down, the others 6.
    for (int mm = 0; mm <= 56; ++mm)
        p.drawLine(QPointF(24 + mm * 5, 200), QPointF(24 + mm * 5, mm % 10 == 0 ? 212 : 206));
    // Hue 0 to 25 on Qt's 0-359 scale keeps the tissue between red and orange.
    const QColor tissue = hsv(random, {0, 25}, {90, 160}, {170, 220});
    const QPainterPath specimen = blob(random, QPointF(160, 100), random.between(60, 85), 4);
    // The gradient centre sits up and left of the blob centre, so the specimen is lit from that
    // side.
    QRadialGradient shade(QPointF(140, 85), 110);
    shade.setColorAt(0, tissue.lighter(125));
    shade.setColorAt(1, tissue.darker(140));
    p.fillPath(specimen, shade);
    // A cut surface with a darker lesion.
    const QPointF lesion = point(random, {130, 190}, {80, 120});
    const int lesionRadius = random.between(12, 25);
    p.fillPath(blob(random, lesion, lesionRadius, 3), tissue.darker(170));
    return image;
}

QImage microscopePicture(int variant)
{
    DemoRandom random(0x313C70u + std::uint64_t(variant));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(238, 170, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor stroma = hsv(random, {320, 345}, {60, 110}, {225, 225});
    // Fourteen stroma blobs go under a further 180 to 320 purple nuclei, each an ellipse 2 to 5 px
    // wide and 2 to 4 px high.
    for (int i = 0; i < 14; ++i) {
        const QPointF centre = point(random, {0, kWidth - 1}, {0, kHeight - 1});
        const int radius = random.between(20, 45);
        p.fillPath(blob(random, centre, radius, 3), stroma);
    }
    p.setPen(Qt::NoPen);
    const int nuclei = random.between(180, 320);
    for (int i = 0; i < nuclei; ++i) {
        p.setBrush(hsv(random, {250, 280}, {120, 200}, {90, 150}));
        const QPointF centre = point(random, {0, kWidth - 1}, {0, kHeight - 1});
        const int rx = random.between(2, 5);
        p.drawEllipse(centre, rx, random.between(2, 4));
    }
    // The round field of the eyepiece.
    QPainterPath outside;
    outside.addRect(0, 0, kWidth, kHeight);
    QPainterPath field;
    // The circle has radius 150 around (160, 120). It only crosses the image's sides, 10 px in
    // from each, and its four corners, so those parts turn black.
    field.addEllipse(QPointF(kWidth / 2.0, kHeight / 2.0), 150, 150);
    p.fillPath(outside.subtracted(field), Qt::black);
    return image;
}

// A quality of -1 leaves the format's default. A failed encoding throws instead of returning empty
// bytes.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        throw std::runtime_error(std::string("cannot encode a picture as ") + format);
    return bytes;
}

} // namespace

QByteArray pictureJpeg(PictureKind kind, int variant)
{
    return encoded(kind == PictureKind::Gross ? grossPicture(variant) : microscopePicture(variant), "JPEG", 80);
}

QByteArray signaturePng(std::uint64_t seed)
{
    DemoRandom random(seed);
    QImage image(240, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 30, 110), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(QPointF(12, 40));
    double x = 12;
    // Each stroke advances 10 to 22 px, with control points alternating high (y 6 to 30) and low
    // (34 to 58). The loop ends with x between 200 and about 222, inside the 240 px width.
    while (x < 200) {
        const double nx = x + random.between(10, 22);
        const double up = random.between(6, 30);
        const double down = random.between(34, 58);
        path.cubicTo(QPointF(x + 4, up), QPointF(nx - 4, down), QPointF(nx, random.between(24, 44)));
        x = nx;
    }
    p.drawPath(path);
    p.drawLine(QPointF(20, 52), QPointF(x - 10, 50)); // the underline of the signature
    p.end();
    return encoded(image, "PNG");
}

ImagesFolder::ImagesFolder(QString folder) : m_folder(std::move(folder))
{
    // mkpath also creates missing parents and succeeds when the folder already exists. A disabled
    // folder touches no disk.
    if (enabled() && !QDir().mkpath(m_folder))
        throw std::runtime_error("cannot create the images folder " + m_folder.toStdString());
}

void ImagesFolder::place(const QString &fileName, PictureKind kind, int variant)
{
    if (!enabled())
        return;
    const QString target = QDir(m_folder).filePath(fileName);
    const QString key = QStringLiteral("%1/%2").arg(int(kind)).arg(variant);
    // create_hard_link fails when the target already exists, so the old file goes first; this
    // removal is also what makes place replace a file.
    QFile::remove(target);
    const auto pooled = m_poolFile.constFind(key);
    if (pooled != m_poolFile.constEnd()) {
        std::error_code error;
        // The error_code overload reports failure instead of throwing, which lets the code fall
        // through to writing a copy.
        std::filesystem::create_hard_link(std::filesystem::path(pooled->toStdString()),
                                          std::filesystem::path(target.toStdString()), error);
        if (!error) {
            ++m_files;
            return;
        }
        // A file system without hard links gets plain copies.
    }
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(pictureJpeg(kind, variant)) < 0)
        throw std::runtime_error("cannot write " + target.toStdString());
    file.close();
    // Only a kind/variant seen for the first time becomes a pool source. A copy made after a
    // failed link leaves the earlier source in the pool.
    if (pooled == m_poolFile.constEnd())
        m_poolFile.insert(key, target);
    ++m_files;
}

void ImagesFolder::writeLogo()
{
    if (!enabled())
        return;
    // The logo is rewritten on every run and is not counted in filesWritten.
    QImage logo(600, 100, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 90, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(50, 50), 38, 38);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 50), 20, 20);
    p.setBrush(QColor(150, 40, 90));
    p.drawEllipse(QPointF(50, 50), 9, 9);
    p.fillRect(QRectF(110, 44, 460, 12), QColor(0, 90, 120));
    p.end();
    const QString target = QDir(m_folder).filePath(QStringLiteral("Logo.bmp"));
    if (!logo.save(target, "BMP"))
        throw std::runtime_error("cannot write " + target.toStdString());
}

} // namespace corvelle::schema
