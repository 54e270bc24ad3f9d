#pragma once
// Pictures of the demo laboratory, drawn rather than shipped: gross photographs and
// microscope fields for the images folder, signature scans for the users, the laudo logo.
// Every image row names its own file, but the pictures themselves need not differ: a few
// drawings are written once and every further file is a hard link to one of them, so a
// benchmark database with tens of thousands of pictures costs a few kilobytes of disk.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>

namespace corvelle::schema {

enum class PictureKind { Gross, Microscope };

// JPEG bytes of a small drawing; variant selects one of a few different drawings.
QByteArray pictureJpeg(PictureKind kind, int variant);

// PNG bytes of a handwritten-looking signature, different for each seed.
QByteArray signaturePng(std::uint64_t seed);

class ImagesFolder {
public:
    // An empty folder means no files are written (rows only).
    explicit ImagesFolder(QString folder);

    bool enabled() const { return !m_folder.isEmpty(); }
    QString folder() const { return m_folder; }
    int filesWritten() const { return m_files; }

    // Writes the file fileName (no folder) holding one of the pool's pictures; an existing
    // file of that name is replaced. Throws std::runtime_error when the folder is unusable.
    void place(const QString &fileName, PictureKind kind, int variant);
    // The laboratory logo the laudo header loads from the same folder.
    void writeLogo();

private:
    QString m_folder;
    QHash<QString, QString> m_poolFile; // kind/variant -> first file written with it
    int m_files = 0;
};

} // namespace corvelle::schema
