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
#include "reports/form/LaudoGenerator.h"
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

} // namespace

class TstLaudoExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowRunRendersWhatTheArchiveLacks();
    void commandLineRendersWhatTheArchiveLacks();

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

    platform::RecordingMessageService boxes;
    boxes.setDefaultAnswer(platform::MessageButton::Yes);
    platform::FixedClock clock(QDateTime(QDate::currentDate(), QTime(14, 7, 9)));
    db::TdmCorvelle dm(boxes, m_fx.programFolder());
    dm.DataModuleCreate();
    settings::TRegistro registro(dm, boxes, m_fx.registryPath(), clock);
    reports::LaudoGenerator generator({dm, registro, boxes, clock, m_fx.programFolder(), {}});
    const platform::ProcessRunner runner;
    exporting::ExportInputValues inputs;
    inputs.examList = {QStringLiteral("LX/0001"), QStringLiteral("LX/0002")};
    inputs.urlText = m_fx.serviceUrl();
    inputs.userText = fixture::kServiceUser;
    inputs.passwordText = fixture::kServicePassword;
    exporting::MemoryExportOutputs outputs;
    exporting::ExportRun run({dm, [&registro] { return &registro; }, boxes, clock, runner, generator,
                              m_fx.programFolder()},
                             inputs, outputs);
    const exporting::ExportReport report = run.bbExportarClick();

    QCOMPARE(report.accepted, inputs.examList);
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

QTEST_MAIN(TstLaudoExport)
#include "tst_laudo_export.moc"
