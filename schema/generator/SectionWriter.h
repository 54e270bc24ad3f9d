#pragma once
// The per-piece rows of an exam: macroscopy, microscopy and conclusion (rich text), with the
// fragments cut from each piece, its batch, its pictures and their files, the morphology
// codes, the additional techniques and the cytology form.
#include "schema/generator/Catalogue.h"
#include "schema/generator/DemoImages.h"
#include "schema/generator/ExamContext.h"
#include "schema/generator/TableWriter.h"

#include <QSet>
#include <memory>
#include <vector>

namespace corvelle::schema {

class SectionWriter {
public:
    SectionWriter(db::Transaction &transaction, const Catalogue &catalogue, ImagesFolder &images);

    void write(db::Transaction &transaction, DemoRandom &random, const ExamContext &exam);
    void collectRows(QMap<QString, qint64> &rows) const;
    qint64 rows() const;

private:
    void writePieces(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeImages(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeBatch(db::Transaction &tx, const ExamContext &exam);
    void writeTechniques(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeCytology(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);

    const Catalogue &m_catalogue;
    ImagesFolder &m_images;
    std::vector<std::unique_ptr<TableWriter>> m_all;
    TableWriter *m_macro, *m_micro, *m_conclusion, *m_morphology, *m_fragments;
    TableWriter *m_imagesMacro, *m_imagesMicro, *m_imagesConclusion, *m_imagesExam;
    TableWriter *m_batches, *m_batchExams, *m_techniques, *m_cytology;
    QSet<QString> m_batchesWritten;
    int m_nextImageId = 1;
};

// A stored memo: rich text most of the time, plain text where an older Talvora version or an
// import left it so.
db::Value memo(DemoRandom &random, const QStringList &paragraphs);

// The name of a picture file for an image row: exam number, section letter, piece and picture
// number joined, with the characters Windows forbids in file names made "_".
QString pictureFileName(const QString &exam, const QString &letter, const QString &piece, int picture);

} // namespace corvelle::schema
