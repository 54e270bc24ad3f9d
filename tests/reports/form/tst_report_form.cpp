// The report form's own rules, on a real lab database: which report and printer options a
// letter selects, where a PDF may be written, what printing a laudo asks first, which model an
// exam's laudo uses, and how often a logo that cannot be loaded is told during a run.
#include "ExamFixtures.h"
#include "LaudoFixture.h"
#include "reports/layouts/OtherLayouts.h"
#include "PopplerTools.h"
#include "reports/form/LaudoGenerator.h"
#include "reports/form/LaudoModel.h"
#include "support/LabRows.h"

#include <QImage>
#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;

namespace {
// Exam number used by most tests in this file.
const QString exam = QStringLiteral("AP26/00030");

// Inserts a default exam under the given number and stage; the default stage is "E".
void writeExam(LaudoFixture &f, const QString &number = exam, const QString &stage = QStringLiteral("E"))
{
    testing::ExamRows e;
    e.number = number;
    e.stage = stage;
    testing::insertExam(f.database.connection(), e);
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// expected content.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TstReportForm : public QObject {
    Q_OBJECT
private slots:
    void letterSelectsReportAndOptions_data();
    void letterSelectsReportAndOptions();
    void everyBuiltInLayoutLoadsUnderItsName();
    void pdfNamedByTheFileRule();
    void existingFileOutsideTheArchiveIsKept_data();
    void existingFileOutsideTheArchiveIsKept();
    void printerAgainAfterThePdf();
    void unknownExamWritesNothing();
    void signedPdfOpenedInsteadOfPrinting();
    void printingBeforeReleaseNeedsThePermission();
    void modelOfTheExam();
    void missingTemplateFileKeepsTheBuiltInLayout();
    void foreignTemplateFileIsNeitherLoadedNorOverwritten();
    void logoTroubleToldOncePerRun();
    void logoPrintedWhenReadable();
};

void TstReportForm::letterSelectsReportAndOptions_data()
{
    // Each row gives a letter and the report kind, report name, printer, copies and template text
    // it is expected to select.
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("model");
    // Printer options 174–177 and 224, copies 182–185, models 178, 179, 181 and 237.
    QTest::newRow("P") << u"P"_qs << 1 << u"ProtRep"_qs << u"Impressora P"_qs << 2 << u"Modelo P"_qs;
    QTest::newRow("G") << u"G"_qs << 1 << u"ProtRep"_qs << u"Impressora P"_qs << 2 << u"Modelo G"_qs;
    // Lower-case "g" still selects the protocol report but shows the protocol's model, not the "G"
    // model. Lower-case "r" selects the same as "R" would.
    QTest::newRow("g takes the protocol's model") << u"g"_qs << 1 << u"ProtRep"_qs << u"Impressora P"_qs << 2
                                                  << u"Modelo P"_qs;
    QTest::newRow("R") << u"r"_qs << 2 << u"RascRep"_qs << u"Impressora R"_qs << 3 << u"Modelo R"_qs;
    // "L" leaves the template text empty, and "E" only sets the printer: the copies stay 1.
    QTest::newRow("L") << u"L"_qs << 3 << u"LaudoRep"_qs << u"Impressora L"_qs << 4 << QString();
    QTest::newRow("D") << u"D"_qs << 4 << u"DadosRep"_qs << u"Impressora D"_qs << 5 << u"Modelo D"_qs;
    QTest::newRow("E sets only the printer") << u"E"_qs << 5 << u"EtqRep"_qs << u"Etiquetas"_qs << 1 << QString();
}

void TstReportForm::letterSelectsReportAndOptions()
{
    QFETCH(QString, letter);
    QFETCH(int, kind);
    QFETCH(QString, report);
    QFETCH(QString, printer);
    QFETCH(int, copies);
    QFETCH(QString, model);
    LaudoFixture f;
    writeExam(f);
    // Stores every option that the rows read, plus 186 true and 192 false, before the form is
    // made.
    const QList<std::pair<int, QVariant>> options = {
        {174, u"Impressora P"_qs}, {175, u"Impressora R"_qs}, {176, u"Impressora L"_qs}, {177, u"Impressora D"_qs},
        {224, u"Etiquetas"_qs}, {182, 2}, {183, 3}, {184, 4}, {185, 5}, {178, u"Modelo P"_qs},
        {237, u"Modelo G"_qs}, {179, u"Modelo R"_qs}, {181, u"Modelo D"_qs}, {186, true}, {192, false}};
    for (const auto &[number, value] : options)
        f.registro->GravarOpcao(number, db::Value::fromVariant(value));
    auto form = f.newForm();
    // The exam is opened before a report is selected.
    QVERIFY(form->AbrirExame(exam));
    form->SelecionarRelatorio(letter, {});
    QCOMPARE(form->TipoRelatorio, kind);
    QVERIFY(form->ppViewer1.report());
    QCOMPARE(form->ppViewer1.report()->name(), report);
    QCOMPARE(form->ppViewer1.report()->settings().printerName, printer);
    QCOMPARE(form->ppViewer1.report()->settings().copies, copies);
    QCOMPARE(form->lcTemplate.text(), model);
}

// LaudoRep is prepended to the other built-in layout names. Each name must resolve to a report of
// that name, the lower-case name to the same object, and an unknown name to null.
void TstReportForm::everyBuiltInLayoutLoadsUnderItsName()
{
    LaudoFixture f;
    auto form = f.newForm();
    QStringList names = reports::otherLayoutNames();
    names.prepend(u"LaudoRep"_qs);
    for (const QString &name : names) {
        reports::engine::Report *report = form->report(name);
        QVERIFY2(report, qPrintable(name));
        QCOMPARE(report->name(), name);
        QVERIFY2(report == form->report(name.toLower()), qPrintable(name));
    }
    QVERIFY(!form->report(u"NoSuchRep"_qs));
}

// An exam number with "/" and "-" gives a PDF named "2019_123_A.pdf" in the temp folder.
void TstReportForm::pdfNamedByTheFileRule()
{
    LaudoFixture f;
    writeExam(f, u"2019/123-A"_qs);
    QVERIFY(QFile::exists(f.renderLaudo(u"2019/123-A"_qs)));
    QVERIFY(QFile::exists(f.tempFolder + u"2019_123_A.pdf"_qs));
}

void TstReportForm::existingFileOutsideTheArchiveIsKept_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<bool>("replaced");
    // Only the archive folder written exactly as "base/Laudos PDF/" lets an existing file be
    // replaced; with the folder's name in lower case the file counts as outside the archive and is
    // kept.
    QTest::newRow("TEMP") << u"TEMP/"_qs << false;
    QTest::newRow("the archive") << u"base/Laudos PDF/"_qs << true;
    QTest::newRow("the archive's name in lower case") << u"base/laudos pdf/"_qs << false;
}

void TstReportForm::existingFileOutsideTheArchiveIsKept()
{
    QFETCH(QString, subfolder);
    QFETCH(bool, replaced);
    LaudoFixture f;
    writeExam(f);
    const QString folder = f.programFolder + subfolder;
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + u"AP26_00030.pdf"_qs;
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old laudo");
    }
    f.newForm()->GerarPDF(exam, u"L"_qs, folder, exam, {}, false);
    // replaced is checked by whether the old content is gone.
    QCOMPARE(bytesOf(file) != QByteArray("old laudo"), replaced);
    const QStringList boxes = f.boxes.texts();
    if (replaced) {
        QVERIFY(boxes.isEmpty());
        QVERIFY(bytesOf(file).startsWith("%PDF-"));
    } else {
        // When the file is kept, the one message shown names its full path.
        QCOMPARE(boxes, QStringList{u"O arquivo não será gerado pois detectamos que o arquivo "_qs + file
                                    + u" já existe e não pode ser substituído."_qs});
    }
}

// After GerarPDF, LaudoRep is set back to the printer, and option 192 decides whether the print
// dialog is shown. This also holds on the second call, where nothing is written because the file
// already exists.
void TstReportForm::printerAgainAfterThePdf()
{
    LaudoFixture f;
    writeExam(f);
    f.registro->GravarOpcao(192, true);
    auto form = f.newForm();
    form->GerarPDF(exam, u"L"_qs, f.tempFolder, exam, {}, false);
    QCOMPARE(form->LaudoRep.settings().device, engine::DeviceType::Printer);
    QVERIFY(form->LaudoRep.settings().showPrintDialog);
    // Also when nothing was written: the file is there already.
    f.registro->GravarOpcao(192, false);
    form->GerarPDF(exam, u"L"_qs, f.tempFolder, exam, {}, false);
    QCOMPARE(form->LaudoRep.settings().device, engine::DeviceType::Printer);
    QVERIFY(!form->LaudoRep.settings().showPrintDialog);
}

// An unknown exam number gives one message and no file; an empty number gives a different message
// and also no file.
void TstReportForm::unknownExamWritesNothing()
{
    LaudoFixture f;
    f.newForm()->GerarPDF(u"AP26/99999"_qs, u"L"_qs, f.tempFolder, u"AP26/99999"_qs, {}, false);
    QVERIFY(!QFile::exists(f.tempFolder + u"AP26_99999.pdf"_qs));
    QCOMPARE(f.boxes.texts(), QStringList{u"Houve erro no número do exame e por isso não será gerado o PDF."_qs});
    f.boxes.clear();
    f.newForm()->GerarPDF(QString(), u"L"_qs, f.tempFolder, u"vazio"_qs, {}, false);
    QCOMPARE(f.boxes.texts(), QStringList{u"Não foi possível filtrar o exame "_qs});
    QVERIFY(!QFile::exists(f.tempFolder + u"vazio.pdf"_qs));
}

// With option 56 on and a signed PDF already in the archive, printing calls the openFile hook with
// that file's path and prints nothing to printToFile.
void TstReportForm::signedPdfOpenedInsteadOfPrinting()
{
    LaudoFixture f;
    writeExam(f);
    f.registro->GravarOpcao(56, true);
    const QString archive = f.programFolder + u"base/Laudos PDF/"_qs;
    QVERIFY(QDir().mkpath(archive));
    QFile signedPdf(archive + u"AP26_00030.pdf"_qs);
    QVERIFY(signedPdf.open(QIODevice::WriteOnly));
    signedPdf.write("%PDF-signed");
    signedPdf.close();
    QStringList opened;
    reports::ReportFormHooks hooks;
    // The hook only records the paths it is given.
    hooks.openFile = [&opened](const QString &file) { opened << file; };
    hooks.printToFile = f.programFolder + u"printed.pdf"_qs;
    f.newForm(hooks)->ImprimirRelatorio(exam, u"L"_qs, {});
    QCOMPARE(opened, QStringList{signedPdf.fileName()});
    QVERIFY(!QFile::exists(hooks.printToFile));
}

void TstReportForm::printingBeforeReleaseNeedsThePermission()
{
    LaudoFixture f;
    // Exam in stage "M", which needs the permission, and a second one in stage "T", which prints
    // without asking.
    writeExam(f, exam, u"M"_qs);
    writeExam(f, u"AP26/00031"_qs, u"T"_qs);
    reports::ReportFormHooks hooks;
    hooks.printToFile = f.programFolder + u"printed.pdf"_qs;
    // No user is logged on, so no permission is granted: an exam in the archive stage prints
    // without asking, one not yet released does not print.
    f.newForm(hooks)->ImprimirRelatorio(u"AP26/00031"_qs, u"L"_qs, {});
    QVERIFY(bytesOf(hooks.printToFile).startsWith("%PDF-"));
    // The printed file and the messages are cleared so the second check sees only the second call.
    QFile::remove(hooks.printToFile);
    f.boxes.clear();
    f.newForm(hooks)->ImprimirRelatorio(exam, u"L"_qs, {});
    QVERIFY(!QFile::exists(hooks.printToFile));
    QVERIFY(f.boxes.texts().contains(u"Não tem permissão para visualizar antes da liberação."_qs));
}

// Resolves an exam's model. A printed name that matches a template regardless of case is returned
// as given. An unknown printed name falls back to option 180 with one message. An empty name is
// looked up by exam type.
void TstReportForm::modelOfTheExam()
{
    LaudoFixture f;
    testing::insertRow(f.database.connection(), "TEMPLATES", {{"NOME", "MAMA"}, {"TIPO", 3}});
    // Type codes have two characters: "AX" begins with the type "A", as "A" itself does.
    testing::insertRow(f.database.connection(), "TIPOSEXAME", {{"SIGLA", "AX"}, {"NOME", "Anatomopatológico X"}});
    testing::insertRow(f.database.connection(), "TIPOSEXAME", {{"SIGLA", "A"}, {"NOME", "Anatomopatológico"}});
    testing::insertRow(f.database.connection(), "OPCOES", {{"CHAVE", "AX"}, {"VALOR", "Modelo AX"}});
    testing::insertRow(f.database.connection(), "OPCOES", {{"CHAVE", "A"}, {"VALOR", "Modelo A"}});
    f.registro->GravarOpcao(180, u"Padrão do laboratório"_qs);
    auto modelo = [&f](const QString &printed, const QString &type) {
        return reports::ModeloDoExame(f.dm, *f.registro, f.boxes, printed, type);
    };
    QCOMPARE(modelo(u"mama"_qs, u"AP"_qs), u"mama"_qs);
    QVERIFY(f.boxes.texts().isEmpty());
    QCOMPARE(modelo(u"Antigo"_qs, u"AP"_qs), u"Padrão do laboratório"_qs);
    QCOMPARE(f.boxes.boxes().size(), size_t(1));
    QVERIFY(f.boxes.texts().first().startsWith(u"O modelo \"Antigo\" não existe mais!"_qs));
    // Both "A" and lower-case "a" give "Modelo AX", not "Modelo A"; a type with no entry, "CT",
    // falls back to option 180.
    QCOMPARE(modelo(QString(), u"A"_qs), u"Modelo AX"_qs);
    QCOMPARE(modelo(QString(), u"a"_qs), u"Modelo AX"_qs);
    QCOMPARE(modelo(QString(), u"CT"_qs), u"Padrão do laboratório"_qs);
    // File names: "<" and ">" become "-", "/" is dropped and spaces are kept, then the number and
    // ".rtm" are appended. For example, "AP/2" with 3 gives "AP23.rtm".
    QCOMPARE(reports::templateFileName(u"<Padrão>"_qs, 3), u"-Padrão-3.rtm"_qs);
    QCOMPARE(reports::templateFileName(u"AP/2"_qs, 3), u"AP23.rtm"_qs);
    QCOMPARE(reports::templateFileName(u" mama "_qs, 3), u" mama 3.rtm"_qs);
}

// A model whose file does not exist gives one message naming the expected path, and the PDF is
// still written with the built-in layout.
void TstReportForm::missingTemplateFileKeepsTheBuiltInLayout()
{
    LaudoFixture f;
    writeExam(f);
    const QString pdf = f.tempFolder + u"AP26_00030.pdf"_qs;
    f.newForm()->GerarPDF(exam, u"L"_qs, f.tempFolder, exam, u"Sem Arquivo"_qs, false);
    QCOMPARE(f.boxes.texts(), QStringList{u"O arquivo \""_qs + f.modelsFolder
                                          + u"Sem Arquivo3.rtm\" não existe mais!. Será o usado o último modelo válido."_qs});
    QVERIFY(enginetest::pdfText(pdf).contains(u"Macroscopia"_qs));
}

void TstReportForm::foreignTemplateFileIsNeitherLoadedNorOverwritten()
{
    LaudoFixture f;
    writeExam(f);
    const QString foreign = f.modelsFolder + u"Talvora3.rtm"_qs;
    // The explicit size of 52 keeps the bytes after the embedded zero byte; without it, QByteArray
    // would stop at that byte.
    const QByteArray content("TPF0\x0bTppReport\x08LaudoRep\x00binary layout of another program", 52);
    {
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The generator is built directly, and exportacaoIniciada starts a run. The foreign file's
    // trouble is counted per run over both exams.
    reports::LaudoGenerator generator({f.dm, *f.registro, f.boxes, f.clock, f.programFolder, {}});
    generator.exportacaoIniciada();
    for (const QString &n : {exam, u"AP26/00032"_qs}) {
        // The second exam is inserted just before its own export.
        if (n != exam)
            writeExam(f, n);
        generator.GerarPDF(n, u"L"_qs, f.tempFolder, n, u"Talvora"_qs, false);
        // The built-in layout made the laudo.
        const QString pdf = f.tempFolder + platform::NomeArquivoSeguro(n) + u".pdf"_qs;
        QVERIFY(enginetest::pdfText(pdf).contains(u"Macroscopia"_qs));
    }
    QCOMPARE(bytesOf(foreign), content);
    // Told once in the run, naming the file.
    QCOMPARE(f.boxes.texts().size(), 1);
    QVERIFY(f.boxes.texts().first().contains(foreign));
}

// With option 222 on and an unreadable Logo.bmp: two exports in one run give one message, a new
// run gives a second, and a render outside any export gives at least one.
void TstReportForm::logoTroubleToldOncePerRun()
{
    LaudoFixture f;
    writeExam(f);
    f.registro->GravarOpcao(222, true);
    {
        QFile notAPicture(f.imagesFolder + u"Logo.bmp"_qs);
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("not a bitmap");
    }
    reports::LaudoGenerator generator({f.dm, *f.registro, f.boxes, f.clock, f.programFolder, {}});
    generator.exportacaoIniciada();
    for (int i = 0; i < 2; ++i) {
        // The PDF is removed before each export, because an existing file in the temp folder is
        // kept rather than rewritten.
        QFile::remove(f.tempFolder + u"AP26_00030.pdf"_qs);
        generator.GerarPDF(exam, u"L"_qs, f.tempFolder, exam, {}, false);
        QVERIFY(QFile::exists(f.tempFolder + u"AP26_00030.pdf"_qs));
    }
    QCOMPARE(f.boxes.texts(), QStringList{u"Formato do logotipo não suportado!"_qs});
    generator.exportacaoIniciada();
    QFile::remove(f.tempFolder + u"AP26_00030.pdf"_qs);
    generator.GerarPDF(exam, u"L"_qs, f.tempFolder, exam, {}, false);
    QCOMPARE(f.boxes.texts().size(), 2);
    // Outside an export the form tells it at every page header.
    f.boxes.clear();
    QFile::remove(f.tempFolder + u"AP26_00030.pdf"_qs);
    f.renderLaudo(exam);
    QVERIFY(f.boxes.texts().size() >= 1);
}

// A readable logo is embedded only after option 222 is turned on: first no image, then exactly one
// and no message.
void TstReportForm::logoPrintedWhenReadable()
{
    LaudoFixture f;
    writeExam(f);
    QImage logo(300, 80, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 140));
    QVERIFY(logo.save(f.imagesFolder + u"Logo.bmp"_qs, "BMP"));
    QCOMPARE(enginetest::pdfImages(f.renderLaudo(exam)).size(), 0);
    f.registro->GravarOpcao(222, true);
    const QString pdf = f.renderLaudo(exam);
    LaudoFixture::keepPages(pdf, u"logo"_qs);
    QCOMPARE(enginetest::pdfImages(pdf).size(), 1);
    QVERIFY(f.boxes.texts().isEmpty());
}

QTEST_MAIN(TstReportForm)
#include "tst_report_form.moc"
