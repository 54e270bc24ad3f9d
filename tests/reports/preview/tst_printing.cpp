// Printing for real: the report form and the preview window's print button send the laudo and
// the protocol to a CUPS queue by name and through "Default", with copies and collation; the queue's PDF printer
// writes what a paper printer would have printed, and poppler reads it back.
#include "CupsPdfQueue.h"
#include "LaudoFixture.h"
#include "PopplerTools.h"
#include "reports/engine/viewer/ReportViewer.h"
#include "reports/preview/ArchivedPdfPages.h"
#include "reports/preview/PreviewWindow.h"
#include "support/LabRows.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace corvelle;
using corvelle::testing::rtf;

namespace {

const QString exam = QStringLiteral("AP26/00040");

// Printer, copies, collation and print dialog of the laudo (letter "L").
enum LaudoOption { Printer = 176, Copies = 184, Collate = 188, Dialog = 192 };

// The three-page laudo's exam, with its web password already made (no box about a new one).
void writeExam(LaudoFixture &f)
{
    testing::ExamRows e = LaudoFixture::threePageExam(exam);
    e.webPassword = QStringLiteral("k7m2q9xa");
    testing::insertExam(f.database.connection(), e);
}

// The printed pages as letters, one per distinct page picture in order of first appearance:
// three pages collated in two copies read "ABCABC". The queue's printer re-encodes the fonts
// so that the text cannot be read back; pictures of identical pages are identical.
QString pageSequence(const QString &pdf)
{
    QTemporaryDir dir;
    enginetest::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"),
                                                    pdf, dir.filePath(QStringLiteral("p"))});
    QStringList seen;
    QString sequence;
    for (const QString &file : QDir(dir.path()).entryList({QStringLiteral("p-*.pgm")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
        if (!seen.contains(hash))
            seen << hash;
        sequence += QChar(char16_t(u'A' + seen.indexOf(hash)));
    }
    return sequence;
}

} // namespace

class TstPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void laudoToAQueueByName_data();
    void laudoToAQueueByName();
    void laudoThroughTheDefaultPrinter();
    void protocolByNameAndThroughDefault_data();
    void protocolByNameAndThroughDefault();
    void previewPrintButton();
    void signedPdfPrintedFromTheWindow();

private:
    // The pages of the one job the queue printed since start (see pageSequence); its file is
    // removed. Anything but one job reads "<n jobs>".
    QString printedSince(const QDateTime &start)
    {
        const QStringList files = m_queue->filesWrittenSince(start);
        if (files.size() != 1)
            return QStringLiteral("<%1 jobs>").arg(files.size());
        const QString pages = pageSequence(files.first());
        QFile::remove(files.first());
        return pages;
    }

    std::unique_ptr<CupsPdfQueue> m_queue;
};

void TstPrinting::initTestCase()
{
    m_queue = std::make_unique<CupsPdfQueue>();
    if (!m_queue->skipReason().isEmpty())
        QSKIP(qPrintable(u"printing through CUPS cannot be tested here: "_qs + m_queue->skipReason()));
    qInfo("printing to the CUPS queue %s, which writes into %s", qPrintable(m_queue->name()),
          qPrintable(m_queue->outputFolder()));
}

void TstPrinting::laudoToAQueueByName_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QString>("pages");
    QTest::newRow("one copy") << 1 << false << u"ABC"_qs;
    QTest::newRow("two copies, collated") << 2 << true << u"ABCABC"_qs;
    QTest::newRow("two copies, not collated") << 2 << false << u"AABBCC"_qs;
}

void TstPrinting::laudoToAQueueByName()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QString, pages);
    LaudoFixture f;
    writeExam(f);
    f.registro->GravarOpcao(Printer, m_queue->name());
    f.registro->GravarOpcao(Copies, copies);
    f.registro->GravarOpcao(Collate, collate);
    f.registro->GravarOpcao(Dialog, false);
    const QDateTime start = m_queue->idleNow();
    f.newForm()->ImprimirRelatorio(exam, u"L"_qs, {});
    QVERIFY2(f.boxes.texts().isEmpty(), qPrintable(f.boxes.texts().join(u'\n')));
    QCOMPARE(printedSince(start), pages);
}

void TstPrinting::laudoThroughTheDefaultPrinter()
{
    // The user's default printer, as CUPS takes it from the environment.
    qputenv("PRINTER", m_queue->name().toLocal8Bit());
    LaudoFixture f;
    writeExam(f);
    f.registro->GravarOpcao(Printer, u"Default"_qs);
    f.registro->GravarOpcao(Dialog, false);
    const QDateTime start = m_queue->idleNow();
    f.newForm()->ImprimirRelatorio(exam, u"L"_qs, {});
    QVERIFY2(f.boxes.texts().isEmpty(), qPrintable(f.boxes.texts().join(u'\n')));
    QCOMPARE(printedSince(start), u"ABC"_qs);
}

void TstPrinting::protocolByNameAndThroughDefault_data()
{
    QTest::addColumn<bool>("byName");
    QTest::newRow("by name") << true;
    QTest::newRow("through Default") << false;
}

void TstPrinting::protocolByNameAndThroughDefault()
{
    QFETCH(bool, byName);
    qputenv("PRINTER", m_queue->name().toLocal8Bit());
    LaudoFixture f;
    writeExam(f);
    // The protocol's printer, copies, collation and print dialog (letter "P").
    f.registro->GravarOpcao(174, byName ? m_queue->name() : u"Default"_qs);
    f.registro->GravarOpcao(182, 2);
    f.registro->GravarOpcao(186, true);
    f.registro->GravarOpcao(190, false);
    QImage logo(300, 60, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 140));
    QVERIFY(logo.save(f.imagesFolder + u"Logo.bmp"_qs, "BMP"));
    // What the protocol is on paper: its own PDF, page by page.
    const QString own = f.tempFolder + u"protocolo.pdf"_qs;
    f.newForm()->printReportToPdf(u"ProtRep"_qs, exam, own);
    const QString onePrint = pageSequence(own);
    QVERIFY(!onePrint.isEmpty());
    QVERIFY(enginetest::pdfText(own).contains(exam));

    const QDateTime start = m_queue->idleNow();
    f.newForm()->ImprimirRelatorio(exam, u"P"_qs, {});
    QVERIFY2(f.boxes.texts().isEmpty(), qPrintable(f.boxes.texts().join(u'\n')));
    QCOMPARE(printedSince(start), onePrint + onePrint);
}

void TstPrinting::previewPrintButton()
{
    LaudoFixture f;
    writeExam(f);
    f.registro->GravarOpcao(Dialog, false);
    auto form = f.newForm();
    QVERIFY(form->AbrirExame(exam));
    form->SelecionarRelatorio(u"L"_qs, {});
    reports::PreviewWindow w({*form, *f.registro, f.boxes, {}});
    w.show();
    QVERIFY(w.showReport());

    // The button takes the printer of the laudo's option at the time it is pressed.
    f.registro->GravarOpcao(Printer, u"Impressora Que Não Existe"_qs);
    QTest::mouseClick(w.spbPreviewPrint, Qt::LeftButton);
    QCOMPARE(f.boxes.texts(), QStringList{u"A impressora \"Impressora Que Não Existe\" não foi encontrada"_qs});
    f.boxes.clear();

    f.registro->GravarOpcao(Printer, m_queue->name());
    const QDateTime start = m_queue->idleNow();
    QTest::mouseClick(w.spbPreviewPrint, Qt::LeftButton);
    QVERIFY2(f.boxes.texts().isEmpty(), qPrintable(f.boxes.texts().join(u'\n')));
    QCOMPARE(printedSince(start), u"ABC"_qs);
}

void TstPrinting::signedPdfPrintedFromTheWindow()
{
    LaudoFixture f;
    writeExam(f);
    f.registro->GravarOpcao(Printer, m_queue->name());
    f.registro->GravarOpcao(Copies, 2);
    f.registro->GravarOpcao(Collate, true);
    f.registro->GravarOpcao(Dialog, false);
    // A signed laudo of the archive, as "Visualizar laudo" shows it: pages of a PDF file.
    const QString signedPdf = f.renderLaudo(exam);
    auto form = f.newForm();
    reports::PreviewWindow w({*form, *f.registro, f.boxes, {}});
    w.showPages(reports::pdfPages(signedPdf), u"laudo assinado"_qs);
    const QDateTime start = m_queue->idleNow();
    QTest::mouseClick(w.spbPreviewPrint, Qt::LeftButton);
    QVERIFY2(f.boxes.texts().isEmpty(), qPrintable(f.boxes.texts().join(u'\n')));
    QCOMPARE(printedSince(start), u"ABCABC"_qs);
}

QTEST_MAIN(TstPrinting)
#include "tst_printing.moc"
