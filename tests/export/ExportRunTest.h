#pragma once
// The export run end to end: a lab database made from the schema, the built unimed-1.0.jar
// under the real java, the stand-in service on loopback keeping what it receives, archived PDFs
// under PastaBase, the settings store over a registry file. One database and one service for
// the whole program; every case has its own exam numbers. The cases of one exam's road are in
// ExportRunTest.cpp, those of how a run ends and what it leaves in ExportRunEndTest.cpp.
#include "ExportFixture.h"

#include "settings/Registro.h"
#include "db/DataModule.h"
#include "export/ExportPanel.h"
#include "export/ExportPorts.h"
#include "export/ExportRun.h"
#include "export/GeradorLaudo.h"
#include "export/NomeArquivoSeguro.h"
#include "export/Preflight.h"
#include "export/ResultsTable.h"
#include "export/SendHistory.h"
#include "export/SendHistoryView.h"
#include "export/CopyableTable.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/MessageService.h"
#include "platform/ProcessRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <QTest>

using namespace corvelle;
using namespace corvelle::exporting;
using corvelle::exporting::testing::ExportFixture;
namespace fixture = corvelle::exporting::testing;
using corvelle::testing::ExamRows;

namespace export_run_test {

inline const QString kUnknownCard = QStringLiteral("00329999999999991");

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A laudo rendered on the spot: records what the run asked for and the laudo options in force
// at that moment, and writes a PDF when told to.
class RecordingGenerator final : public GeradorLaudo {
public:
    explicit RecordingGenerator(settings::TRegistro &registro) : m_registro(registro) {}
    void GerarPDF(const QString &n, const QString &letter, const QString &folder, const QString &base,
                  const QString &model, bool open) override
    {
        calls << QStringList{n, letter, folder, base, model, open ? QStringLiteral("true") : QStringLiteral("false")};
        copies = m_registro.LerOpcao(184).toInt();
        dialog = m_registro.LerOpcao(192).toBool();
        collate = m_registro.LerOpcao(188).toBool();
        if (during)
            during();
        if (!pdf.isEmpty()) {
            QFile f(folder + NomeArquivoSeguro(base) + QStringLiteral(".pdf"));
            if (f.open(QIODevice::WriteOnly))
                f.write(pdf);
        }
    }
    QList<QStringList> calls;
    QByteArray pdf;
    std::function<void()> during; // what else happens while the laudo is rendered
    int copies = -1;
    bool dialog = true;
    bool collate = false;

private:
    settings::TRegistro &m_registro;
};

// The program as the window starts it, on the fixture's folders, with a fixed clock and a box
// recorder that answers Yes.
struct Program {
    explicit Program(ExportFixture &fixture)
        : fx(fixture), clock(QDateTime(QDate::currentDate(), QTime(14, 7, 9))), dm(boxes, fixture.programFolder())
    {
        boxes.setDefaultAnswer(platform::MessageButton::Yes);
        dm.DataModuleCreate();
        registro = std::make_unique<settings::TRegistro>(dm, boxes, fixture.registryPath(), clock);
        inputs.urlText = fixture.serviceUrl();
        inputs.userText = fixture::kServiceUser;
        inputs.passwordText = fixture::kServicePassword;
    }

    ExportServices services()
    {
        return {dm, [this] { return registro.get(); }, boxes, clock, runner, *generator, fx.programFolder()};
    }
    ExportReport click()
    {
        ExportRun run(services(), inputs, outputs);
        return run.bbExportarClick();
    }
    QString line(const QString &text) const
    {
        return clock.now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") + text;
    }
    QStringList boxTexts() const { return boxes.texts(); }

    ExportFixture &fx;
    platform::RecordingMessageService boxes;
    platform::FixedClock clock;
    db::TdmCorvelle dm;
    std::unique_ptr<settings::TRegistro> registro;
    platform::ProcessRunner runner;
    SemGeradorLaudo none;
    GeradorLaudo *generator = &none;
    ExportInputValues inputs;
    MemoryExportOutputs outputs;
};

inline ExamRows exam(const QString &number)
{
    ExamRows e;
    e.number = number;
    return e;
}

} // namespace export_run_test
using namespace export_run_test;

class ExportRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void acceptedExamIsRecordedOnce_data();
    void acceptedExamIsRecordedOnce();
    void refusedExamIsNotRecordedAndTheNextIsSent();
    void checksSkipTheExam_data();
    void checksSkipTheExam();
    void examNotFoundGetsALine();
    void laudoMissingIsNotSent_data();
    void laudoMissingIsNotSent();
    void senderFailuresAreRefusals_data();
    void senderFailuresAreRefusals();
    void recordRefusedStopsTheRunAndTheNextRecords();
    void archiveFailureIsReportedAndTheRunGoesOn();
    void logFilesHoldTheMemos();
    void laudoOptionsKeepTheirValues_data();
    void laudoOptionsKeepTheirValues();
    void replyFileNotWrittenEndsTheRun();
    void preconditionsStopBeforeTheRun_data();
    void preconditionsStopBeforeTheRun();
    void panelBindsTheWindowControls();
    void panelKeepsTheWindowAliveAndStops();
    void panelTellsEachExamInTheResults();
    void historyListsWhatWasSent();
    void preflightNamesWhatWouldStopEachExam();

    // ExportRunTrustTest.cpp
    void examHeldByAnotherRunIsSkipped();
    void laudoRenderedWhileHeldCanWriteTheExam();
    void alreadySentIsAskedAgain_data();
    void alreadySentIsAskedAgain();
    void laudoOptionsUntouchedWhenEveryLaudoIsArchived();
    void laudoOptionsOfOverlappingRunsComeBack();
    void laudoOptionsLeftByACrashComeBack();
    void failedRestoreIsReported();

private:
    ExportFixture m_fx;
};
