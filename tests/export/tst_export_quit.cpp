// The application asked to quit (a termination signal reaching the window) while an export
// runs on its own thread: the run stops after the exam in flight, which is sent and recorded,
// and the window's thread keeps answering the run until it has ended — no deadlock, no exam
// half done. A program of its own: after QCoreApplication::exit no event loop of the process
// runs again.
#include "ExportFixture.h"
#include "PanelWindow.h"
#include "db/DataModule.h"
#include "export/ExportPanel.h"
#include "export/GeradorLaudo.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/NomeArquivoSeguro.h"
#include "settings/Registro.h"

#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

using namespace corvelle;
using namespace corvelle::exporting;
namespace fixture = corvelle::exporting::testing;

namespace {

// A laudo that takes its time; the first one asks the application to quit while it is made.
class QuittingGenerator final : public GeradorLaudo {
public:
    void GerarPDF(const QString &, const QString &, const QString &folder, const QString &base, const QString &,
                  bool) override
    {
        if (++started == 1)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                      Qt::QueuedConnection);
        QThread::msleep(300);
        QFile pdf(folder + platform::NomeArquivoSeguro(base) + QStringLiteral(".pdf"));
        if (pdf.open(QIODevice::WriteOnly))
            pdf.write(fixture::pdfShowing(base));
    }
    std::atomic_int started = 0;
};

} // namespace

class TstExportQuit : public QObject {
    Q_OBJECT
private slots:
    void quitDuringARunEndsAfterTheExamInFlight();
};

void TstExportQuit::quitDuringARunEndsAfterTheExamInFlight()
{
    fixture::ExportFixture fx;
    QVERIFY2(fx.setUp(), qPrintable(fx.error()));
    const QStringList numbers{QStringLiteral("QT/0001"), QStringLiteral("QT/0002")};
    for (const QString &n : numbers) {
        corvelle::testing::ExamRows e;
        e.number = n;
        fx.insertExam(e);
    }

    platform::RecordingMessageService boxes;
    boxes.setDefaultAnswer(platform::MessageButton::Yes);
    platform::FixedClock clock(QDateTime(QDate::currentDate(), QTime(14, 7, 9)));
    db::TdmCorvelle dm(boxes, fx.programFolder());
    dm.DataModuleCreate();
    settings::TRegistro registro(dm, boxes, fx.registryPath(), clock);
    QuittingGenerator generator;

    fixture::PanelWindow w(fx);
    w.list->addItems(numbers);
    auto *summary = w.summary;
    ExportPanel panel(w.widgets(), {dm, [&registro] { return &registro; }, boxes, clock, fx.programFolder()});
    panel.setGeradorLaudo(&generator);

    const ExportReport report = panel.bbExportarClick();

    QCOMPARE(report.end, ExportEnd::Stopped);
    QCOMPARE(report.accepted, QStringList{QStringLiteral("QT/0001")});
    QCOMPARE(generator.started.load(), 1);
    QCOMPARE(fx.exportRecordCount(QStringLiteral("QT/0001")), 1);
    QCOMPARE(fx.storedMessageCount(QStringLiteral("QT/0002")), 0);
    QVERIFY(!panel.running());
    QVERIFY(summary->toPlainText().contains(QStringLiteral("Exportação interrompida a pedido, antes do exame QT/0002.")));
}

QTEST_MAIN(TstExportQuit)
#include "tst_export_quit.moc"
