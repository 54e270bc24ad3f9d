// The picture files of the report: names built from exam, section, piece and picture number,
// the folders TALVORA.INI names, and the NomeImagem field of every image source on a real
// lab database.
#include "ReportFixture.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"
#include "reports/data/ConfiguredFolder.h"
#include "reports/data/ImageNames.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace corvelle;
using corvelle::db::Value;

namespace {

// The exam number holds a slash, which turns into an underscore in every file name below.
const QString exam = QStringLiteral("2019/123");
// Characters that are forbidden in a name are left alone in the folder.
const QString imagesFolder = QStringLiteral("/srv/fotos.lab/[2019]/");

// Writes the exam with two pieces, then its pictures in one transaction: macroscopy 1 and 2 of
// piece 2, microscopy 3 of piece 1 and 5 of piece 2, conclusion 1 of piece 1 and 4 of piece 2, and
// generic picture 7.
void writeImageExam(db::Connection &connection)
{
    testing::ExamRows rows;
    rows.number = exam;
    rows.pieces = {testing::PieceRows{}, testing::PieceRows{}};
    testing::insertExam(connection, rows);

    db::Transaction tx(connection);
    auto picture = [&tx](const char *table, const char *numberColumn, const char *flagColumn, int piece, int number,
                         const Value &flag) {
        testing::insertRow(tx, QString::fromLatin1(table),
                           {{u"NUMEXAME"_qs, exam}, {u"PECA"_qs, piece}, {QString::fromLatin1(numberColumn), number},
                            {QString::fromLatin1(flagColumn), flag}});
    };
    // The show flag varies (NULL, F, T) from picture to picture; in nomeImagem, picture 2 (flag F)
    // is reached only through the TODAS source.
    picture("IMAGENSMACRO", "IMMA_NR_IMAGEM", "IMMA_IN_EXIBIR", 2, 1, Value());
    picture("IMAGENSMACRO", "IMMA_NR_IMAGEM", "IMMA_IN_EXIBIR", 2, 2, u"F"_qs);
    picture("IMAGENSMICRO", "IMMI_NR_IMAGEM", "IMMI_IN_EXIBIR", 1, 3, Value());
    picture("IMAGENSMICRO", "IMMI_NR_IMAGEM", "IMMI_IN_EXIBIR", 2, 5, u"F"_qs);
    picture("IMAGENSCONC", "IMCO_NR_IMAGEM", "IMCO_IN_EXIBIR", 1, 1, u"F"_qs);
    picture("IMAGENSCONC", "IMCO_NR_IMAGEM", "IMCO_IN_EXIBIR", 2, 4, u"T"_qs);
    // TIPO is stored with a trailing blank, which NomeImagem trims to M.
    testing::insertRow(tx, u"IMAGENS"_qs, {{u"IMAGENS_ID"_qs, 7}, {u"NUMEXAME"_qs, exam}, {u"TIPO"_qs, u"M "_qs}});
    tx.commit();
}

// Writes the key into section Geral of TALVORA.INI in the given folder, so a test can change the
// images folder between reads.
void writeIni(const QString &folder, const QString &key, const QString &value)
{
    platform::IniFile(QDir(folder).filePath(u"TALVORA.INI"_qs)).writeString(u"Geral"_qs, key, value);
}

} // namespace

// Exercises file naming and folder lookup on their own, then NomeImagem on the exam written once
// in initTestCase.
class TstReportImages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void fileName_data();
    void fileName();
    void configuredFolder_data();
    void configuredFolder();
    void configuredFolderOfAnotherSpelling();

    void nomeImagem_data();
    void nomeImagem();
    void folderReadForEveryRow();

private:
    // The fixture shared by the nomeImagem rows and folderReadForEveryRow, which rewrite its INI
    // before reading.
    std::unique_ptr<ReportFixture> f;
};

void TstReportImages::initTestCase()
{
    f = std::make_unique<ReportFixture>();
    writeImageExam(f->database.connection());
}

void TstReportImages::cleanupTestCase()
{
    f.reset();
}

// imageFileName turns each forbidden character into '_' and appends section, piece, picture and
// .jpg with no separators: 2019/123, A, 2, 1 gives 2019_123A21.jpg.
void TstReportImages::fileName_data()
{
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash") << u"2019/123"_qs << u"A"_qs << u"2"_qs << u"1"_qs << u"2019_123A21.jpg"_qs;
    // The numbers are joined without a separator: both rows name the same file.
    QTest::newRow("piece 1 picture 23") << u"2019/123"_qs << u"I"_qs << u"1"_qs << u"23"_qs << u"2019_123I123.jpg"_qs;
    QTest::newRow("piece 12 picture 3") << u"2019/123"_qs << u"I"_qs << u"12"_qs << u"3"_qs << u"2019_123I123.jpg"_qs;
    QTest::newRow("blank, dash and accents stay") << u"AP 24-Ç/1"_qs << u"C"_qs << u"1"_qs << u"1"_qs
                                                  << u"AP 24-Ç_1C11.jpg"_qs;
    // Each of the 14 forbidden characters becomes one underscore, so the 14-character exam yields
    // 14 underscores.
    QTest::newRow("all 14 forbidden") << u".\"/\\[]|<>+:=;,"_qs << u"A"_qs << u"1"_qs << u"1"_qs
                                      << u"______________A11.jpg"_qs;
    // An empty piece is simply left out of the name.
    QTest::newRow("generic: no piece") << u"2019/123"_qs << u"M"_qs << QString() << u"7"_qs << u"2019_123M7.jpg"_qs;
}

void TstReportImages::fileName()
{
    QFETCH(QString, exam);
    QFETCH(QString, section);
    QFETCH(QString, piece);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(reports::imageFileName(exam, section, piece, picture), expected);
}

void TstReportImages::configuredFolder_data()
{
    QTest::addColumn<QString>("ini");     // lines of TALVORA.INI; empty: no file
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("expected");
    const QString both = u"[Geral]\r\nCaminhoImagens=/srv/fotos/\r\nCaminhoModelos=/srv/modelos/\r\n"_qs;
    QTest::newRow("I: images") << both << QChar(u'I') << u"/srv/fotos/"_qs;
    QTest::newRow("i: images") << both << QChar(u'i') << u"/srv/fotos/"_qs;
    QTest::newRow("m: templates") << both << QChar(u'm') << u"/srv/modelos/"_qs;
    QTest::newRow("any other letter: templates") << both << QChar(u'X') << u"/srv/modelos/"_qs;
    // Section and key names match in any case.
    QTest::newRow("names in any case") << u"[GERAL]\r\ncaminhoimagens=/srv/f/\r\n"_qs << QChar(u'I') << u"/srv/f/"_qs;
    QTest::newRow("missing key") << u"[Geral]\r\nCaminhoModelos=/srv/modelos/\r\n"_qs << QChar(u'I') << QString();
    QTest::newRow("no file") << QString() << QChar(u'm') << QString();
    // The value is returned unchanged: a relative path gets no trailing slash.
    QTest::newRow("used as it stands") << u"[Geral]\r\nCaminhoImagens=fotos\r\n"_qs << QChar(u'I') << u"fotos"_qs;
}

void TstReportImages::configuredFolder()
{
    QFETCH(QString, ini);
    QFETCH(QChar, letter);
    QFETCH(QString, expected);
    // A new temporary folder serves as the program folder for each row, so a row with no INI
    // really has no file.
    QTemporaryDir program;
    if (!ini.isEmpty()) {
        QFile file(program.filePath(u"TALVORA.INI"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lines are written as Latin-1 bytes with CRLF line ends.
        file.write(ini.toLatin1());
    }
    QCOMPARE(reports::PastaConfigurada(letter, program.path()), expected);
    // The folder is passed with and without a trailing slash, and both must give the same result.
    QCOMPARE(reports::PastaConfigurada(letter, program.path() + u'/'), expected);
}

// The INI file name is in a different case than TALVORA.INI, and the lookup must still find it.
void TstReportImages::configuredFolderOfAnotherSpelling()
{
    QTemporaryDir program;
    QFile file(program.filePath(u"Talvora.ini"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Geral]\r\nCaminhoImagens=/srv/fotos/\r\n");
    file.close();
    QCOMPARE(reports::PastaConfigurada(u'I', program.path()), u"/srv/fotos/"_qs);
}

void TstReportImages::nomeImagem_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("master");    // empty: quExames
    QTest::addColumn<int>("piece");
    QTest::addColumn<QString>("numberField");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");  // after the images folder
    auto row = [](const char *name, const char *source, const char *master, int piece, const char *numberField,
                  int number, const char *expected) {
        QTest::newRow(name) << QString::fromLatin1(source) << QString::fromLatin1(master) << piece
                            << QString::fromLatin1(numberField) << number << QString::fromLatin1(expected);
    };
    row("macroscopy", "quImagensMacro", "quMacroscopias", 2, "IMMA_NR_IMAGEM", 1, "2019_123A21.jpg");
    row("macroscopy, all", "quImagensMacroTODAS", "quMacroscopias", 2, "IMMA_NR_IMAGEM", 2, "2019_123A22.jpg");
    // Microscopy puts the piece before the picture: piece 1, picture 3 gives I13.
    row("microscopy: piece before picture", "quImagensMicro", "quMicroscopias", 1, "IMMI_NR_IMAGEM", 3,
        "2019_123I13.jpg");
    row("microscopy, all", "quImagensMicroTODAS", "quMicroscopias", 2, "IMMI_NR_IMAGEM", 5, "2019_123I25.jpg");
    row("conclusion", "quImagensConc", "quConclusoes", 2, "IMCO_NR_IMAGEM", 4, "2019_123C24.jpg");
    row("conclusion, all", "quImagensConcTODAS", "quConclusoes", 1, "IMCO_NR_IMAGEM", 1, "2019_123C11.jpg");
    // Piece 0 with no master: the generic source is reached directly through quExames.
    row("generic: TIPO trimmed, no piece", "quImagens", "", 0, "IMAGENS_ID", 7, "2019_123M7.jpg");
}

void TstReportImages::nomeImagem()
{
    QFETCH(QString, source);
    QFETCH(QString, master);
    QFETCH(int, piece);
    QFETCH(QString, numberField);
    QFETCH(int, number);
    QFETCH(QString, expected);

    // The INI is rewritten before each row, so NomeImagem starts with imagesFolder.
    writeIni(f->dm.programFolder(), u"CaminhoImagens"_qs, imagesFolder);
    f->sources->selectExam(exam);
    f->openAll();
    // The master is moved to the row's piece so that the image source shows that piece's pictures.
    if (!master.isEmpty())
        QVERIFY(f->ds(master).locate(u"PECA", piece));
    db::Dataset &images = f->ds(source);
    // Each source's calculation handler is named after it, with CalcFields appended.
    QCOMPARE(images.calcHandlerName(), source + u"CalcFields"_qs);
    QVERIFY(images.locate(numberField, number));
    // The folder is put in front unchanged, dots and brackets included.
    QCOMPARE(images.text(u"NomeImagem"), imagesFolder + expected);
}

// NomeImagem reads the folder again for each record rather than once when the source opens.
void TstReportImages::folderReadForEveryRow()
{
    writeIni(f->dm.programFolder(), u"CaminhoImagens"_qs, u"/srv/antes/"_qs);
    f->sources->selectExam(exam);
    f->openAll();
    db::Dataset &macroscopias = f->ds(u"quMacroscopias");
    db::Dataset &images = f->ds(u"quImagensMacroTODAS");
    QVERIFY(macroscopias.locate(u"PECA", 2));
    QVERIFY(images.locate(u"IMMA_NR_IMAGEM", 1));
    QCOMPARE(images.text(u"NomeImagem"), u"/srv/antes/2019_123A21.jpg"_qs);

    // Changing the INI without reopening any source changes the name computed for the next record.
    writeIni(f->dm.programFolder(), u"CaminhoImagens"_qs, u"/srv/depois/"_qs);
    QVERIFY(images.locate(u"IMMA_NR_IMAGEM", 2));
    QCOMPARE(images.text(u"NomeImagem"), u"/srv/depois/2019_123A22.jpg"_qs);
}

QTEST_MAIN(TstReportImages)
#include "tst_report_images.moc"
