// An exam whose signed PDF is not in the laboratory's archive still reaches the service: the
// export has the report form render its laudo, from the window's run and from corvelle-cli,
// against the real sender and the stand-in service. What the service stored is read back.
#include "ExportFixture.h"
#include "PopplerTools.h"
#include "db/DataModule.h"
#include "export/ExportPorts.h"
#include "export/ExportRun.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/ProcessRunner.h"
#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/LabRows.h"
#include "reports/engine/Report.h"
#include "reports/form/LaudoGenerator.h"
#include "reports/form/TemplateFile.h"
#include "reports/laudo/BuiltInLayouts.h"
#include "settings/Registro.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;
namespace fixture = corvelle::exporting::testing;

namespace {

// The text of a PDF the service stored.
QString storedLaudoText(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stored.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return {};
    out.close();
    return enginetest::pdfText(file);
}

testing::ExamRows examRows(const QString &number, const QString &patientId = {})
{
    testing::ExamRows e;
    e.number = number;
    if (!patientId.isEmpty()) {
        e.patientId = patientId.toInt();
        e.patientName = QStringLiteral("Joana Prudente Albuquerque %1").arg(patientId);
    }
    return e;
}

// A laudo model of the catalogue (TEMPLATES, TIPO 3).
void addLaudoModel(fixture::ExportFixture &fx, const QString &name)
{
    testing::insertRow(fx.db.connection(), QStringLiteral("TEMPLATES"), {{QStringLiteral("NOME"), name}, {QStringLiteral("TIPO"), 3}});
}

// The folder the report form reads layouts from, inside the program folder.
QString modelsFolder(const fixture::ExportFixture &fx)
{
    const QString folder = fx.programFolder() + QStringLiteral("modelos/");
    QDir().mkpath(folder);
    platform::IniFile(fx.programFolder() + QStringLiteral("TALVORA.INI"))
        .writeString(QStringLiteral("GERAL"), QStringLiteral("CaminhoModelos"), folder);
    return folder;
}

// One run as the window makes it, "Usar modelo:" holding model, every question answered Yes.
struct WindowRun {
    platform::RecordingMessageService boxes;
    exporting::MemoryExportOutputs outputs;
    exporting::ExportReport report;

    WindowRun(fixture::ExportFixture &fx, const QStringList &exams, const QString &model = {})
    {
        boxes.setDefaultAnswer(platform::MessageButton::Yes);
        platform::FixedClock clock(QDateTime(QDate::currentDate(), QTime(14, 7, 9)));
        db::TdmCorvelle dm(boxes, fx.programFolder());
        dm.DataModuleCreate();
        settings::TRegistro registro(dm, boxes, fx.registryPath(), clock);
        reports::LaudoGenerator generator({dm, registro, boxes, clock, fx.programFolder(), {}});
        const platform::ProcessRunner runner;
        exporting::ExportInputValues inputs;
        inputs.examList = exams;
        inputs.urlText = fx.serviceUrl();
        inputs.userText = fixture::kServiceUser;
        inputs.passwordText = fixture::kServicePassword;
        inputs.modelText = model;
        exporting::ExportRun run({dm, [&registro] { return &registro; }, boxes, clock, runner, generator,
                                  fx.programFolder()},
                                 inputs, outputs);
        report = run.bbExportarClick();
    }

    // The summary lines that say which layout an exam's laudo was made with.
    QStringList layoutLines() const
    {
        QStringList lines;
        for (const QString &line : outputs.summaryLines())
            if (line.contains(QStringLiteral(": laudo gerado com ")))
                lines << line.mid(line.indexOf(QStringLiteral("Exame ")));
        return lines;
    }
};

} // namespace

class TstLaudoExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowRunRendersWhatTheArchiveLacks();
    void commandLineRendersWhatTheArchiveLacks();
    void eachRenderedLaudoNamesItsLayout();
    void foreignModelFileStillSendsTheBuiltInLaudo();
    void forcedModelOutsideTheCatalogueIsRefusedBeforeTheRun();

private:
    fixture::ExportFixture m_fx;
};

void TstLaudoExport::initTestCase()
{
    QVERIFY2(m_fx.setUp(), qPrintable(m_fx.error()));
}

void TstLaudoExport::windowRunRendersWhatTheArchiveLacks()
{
    m_fx.insertExam(examRows(QStringLiteral("LX/0001"), QStringLiteral("41")));
    m_fx.insertExam(examRows(QStringLiteral("LX/0002"), QStringLiteral("42")));
    const QByteArray archived = fixture::pdfShowing(QStringLiteral("Laudo assinado do arquivo"));
    m_fx.archivePdf(QStringLiteral("LX/0002"), archived);

    const QStringList exams{QStringLiteral("LX/0001"), QStringLiteral("LX/0002")};
    const WindowRun run(m_fx, exams);

    QCOMPARE(run.report.accepted, exams);
    const QString rendered = storedLaudoText(m_fx.storedLaudo(QStringLiteral("LX/0001")));
    QVERIFY2(rendered.contains(QStringLiteral("Joana Prudente Albuquerque 41")), qPrintable(rendered));
    QVERIFY2(rendered.contains(QStringLiteral("LX/0001")), qPrintable(rendered));
    QVERIFY(rendered.contains(QStringLiteral("HASH")));
    // The archived one is sent as it was signed, not rendered again.
    QCOMPARE(m_fx.storedLaudo(QStringLiteral("LX/0002")), archived);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("LX/0001")), 1);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("LX/0002")), 1);
}

void TstLaudoExport::commandLineRendersWhatTheArchiveLacks()
{
    m_fx.insertExam(examRows(QStringLiteral("LX/0003"), QStringLiteral("43")));
    m_fx.db.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVELLE_REGISTRO"), m_fx.registryPath());
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program must choose offscreen itself
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-cli"),
                  {QStringLiteral("exportar"), QStringLiteral("--sim"),
                   QStringLiteral("LX/0003"), QStringLiteral("--pasta"), m_fx.programFolder()});
    QVERIFY(process.waitForFinished(300'000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    m_fx.db.reopen();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(out));
    const QString rendered = storedLaudoText(m_fx.storedLaudo(QStringLiteral("LX/0003")));
    QVERIFY2(rendered.contains(QStringLiteral("Joana Prudente Albuquerque 43")), qPrintable(rendered + out));
    QVERIFY2(rendered.contains(QStringLiteral("LX/0003")), qPrintable(rendered));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("LX/0003")), 1);
}

// The summary tells, exam by exam, which layout made a rendered laudo; an archived one is
// not rendered and gets no such line.
void TstLaudoExport::eachRenderedLaudoNamesItsLayout()
{
    const QString folder = modelsFolder(m_fx);
    addLaudoModel(m_fx, QStringLiteral("MAMA"));
    reports::engine::Report layout = reports::builtInLaudoRep();
    platform::RecordingMessageService saveBoxes;
    QVERIFY(reports::saveTemplateFile(layout, folder + QStringLiteral("mama3.rtm"), saveBoxes));
    m_fx.insertExam(examRows(QStringLiteral("LM/0001"), QStringLiteral("51")));
    m_fx.insertExam(examRows(QStringLiteral("LM/0002"), QStringLiteral("52")));
    m_fx.archivePdf(QStringLiteral("LM/0002"), fixture::pdfShowing(QStringLiteral("assinado")));

    // Typed in another case than the catalogue's: the catalogue ignores case, the file name
    // is built from the text as typed.
    WindowRun forced(m_fx, {QStringLiteral("LM/0001"), QStringLiteral("LM/0002")}, QStringLiteral("mama"));
    QCOMPARE(forced.report.accepted.size(), 2);
    QCOMPARE(forced.layoutLines(), QStringList{QStringLiteral("Exame LM/0001: laudo gerado com o modelo \"")
                                                + folder + QStringLiteral("mama3.rtm\".")});
    // No box about the model: only the run's own question and its end.
    QCOMPARE(forced.boxes.texts(), (QStringList{QStringLiteral("Deseja continuar com a exportação?"),
                                                QStringLiteral("Exportação finalizada!")}));

    m_fx.insertExam(examRows(QStringLiteral("LM/0003"), QStringLiteral("53")));
    WindowRun own(m_fx, {QStringLiteral("LM/0003")});
    QCOMPARE(own.report.accepted, QStringList{QStringLiteral("LM/0003")});
    QCOMPARE(own.layoutLines(),
             QStringList{QStringLiteral("Exame LM/0003: laudo gerado com o modelo padrão do Corvelle.")});
}

// Talvora keeps its own layouts in the same folder under the same names. Such a file is left
// as it is and not loaded: the run tells it once, every exam still gets a laudo (the built-in
// layout), and the summary says so exam by exam.
void TstLaudoExport::foreignModelFileStillSendsTheBuiltInLaudo()
{
    const QString folder = modelsFolder(m_fx);
    addLaudoModel(m_fx, QStringLiteral("Talvora"));
    const QString foreign = folder + QStringLiteral("Talvora3.rtm");
    const QByteArray content("TPF0\x0bTppReport\x08LaudoRep\x00layout of another program", 47);
    testing::writeBytes(foreign, content);
    m_fx.insertExam(examRows(QStringLiteral("LF/0001"), QStringLiteral("61")));
    m_fx.insertExam(examRows(QStringLiteral("LF/0002"), QStringLiteral("62")));

    WindowRun run(m_fx, {QStringLiteral("LF/0001"), QStringLiteral("LF/0002")}, QStringLiteral("Talvora"));
    QCOMPARE(run.report.accepted, (QStringList{QStringLiteral("LF/0001"), QStringLiteral("LF/0002")}));
    for (const QString &n : run.report.accepted) {
        const QString text = storedLaudoText(m_fx.storedLaudo(n));
        QVERIFY2(text.contains(QStringLiteral("Macroscopia")) && text.contains(n), qPrintable(text));
    }
    QCOMPARE(testing::readBytes(foreign), content);
    QStringList aboutTheFile;
    for (const QString &text : run.boxes.texts())
        if (text.contains(foreign))
            aboutTheFile << text;
    QCOMPARE(aboutTheFile.size(), 1);
    QCOMPARE(run.layoutLines(),
             (QStringList{QStringLiteral("Exame LF/0001: laudo gerado com o modelo padrão do Corvelle."),
                          QStringLiteral("Exame LF/0002: laudo gerado com o modelo padrão do Corvelle.")}));
}

// A forced model is put on every laudo of the run, so a name the catalogue lacks stops the
// run before anything is sent: in the window (a message) and on the command line (exit 2).
void TstLaudoExport::forcedModelOutsideTheCatalogueIsRefusedBeforeTheRun()
{
    addLaudoModel(m_fx, QStringLiteral("Colo"));
    m_fx.insertExam(examRows(QStringLiteral("LU/0001"), QStringLiteral("71")));
    for (const QString &typed : {QStringLiteral("Clo"), QStringLiteral("Colo "), QStringLiteral("   ")}) {
        WindowRun run(m_fx, {QStringLiteral("LU/0001")}, typed);
        QCOMPARE(run.report.end, exporting::ExportEnd::UnknownModel);
        QCOMPARE(run.boxes.texts().size(), 1);
        QVERIFY2(run.boxes.texts().first().contains(u'"' + typed + u'"'), qPrintable(run.boxes.texts().first()));
        QVERIFY(run.outputs.summaryLines().isEmpty());
    }
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("LU/0001")), 0);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("LU/0001")), 0);

    m_fx.db.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVELLE_REGISTRO"), m_fx.registryPath());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVELLE_PROGRAM_DIR "/corvelle-cli"),
                  {QStringLiteral("exportar"), QStringLiteral("--sim"), QStringLiteral("--modelo"),
                   QStringLiteral("Clo"), QStringLiteral("LU/0001"), QStringLiteral("--pasta"),
                   m_fx.programFolder()});
    QVERIFY(process.waitForFinished(300'000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    m_fx.db.reopen();
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(err.contains(QStringLiteral("\"Clo\" não está no cadastro")), qPrintable(err));
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("LU/0001")), 0);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("LU/0001")), 0);
}

QTEST_MAIN(TstLaudoExport)
#include "tst_laudo_export.moc"
