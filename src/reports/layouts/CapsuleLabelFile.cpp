/*
 * Writes the capsule label draft for one exam as a text file that the pptpCapsEtq text pipeline
 * reads. write closes the pipeline and deletes any old file. It then builds the lines from
 * quEtqLam, narrowed to the exam for the duration of the read, writes them in CP1252 with CRLF
 * endings, and reopens the pipeline. remove closes the pipeline and deletes the file. The file
 * name depends only on the program folder, so each write replaces the previous exam's labels.
 */
#include "reports/layouts/CapsuleLabelFile.h"

#include "db/Dataset.h"
#include "platform/Cp1252.h"
#include "platform/WholeFile.h"
#include "reports/data/PieceLabels.h"
#include "reports/data/ReportDataSources.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {
// Fixed part of the draft file name, which always comes out as Rascunho-Administrador.txt in the
// program folder.
const QString kUser = u"Administrador"_s;

// The exam number is bound as a parameter; the statement is the one the draft has always run.
const QString kOneExamSql =
    u" SELECT Fragmentos.*, Macroscopias.macr_dt_exame, Requisicoes.QtdPecas FROM  ( ( Fragmentos INNER JOIN "
    u"Macroscopias ON (Fragmentos.NumExame = Macroscopias.NumExame)  AND (Fragmentos.MacroPeca = Macroscopias.Peca) ) "
    u"INNER JOIN Requisicoes ON (Fragmentos.NumExame = Requisicoes.NumExame) ) WHERE Fragmentos.NumExame = :NUMEXAME"
    u" order by Fragmentos.NumExame, Fragmentos.Macropeca, Fragmentos.FRAG_NR_FRAGMENTO"_s;

// quEtqLam narrowed to one exam for as long as the lines are read, then back on its own text
// and open, also when reading fails.
class NarrowedLabelSource {
public:
    // The current SQL is saved before it is replaced, so the destructor can put it back.
    NarrowedLabelSource(db::Dataset &source, const QString &examNumber) : m_source(source), m_previous(source.sql())
    {
        m_source.setSql(kOneExamSql);
        m_source.setParam(u"NUMEXAME"_s, examNumber);
        m_source.open();
    }
    // Restoring in the destructor covers the case where reading throws, and any error from the
    // restore is swallowed, because a throw from a destructor during unwinding would terminate the
    // program.
    ~NarrowedLabelSource()
    {
        try {
            m_source.setSql(m_previous);
            m_source.open();
        } catch (...) {
            // The error that matters is the one already on its way (or the next open's).
        }
    }
    NarrowedLabelSource(const NarrowedLabelSource &) = delete;
    NarrowedLabelSource &operator=(const NarrowedLabelSource &) = delete;

private:
    db::Dataset &m_source;
    QString m_previous;
};
} // namespace

CapsuleLabelFile::CapsuleLabelFile(CapsuleLabelServices services) : m_s(std::move(services)) {}

QString CapsuleLabelFile::fileName() const
{
    return QDir(m_s.programFolder).filePath(u"Rascunho-"_s + kUser + u".txt"_s);
}

// Capsule numbers restart at 1 for each new MACROPECA and run on across that piece's fragments.
// Example: exam 123 with one piece and two fragments of CAPSQTD 2 and 1, where the second has a
// printed region A, gives 123,1, then 123,2, then 123,3,A.
QStringList CapsuleLabelFile::lines(const QString &examNumber)
{
    db::Dataset &fragments = m_s.data.dataset(u"quEtqLam");
    NarrowedLabelSource narrowed(fragments, examNumber);
    const int style = EstiloNumeracaoPeca(m_s.registro);
    QStringList out;
    // Starts empty so the first row always counts as a new piece, even when its number is 0.
    std::optional<qint64> piece;
    qint64 capsule = 0;
    for (fragments.first(); !fragments.eof(); fragments.next()) {
        // Capsules are counted within a piece, across its fragments.
        const qint64 rowPiece = fragments.value(u"MACROPECA").toInt64();
        if (piece != rowPiece) {
            piece = rowPiece;
            capsule = 0;
        }
        QString pieceMark;
        // The piece mark goes before the capsule number only when the exam has more than one
        // piece, and only when rotuloPeca gives a non-null label.
        if (fragments.value(u"QTDPECAS").toInt64() > 1) {
            const db::Value label = rotuloPeca(style, *piece);
            if (!label.isNull())
                pieceMark = label.toString();
        }
        const QString region = fragments.text(u"REGIAO");
        const bool recut = fragments.text(u"RECORTE") == u"X"_s;
        QString regionMark;
        // A printed region gives A, or A/R when the fragment is recut; an unprinted but recut
        // fragment gives R; anything else gives an empty mark.
        if (m_s.printRegion(fragments.text(u"GRUPO"), region))
            regionMark = recut ? region + u"/R"_s : region;
        else if (recut)
            regionMark = u"R"_s;
        const qint64 count = fragments.value(u"CAPSQTD").toInt64();
        for (qint64 i = 0; i < count; ++i)
            out << examNumber + u',' + pieceMark + QString::number(++capsule) + u',' + regionMark;
    }
    // Always appended, so even an exam with no fragments yields one line.
    out << u" , , "_s;
    return out;
}

void CapsuleLabelFile::write(const QString &examNumber)
{
    engine::TextFilePipeline &labels = m_s.data.pptpCapsEtq();
    labels.close();
    const QString file = fileName();
    // Throws FileError when an old draft exists but cannot be deleted, before the pipeline is
    // repointed.
    if (QFile old(file); old.exists() && !old.remove())
        throw platform::FileError(u"Não foi possível apagar o arquivo "_s + file + u": "_s + old.errorString());
    labels.setFileName(file);
    labels.setFields({{u"NumExame"_s, 17}, {u"CapsNum"_s, 10}, {u"RegFragm"_s, 4}});
    const QStringList text = lines(examNumber);
    // Every line ends in CRLF, including the last.
    platform::writeWholeFile(file, platform::toCp1252(text.join(u"\r\n"_s) + u"\r\n"_s), platform::WriteMode::Direct);
    labels.open();
}

void CapsuleLabelFile::remove()
{
    // The pipeline is closed before deletion, and a failed delete is ignored.
    m_s.data.pptpCapsEtq().close();
    const QString file = fileName();
    if (QFile::exists(file))
        QFile::remove(file);
}

} // namespace corvelle::reports
