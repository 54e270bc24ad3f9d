// What keeps a run from sending twice or leaving Talvora's settings changed: the row claim, the
// question about exams already sent, and the laudo print options kept in the registry file.
#include "ExportRunTest.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "export/LaudoPrintOptions.h"
#include "platform/RegistryFile.h"

#include <QProcess>

namespace {

const QString kKeptKey = QString::fromUtf16(KeptLaudoOptionsKey);

struct LaudoOptions {
    int copies;
    bool dialog;
    bool collate;
    bool operator==(const LaudoOptions &) const = default;
};

LaudoOptions readOptions(settings::TRegistro &registro)
{
    return {registro.LerOpcao(184).toInt(), registro.LerOpcao(192).toBool(), registro.LerOpcao(188).toBool()};
}

void writeOptions(settings::TRegistro &registro, LaudoOptions o)
{
    registro.GravarOpcao(184, o.copies);
    registro.GravarOpcao(192, o.dialog);
    registro.GravarOpcao(188, o.collate);
}

// Old values kept by the runs pids, as a run that forced them leaves them.
void writeKept(const QString &registryPath, LaudoOptions o, qint64 pid)
{
    platform::RegistryFile registry(registryPath);
    QVERIFY(registry.openKey(kKeptKey, true));
    registry.writeString(QStringLiteral("184"), QStringLiteral("I:%1").arg(o.copies));
    registry.writeString(QStringLiteral("192"), o.dialog ? QStringLiteral("B:1") : QStringLiteral("B:0"));
    registry.writeString(QStringLiteral("188"), o.collate ? QStringLiteral("B:1") : QStringLiteral("B:0"));
    registry.writeString(QStringLiteral("Guardadas"), QStringLiteral("1"));
    registry.writeString(QStringLiteral("Execucoes"), QString::number(pid));
}

const LaudoOptions kForced{1, false, true};

} // namespace

void ExportRunTest::examHeldByAnotherRunIsSkipped()
{
    m_fx.insertExam(exam(QStringLiteral("HL/0001")));
    m_fx.archivePdf(QStringLiteral("HL/0001"), fixture::pdfShowing(QStringLiteral("HL/0001")));
    // Another run holds the exam's row, as it does while it sends it.
    db::Transaction other(m_fx.db.connection());
    db::query(other, QStringLiteral("select NUMEXAME from REQUISICOES where NUMEXAME = 'HL/0001' with lock"));

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("HL/0001")};
    const ExportReport report = p.click();
    other.rollback();

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.notSent, QStringList{QStringLiteral("HL/0001")});
    QVERIFY(p.outputs.summaryLines().contains(
        p.line(QStringLiteral("Exame HL/0001 não exportado - em envio por outra estação."))));
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("HL/0001")), 0);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("HL/0001")), 0);
}

// Rendering the laudo stores the exam's web password in its EXAMES row while the run holds the
// exam: the hold must not stand in its way.
void ExportRunTest::laudoRenderedWhileHeldCanWriteTheExam()
{
    m_fx.insertExam(exam(QStringLiteral("WP/0001")));
    Program p(m_fx);
    RecordingGenerator generator(*p.registro);
    generator.pdf = fixture::pdfShowing(QStringLiteral("WP/0001"));
    bool stored = false;
    generator.during = [&] {
        stored = p.dm.ExecutaSQL(
            QStringLiteral("update EXAMES set EXAM_TX_SENHA_INTERNET = 'S3NHA' where NUMEXAME = 'WP/0001'"));
    };
    p.generator = &generator;
    p.inputs.examList = {QStringLiteral("WP/0001")};
    const ExportReport report = p.click();

    QVERIFY(stored);
    QCOMPARE(report.accepted, QStringList{QStringLiteral("WP/0001")});
    QCOMPARE(m_fx.db.scalar(QStringLiteral("select EXAM_TX_SENHA_INTERNET from EXAMES where NUMEXAME = 'WP/0001'"))
                 .toString(),
             QStringLiteral("S3NHA"));
}

void ExportRunTest::alreadySentIsAskedAgain_data()
{
    QTest::addColumn<bool>("again");
    QTest::newRow("Yes sends them again") << true;
    QTest::newRow("No skips them") << false;
}

void ExportRunTest::alreadySentIsAskedAgain()
{
    QFETCH(bool, again);
    const QString sent1 = again ? QStringLiteral("AS/0001") : QStringLiteral("AS/0011");
    const QString sent2 = again ? QStringLiteral("AS/0002") : QStringLiteral("AS/0012");
    const QString fresh = again ? QStringLiteral("AS/0003") : QStringLiteral("AS/0013");
    for (const QString &n : {sent1, sent2, fresh}) {
        m_fx.insertExam(exam(n));
        m_fx.archivePdf(n, fixture::pdfShowing(n));
    }
    corvelle::testing::insertExportRecord(m_fx.db.connection(), sent1);
    corvelle::testing::insertExportRecord(m_fx.db.connection(), sent2);

    Program p(m_fx);
    p.inputs.examList = {sent1, sent2, fresh};
    p.boxes.queueAnswer(platform::MessageButton::Yes);
    p.boxes.queueAnswer(again ? platform::MessageButton::Yes : platform::MessageButton::No);
    const ExportReport report = p.click();

    QCOMPARE(p.boxTexts().mid(0, 2),
             QStringList({QStringLiteral("Deseja continuar com a exportação?"),
                          QStringLiteral("2 dos exames escolhidos já foram enviados. Enviar novamente?")}));
    QCOMPARE(p.boxes.boxes().at(1).caption, QStringLiteral("Pergunta"));
    QCOMPARE(m_fx.storedMessageCount(fresh), 1);
    QCOMPARE(m_fx.exportRecordCount(fresh), 1);
    for (const QString &n : {sent1, sent2}) {
        QCOMPARE(m_fx.storedMessageCount(n), again ? 1 : 0);
        QCOMPARE(m_fx.exportRecordCount(n), again ? 2 : 1);
        QCOMPARE(p.outputs.summaryLines().contains(p.line(QStringLiteral("Exame ") + n + QStringLiteral(" não exportado - já enviado."))),
                 !again);
    }
    QCOMPARE(report.clean(), again);
}

void ExportRunTest::laudoOptionsUntouchedWhenEveryLaudoIsArchived()
{
    m_fx.insertExam(exam(QStringLiteral("LU/0001")));
    m_fx.archivePdf(QStringLiteral("LU/0001"), fixture::pdfShowing(QStringLiteral("LU/0001")));
    Program p(m_fx);
    writeOptions(*p.registro, {2, true, false});
    RecordingGenerator generator(*p.registro);
    p.generator = &generator;
    p.inputs.examList = {QStringLiteral("LU/0001")};
    QCOMPARE(p.click().end, ExportEnd::Finished);

    QVERIFY(generator.calls.isEmpty());
    QCOMPARE(readOptions(*p.registro), (LaudoOptions{2, true, false}));
    // Never forced, so never kept.
    platform::RegistryFile registry(m_fx.registryPath());
    QVERIFY(!registry.openKey(kKeptKey, false) || registry.readString(QStringLiteral("Guardadas")) != u"1");
}

void ExportRunTest::laudoOptionsOfOverlappingRunsComeBack()
{
    m_fx.insertExam(exam(QStringLiteral("LO/0001")));
    m_fx.insertExam(exam(QStringLiteral("LO/0002")));
    m_fx.archivePdf(QStringLiteral("LO/0002"), fixture::pdfShowing(QStringLiteral("LO/0002")));
    // Another run on this machine forced them and is still going: 5, dialog, no collation
    // are the operator's values; what the registry holds now is that run's.
    QProcess otherRun;
    otherRun.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(otherRun.waitForStarted());
    Program p(m_fx);
    writeOptions(*p.registro, kForced);
    writeKept(m_fx.registryPath(), {5, true, false}, otherRun.processId());
    RecordingGenerator generator(*p.registro);
    generator.pdf = fixture::pdfShowing(QStringLiteral("LO/0001"));
    p.generator = &generator;
    p.inputs.examList = {QStringLiteral("LO/0001")};
    QCOMPARE(p.click().end, ExportEnd::Finished);

    // The other run is not over: the options stay as it needs them, the old ones kept.
    QCOMPARE(readOptions(*p.registro), kForced);
    otherRun.kill();
    otherRun.waitForFinished();

    // With every run that forced them gone, the next run puts the operator's values back,
    // even one that renders nothing.
    Program next(m_fx);
    next.inputs.examList = {QStringLiteral("LO/0002")};
    QCOMPARE(next.click().end, ExportEnd::Finished);
    QCOMPARE(readOptions(*next.registro), (LaudoOptions{5, true, false}));
}

void ExportRunTest::laudoOptionsLeftByACrashComeBack()
{
    m_fx.insertExam(exam(QStringLiteral("LC/0001")));
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForFinished());
    Program p(m_fx);
    writeOptions(*p.registro, kForced);
    writeKept(m_fx.registryPath(), {4, true, false}, gone.processId());
    RecordingGenerator generator(*p.registro);
    generator.pdf = fixture::pdfShowing(QStringLiteral("LC/0001"));
    p.generator = &generator;
    p.inputs.examList = {QStringLiteral("LC/0001")};
    QCOMPARE(p.click().end, ExportEnd::Finished);

    QCOMPARE(generator.copies, 1);
    QCOMPARE(readOptions(*p.registro), (LaudoOptions{4, true, false}));
}

void ExportRunTest::failedRestoreIsReported()
{
    m_fx.insertExam(exam(QStringLiteral("LF/0001")));
    Program p(m_fx);
    writeOptions(*p.registro, {3, true, false});
    RecordingGenerator generator(*p.registro);
    generator.pdf = fixture::pdfShowing(QStringLiteral("LF/0001"));
    const QString registryPath = m_fx.registryPath();
    const QString moved = registryPath + QStringLiteral(".guardado");
    // The registry file cannot be written any more while the run goes on.
    generator.during = [&] {
        QFile::rename(registryPath, moved);
        QDir().mkpath(registryPath + QStringLiteral("/bloqueio"));
    };
    p.generator = &generator;
    p.inputs.examList = {QStringLiteral("LF/0001")};
    const ExportReport report = p.click();
    QDir(registryPath).removeRecursively();
    QFile::rename(moved, registryPath);

    QVERIFY(!report.optionsErrors.isEmpty());
    QVERIFY(!report.clean());
    QVERIFY2(p.outputs.errorLines().last().startsWith(
                 p.line(QStringLiteral("Opções de impressão do laudo não restauradas: "))),
             qPrintable(p.outputs.errorLines().join(u'\n')));
    // And in the standard error box, with the reason.
    QCOMPARE(p.boxes.boxes().back().icon, platform::MessageIcon::Error);
    QCOMPARE(p.boxes.boxes().back().text, report.optionsErrors.last());
    // Still kept, so the next run puts them back.
    Program next(m_fx);
    next.inputs.examList = {QStringLiteral("LF/0001")};
    next.click();
    QCOMPARE(readOptions(*next.registro), (LaudoOptions{3, true, false}));
}
