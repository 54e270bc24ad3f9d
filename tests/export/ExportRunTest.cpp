// The export run end to end: a lab database made from the schema, the built unimed-1.0.jar
// under the real java, the stand-in service on loopback keeping what it receives, archived PDFs
// under PastaBase, the settings store over a registry file. One database and one service for
// the whole program; every case has its own exam numbers.
#include "ExportFixture.h"

#include "app/settings/Registro.h"
#include "db/DataModule.h"
#include "export/ExportPanel.h"
#include "export/ExportPorts.h"
#include "export/ExportRun.h"
#include "export/GeradorLaudo.h"
#include "export/NomeArquivoSeguro.h"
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
#include <QtTest>

using namespace corvelle;
using namespace corvelle::exporting;
using corvelle::exporting::testing::ExportFixture;
namespace fixture = corvelle::exporting::testing;
using corvelle::testing::ExamRows;

namespace {

const QString kUnknownCard = QStringLiteral("00329999999999991");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A laudo rendered on the spot: records what the run asked for and the laudo options in force
// at that moment, and writes a PDF when told to.
class RecordingGenerator final : public GeradorLaudo {
public:
    explicit RecordingGenerator(app::TRegistro &registro) : m_registro(registro) {}
    void GerarPDF(const QString &n, const QString &letter, const QString &folder, const QString &base,
                  const QString &model, bool open) override
    {
        calls << QStringList{n, letter, folder, base, model, open ? QStringLiteral("true") : QStringLiteral("false")};
        copies = m_registro.LerOpcao(184).toInt();
        dialog = m_registro.LerOpcao(192).toBool();
        collate = m_registro.LerOpcao(188).toBool();
        if (!pdf.isEmpty()) {
            QFile f(folder + NomeArquivoSeguro(base) + QStringLiteral(".pdf"));
            if (f.open(QIODevice::WriteOnly))
                f.write(pdf);
        }
    }
    QList<QStringList> calls;
    QByteArray pdf;
    int copies = -1;
    bool dialog = true;
    bool collate = false;

private:
    app::TRegistro &m_registro;
};

// The program as the window starts it, on the fixture's folders, with a fixed clock and a box
// recorder that answers Yes.
struct Program {
    explicit Program(ExportFixture &fixture)
        : fx(fixture), clock(QDateTime(QDate::currentDate(), QTime(14, 7, 9))), dm(boxes, fixture.programFolder())
    {
        boxes.setDefaultAnswer(platform::MessageButton::Yes);
        dm.DataModuleCreate();
        registro = std::make_unique<app::TRegistro>(dm, boxes, fixture.registryPath(), clock);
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
    std::unique_ptr<app::TRegistro> registro;
    platform::ProcessRunner runner;
    SemGeradorLaudo none;
    GeradorLaudo *generator = &none;
    ExportInputValues inputs;
    MemoryExportOutputs outputs;
};

ExamRows exam(const QString &number)
{
    ExamRows e;
    e.number = number;
    return e;
}

} // namespace

class ExportRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void acceptedExamIsRecordedOnce_data();
    void acceptedExamIsRecordedOnce();
    void refusedExamIsNotRecordedAndTheNextIsSent();
    void checksSkipTheExam_data();
    void checksSkipTheExam();
    void examWithoutSignerWritesNoLine();
    void laudoMissingIsNotSent_data();
    void laudoMissingIsNotSent();
    void senderFailuresAreRefusals_data();
    void senderFailuresAreRefusals();
    void recordFailuresAreReported();
    void logFilesHoldTheMemos();
    void laudoOptionsKeepTheirValues_data();
    void laudoOptionsKeepTheirValues();
    void replyFileNotWrittenEndsTheRun();
    void preconditionsStopBeforeTheRun_data();
    void preconditionsStopBeforeTheRun();
    void panelBindsTheWindowControls();

private:
    ExportFixture m_fx;
};

void ExportRunTest::initTestCase()
{
    // Whatever locale the machine has, the program must give the sender a UTF-8 one itself.
    qputenv("LC_ALL", "C");
    QVERIFY2(m_fx.setUp(), qPrintable(m_fx.error()));
    corvelle::testing::insertRow(m_fx.db.connection(), QStringLiteral("EMPRESA"),
                                 {{"EMPR_TX_NOME_FANTASIA", QStringLiteral("Laboratório de Patologia Corvelle")},
                                  {"EMPR_NR_CNPJ", QStringLiteral("12.345.678/0001-99")},
                                  {"EMPR_NR_CNES", QStringLiteral("2077-1")},
                                  {"EMPR_TX_CAMPO4", QStringLiteral("1")}});
}

void ExportRunTest::acceptedExamIsRecordedOnce_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("stage");

    QTest::newRow("kept in its stage") << QStringLiteral("AC/0001") << false << QStringLiteral("E");
    QTest::newRow("sent to the archive") << QStringLiteral("AC/0002") << true << QStringLiteral("T");
    QTest::newRow("quote in the number") << QStringLiteral("AC'0003") << true << QStringLiteral("T");
}

void ExportRunTest::acceptedExamIsRecordedOnce()
{
    QFETCH(QString, number);
    QFETCH(bool, archive);
    QFETCH(QString, stage);
    m_fx.insertExam(exam(number));
    const QByteArray laudo = fixture::pdfShowing(QStringLiteral("Laudo assinado ") + number);
    m_fx.archivePdf(number, laudo);
    const QDate today = QDate::currentDate();
    QVERIFY(m_fx.defaultSearch(today).contains(number));

    Program p(m_fx);
    p.inputs.examList = {number};
    p.inputs.archiveTicked = archive;
    const ExportReport report = p.click();

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.accepted, QStringList{number});
    QVERIFY(report.clean());
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Enviando Exame:") + number),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    QCOMPARE(p.boxTexts(),
             QStringList({QStringLiteral("Deseja continuar com a exportação?"), QStringLiteral("Exportação finalizada!")}));
    QCOMPARE(p.boxes.boxes().back().caption, QStringLiteral("Aviso"));
    QCOMPARE(p.outputs.progressCaption(), QStringLiteral("Total de exames: 1"));
    QCOMPARE(p.outputs.progressMaximum(), 1);
    QCOMPARE(p.outputs.progress(), 1);

    const db::ResultSet rows = m_fx.db.query(
        QStringLiteral("select NUMEXAME, DATA, TIPO, FERRAMENTA, TIPO_DESTINATARIO, DESTINATARIO, USUARIOID "
                       "from EXAMES_IMPO_EXPO where NUMEXAME = :N"),
        {{QStringLiteral("N"), number}});
    QCOMPARE(rows.size(), qsizetype(1));
    QCOMPARE(rows.at(0, u"DATA").toDateTime(), p.clock.now());
    QCOMPARE(rows.at(0, u"TIPO").toString(), QStringLiteral("S"));
    QCOMPARE(rows.at(0, u"FERRAMENTA").toString(), QStringLiteral("CORVELLE UNIMED"));
    QCOMPARE(rows.at(0, u"TIPO_DESTINATARIO").toString(), QStringLiteral("EXPORTADO UNIMED"));
    QVERIFY(rows.at(0, u"DESTINATARIO").isText());
    QCOMPARE(rows.at(0, u"DESTINATARIO").toString(), QString());
    QCOMPARE(rows.at(0, u"USUARIOID").toString(), QStringLiteral("INTERNO"));
    QCOMPARE(m_fx.stage(number), stage);
    QVERIFY(!m_fx.defaultSearch(today).contains(number));

    // What went out: the archived laudo's very bytes, in one message.
    QCOMPARE(m_fx.storedMessageCount(number), 1);
    QCOMPARE(m_fx.storedLaudo(number), laudo);
    const QString safe = NomeArquivoSeguro(number);
    QCOMPARE(readFile(m_fx.programFolder() + QStringLiteral("TEMP/") + safe + QStringLiteral(".pdf")), laudo);
    QVERIFY(readFile(m_fx.programFolder() + QStringLiteral("XML/") + safe + QStringLiteral(".soap")).endsWith("</soapenv:Envelope>\r\n"));
    const QByteArray reply = readFile(m_fx.programFolder() + QStringLiteral("XML/") + safe + QStringLiteral(".xml"));
    QVERIFY(reply.contains("<ns0:mensagem_sucesso>"));
    QVERIFY(reply.endsWith("\r\n"));
}

void ExportRunTest::refusedExamIsNotRecordedAndTheNextIsSent()
{
    ExamRows refused = exam(QStringLiteral("RF/0001"));
    refused.card = kUnknownCard;
    m_fx.insertExam(refused);
    m_fx.insertExam(exam(QStringLiteral("RF/0002")));
    m_fx.archivePdf(QStringLiteral("RF/0001"), fixture::pdfShowing(QStringLiteral("RF/0001")));
    m_fx.archivePdf(QStringLiteral("RF/0002"), fixture::pdfShowing(QStringLiteral("RF/0002")));
    m_fx.setUnknownCards({kUnknownCard});

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("RF/0002"), QStringLiteral("RF/0001")};
    p.inputs.archiveTicked = true;
    const ExportReport report = p.click();
    m_fx.setUnknownCards({});

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.refused, QStringList{QStringLiteral("RF/0001")});
    QCOMPARE(report.accepted, QStringList{QStringLiteral("RF/0002")});
    QVERIFY(!report.clean());
    QCOMPARE(p.boxTexts(), QStringList({QStringLiteral("Deseja continuar com a exportação?"),
                                        QStringLiteral("Erro no envio de laudos: RF/0001"),
                                        QStringLiteral("Exportação finalizada!")}));
    QCOMPARE(p.boxes.boxes().at(1).caption, QStringLiteral("Aviso"));
    QCOMPARE(p.boxes.boxes().at(1).icon, platform::MessageIcon::Information);
    QCOMPARE(p.outputs.errorLines(),
             QStringList{p.line(QStringLiteral("Exame:RF/0001 não enviado. - ERRO: Beneficiario inexistente"))});
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Enviando Exame:RF/0001")), p.line(QStringLiteral("Enviando Exame:RF/0002")),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RF/0001")), 0);
    QCOMPARE(m_fx.stage(QStringLiteral("RF/0001")), QStringLiteral("E"));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RF/0002")), 1);
    QCOMPARE(m_fx.stage(QStringLiteral("RF/0002")), QStringLiteral("T"));
    QCOMPARE(p.outputs.progress(), 2);
}

void ExportRunTest::checksSkipTheExam_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("card"); // null: no card at all
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("procedureCode");
    QTest::addColumn<QString>("reason");

    const QString code = QStringLiteral("40.60.101-0");
    QTest::newRow("no card") << "SK/0001" << QString() << "01" << code << "sem numero da carteira.";
    QTest::newRow("blank card") << "SK/0002" << QStringLiteral("     ") << "01" << code
                                << "sem numero da carteira.";
    QTest::newRow("16 characters") << "SK/0003" << QStringLiteral("0032123456789012") << "01" << code
                                   << "numero da carteira inválido - 0032123456789012.";
    QTest::newRow("17 digits and a blank") << "SK/0004" << QStringLiteral("00321234567890123 ") << "01"
                                           << code << "numero da carteira inválido - 00321234567890123 .";
    QTest::newRow("procedure of letters") << "SK/0005" << QStringLiteral("00321234567890123") << "LT"
                                          << "AB.CD-E" << "numero do procedimento é texto.";
    QTest::newRow("no procedure") << "SK/0006" << QStringLiteral("00321234567890123") << "" << code
                                  << "numero do procedimento é texto.";
}

void ExportRunTest::checksSkipTheExam()
{
    QFETCH(QString, number);
    QFETCH(QString, card);
    QFETCH(QString, procedure);
    QFETCH(QString, procedureCode);
    QFETCH(QString, reason);
    ExamRows e = exam(number);
    e.card = card.isNull() ? db::Value() : db::Value(card);
    e.procedure = procedure;
    e.procedureCode = procedureCode;
    m_fx.insertExam(e);
    m_fx.archivePdf(number, fixture::pdfShowing(number));

    Program p(m_fx);
    p.inputs.examList = {number};
    const ExportReport report = p.click();

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.notSent, QStringList{number});
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Exame ") + number + QStringLiteral(" não exportado - ") + reason),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    QCOMPARE(p.outputs.progress(), 0);
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    QCOMPARE(m_fx.storedMessageCount(number), 0);
}

void ExportRunTest::examWithoutSignerWritesNoLine()
{
    ExamRows unsigned_ = exam(QStringLiteral("NS/0001"));
    unsigned_.signer = QStringLiteral("NINGUEM");
    unsigned_.withSigner = false;
    m_fx.insertExam(unsigned_);
    m_fx.insertExam(exam(QStringLiteral("NS/0002")));
    m_fx.archivePdf(QStringLiteral("NS/0001"), fixture::pdfShowing(QStringLiteral("NS/0001")));
    m_fx.archivePdf(QStringLiteral("NS/0002"), fixture::pdfShowing(QStringLiteral("NS/0002")));

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("NS/0001"), QStringLiteral("NS/0002")};
    const ExportReport report = p.click();

    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Enviando Exame:NS/0002")),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    QCOMPARE(p.outputs.progressMaximum(), 2);
    QCOMPARE(p.outputs.progress(), 1);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("NS/0001")), 0);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("NS/0001")), 0);
    // Not sent, so not a clean run for a caller that must tell.
    QVERIFY(!report.clean());
}

void ExportRunTest::laudoMissingIsNotSent_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("emptyArchive");

    QTest::newRow("no archived PDF") << QStringLiteral("PD/0001") << false;
    QTest::newRow("empty archived PDF") << QStringLiteral("PD/0002") << true;
}

void ExportRunTest::laudoMissingIsNotSent()
{
    QFETCH(QString, number);
    QFETCH(bool, emptyArchive);
    const QString next = number + QStringLiteral("B");
    m_fx.insertExam(exam(number));
    m_fx.insertExam(exam(next));
    if (emptyArchive)
        m_fx.archivePdf(number, QByteArray());
    m_fx.archivePdf(next, fixture::pdfShowing(next));
    // An earlier export's laudo of the same exam must not go out as this one.
    const QString temp = m_fx.programFolder() + QStringLiteral("TEMP/") + NomeArquivoSeguro(number) + QStringLiteral(".pdf");
    QDir().mkpath(m_fx.programFolder() + QStringLiteral("TEMP"));
    {
        QFile stale(temp);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(fixture::pdfShowing(QStringLiteral("laudo antigo")));
    }

    Program p(m_fx);
    p.inputs.examList = {number, next};
    const ExportReport report = p.click();

    QCOMPARE(report.notSent, QStringList{number});
    QCOMPARE(report.accepted, QStringList{next});
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Exame ") + number + QStringLiteral(" não exportado - laudo PDF não encontrado.")),
                          p.line(QStringLiteral("Enviando Exame:") + next),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(),
             QStringList{p.line(QStringLiteral("Exame:") + number + QStringLiteral(" não enviado. - ERRO: laudo PDF ausente ou vazio: ")
                                + QDir::toNativeSeparators(temp))});
    QCOMPARE(m_fx.storedMessageCount(number), 0);
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    QVERIFY(!QFile::exists(temp) || QFileInfo(temp).size() == 0);
}

void ExportRunTest::senderFailuresAreRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");

    QTest::newRow("service stopped") << "SF/0001" << "stopped" << "O enviador terminou com o código 4: ";
    QTest::newRow("sender missing") << "SF/0002" << "no jar" << "Enviador não encontrado: ";
    QTest::newRow("java missing") << "SF/0003" << "no java" << "Não foi possível iniciar o java (";
    QTest::newRow("wrong password") << "SF/0004" << "password" << "Usuário ou senha inválidos";
}

void ExportRunTest::senderFailuresAreRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    m_fx.insertExam(exam(number));
    m_fx.archivePdf(number, fixture::pdfShowing(number));

    Program p(m_fx);
    p.inputs.examList = {number};
    p.inputs.archiveTicked = true;
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir emptyPath;
    if (failure == u"stopped") {
        tools::testing::StandInService gone;
        QVERIFY2(gone.start(), qPrintable(gone.error()));
        p.inputs.urlText = gone.url();
        QVERIFY(gone.terminate());
    } else if (failure == u"no jar") {
        m_fx.removeSender();
    } else if (failure == u"no java") {
        qputenv("PATH", emptyPath.path().toLocal8Bit());
    } else {
        p.inputs.passwordText = QStringLiteral("errada");
    }
    const ExportReport report = p.click();
    qputenv("PATH", path);
    QVERIFY(m_fx.installSender());

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.refused, QStringList{number});
    QCOMPARE(p.boxTexts(), QStringList({QStringLiteral("Deseja continuar com a exportação?"),
                                        QStringLiteral("Erro no envio de laudos: ") + number,
                                        QStringLiteral("Exportação finalizada!")}));
    QCOMPARE(p.outputs.errorLines().size(), 1);
    const QString expected = p.line(QStringLiteral("Exame:") + number + QStringLiteral(" não enviado. - ERRO: ") + reason);
    QVERIFY2(p.outputs.errorLines().first().startsWith(expected), qPrintable(p.outputs.errorLines().first()));
    QCOMPARE(p.outputs.summaryLines(), QStringList({p.line(QStringLiteral("Enviando Exame:") + number),
                                                    p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    QCOMPARE(m_fx.stage(number), QStringLiteral("E"));
    QVERIFY(m_fx.defaultSearch(QDate::currentDate()).contains(number));
}

void ExportRunTest::recordFailuresAreReported()
{
    // The database refuses the event row of one exam and the archive stage of another.
    m_fx.db.execute(QStringLiteral("CREATE EXCEPTION RECUSADO 'recusado pelo teste'"));
    m_fx.db.execute(QStringLiteral(
        "CREATE TRIGGER RECUSA_EVENTO FOR EXAMES_IMPO_EXPO BEFORE INSERT AS BEGIN "
        "IF (NEW.NUMEXAME = 'RX/0001') THEN EXCEPTION RECUSADO; END"));
    m_fx.db.execute(QStringLiteral(
        "CREATE TRIGGER RECUSA_ARQUIVO FOR EXAMES BEFORE UPDATE AS BEGIN "
        "IF (NEW.NUMEXAME = 'RX/0002' AND NEW.ESTADO = 'T') THEN EXCEPTION RECUSADO; END"));
    m_fx.insertExam(exam(QStringLiteral("RX/0001")));
    m_fx.insertExam(exam(QStringLiteral("RX/0002")));
    m_fx.archivePdf(QStringLiteral("RX/0001"), fixture::pdfShowing(QStringLiteral("RX/0001")));
    m_fx.archivePdf(QStringLiteral("RX/0002"), fixture::pdfShowing(QStringLiteral("RX/0002")));

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("RX/0001"), QStringLiteral("RX/0002")};
    p.inputs.archiveTicked = true;
    const ExportReport report = p.click();
    m_fx.db.execute(QStringLiteral("DROP TRIGGER RECUSA_EVENTO"));
    m_fx.db.execute(QStringLiteral("DROP TRIGGER RECUSA_ARQUIVO"));

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.accepted, QStringList({QStringLiteral("RX/0001"), QStringLiteral("RX/0002")}));
    QCOMPARE(report.recordFailures, QStringList({QStringLiteral("RX/0001"), QStringLiteral("RX/0002")}));
    QVERIFY(!report.clean());

    // Unstamped, to the summary and then to the error memo; the run goes on with the archive
    // step and the next exam.
    const QStringList errors = p.outputs.errorLines();
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("ERRO GeraExameEntradaSaida: - Erro ExecutaSQL - Acção:  INSERT INTO "
                                                    "EXAMES_IMPO_EXPO(")),
             qPrintable(errors.at(0)));
    QVERIFY(errors.at(0).contains(QStringLiteral("recusado pelo teste")));
    QVERIFY2(errors.at(1).startsWith(QStringLiteral("ERRO ao enviar exame para arquivo morto. Exame:RX/0002 - Erro:Erro "
                                                    "ExecutaSQL - Acção:  update EXAMES set ESTADO='T'")),
             qPrintable(errors.at(1)));
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Enviando Exame:RX/0001")), p.line(QStringLiteral("Marcando exame como exportado.")),
                          errors.at(0), p.line(QStringLiteral("Enviando Exame:RX/0002")),
                          p.line(QStringLiteral("Marcando exame como exportado.")), errors.at(1),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RX/0001")), 0);
    QCOMPARE(m_fx.stage(QStringLiteral("RX/0001")), QStringLiteral("T"));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RX/0002")), 1);
    QCOMPARE(m_fx.stage(QStringLiteral("RX/0002")), QStringLiteral("E"));
}

void ExportRunTest::logFilesHoldTheMemos()
{
    ExamRows refused = exam(QStringLiteral("LG/0001"));
    refused.card = kUnknownCard;
    m_fx.insertExam(refused);
    m_fx.insertExam(exam(QStringLiteral("LG/0002")));
    m_fx.archivePdf(QStringLiteral("LG/0001"), fixture::pdfShowing(QStringLiteral("LG/0001")));
    m_fx.archivePdf(QStringLiteral("LG/0002"), fixture::pdfShowing(QStringLiteral("LG/0002")));
    m_fx.clearLogs();

    // Two runs of one program: the error memo keeps the first run's lines.
    Program p(m_fx);
    p.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)));
    p.inputs.examList = {QStringLiteral("LG/0001")};
    m_fx.setUnknownCards({kUnknownCard});
    p.click();
    m_fx.setUnknownCards({});
    const QStringList firstErrors = p.outputs.errorLines();
    QCOMPARE(firstErrors.size(), 1);

    p.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    p.inputs.examList = {QStringLiteral("LG/0002")};
    p.click();

    QCOMPARE(m_fx.logFiles(), QStringList({QStringLiteral("Corvelle_20240305090807.log"),
                                           QStringLiteral("Corvelle_20240305140709.log"),
                                           QStringLiteral("Corvelle_ERRO_20240305090807.log"),
                                           QStringLiteral("Corvelle_ERRO_20240305140709.log")}));
    const QString logs = m_fx.programFolder() + QStringLiteral("Logs/");
    const QStringList summary = p.outputs.summaryLines();
    QCOMPARE(summary.size(), 3);
    QCOMPARE(readFile(logs + QStringLiteral("Corvelle_20240305140709.log")),
             platform::toCp1252(summary.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QVERIFY(readFile(logs + QStringLiteral("Corvelle_20240305140709.log")).contains("Exporta\xe7\xe3o finalizada."));
    QCOMPARE(readFile(logs + QStringLiteral("Corvelle_ERRO_20240305140709.log")),
             platform::toCp1252(firstErrors.first() + QStringLiteral("\r\n")));
    QCOMPARE(readFile(logs + QStringLiteral("Corvelle_ERRO_20240305090807.log")),
             platform::toCp1252(firstErrors.first() + QStringLiteral("\r\n")));
}

void ExportRunTest::laudoOptionsKeepTheirValues_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("endsOnError");

    QTest::newRow("run finished") << QStringLiteral("OP/0001") << false;
    QTest::newRow("run ended on an error") << QStringLiteral("OP/0002") << true;
}

void ExportRunTest::laudoOptionsKeepTheirValues()
{
    QFETCH(QString, number);
    QFETCH(bool, endsOnError);
    m_fx.insertExam(exam(number));
    m_fx.clearLogs();

    Program p(m_fx);
    RecordingGenerator generator(*p.registro);
    generator.pdf = fixture::pdfShowing(QStringLiteral("Gerado agora ") + number);
    p.generator = &generator;
    p.inputs.examList = {number};
    p.inputs.modelText = QStringLiteral("Laudo Padrão");
    p.registro->GravarOpcao(184, 3);
    p.registro->GravarOpcao(192, true);
    p.registro->GravarOpcao(188, false);
    // A folder where the message file goes: it can be neither removed nor written.
    const QString blocked = m_fx.programFolder() + QStringLiteral("XML/") + NomeArquivoSeguro(number) + QStringLiteral(".soap");
    if (endsOnError)
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/dentro")));

    const ExportReport report = p.click();
    if (endsOnError)
        QDir(blocked).removeRecursively();

    // No archived PDF: the laudo was rendered, one copy, no dialog, collated.
    QCOMPARE(generator.calls.size(), 1);
    QCOMPARE(generator.calls.first(),
             QStringList({number, QStringLiteral("L"), m_fx.programFolder() + QStringLiteral("TEMP/"), number,
                          QStringLiteral("Laudo Padrão"), QStringLiteral("false")}));
    QCOMPARE(generator.copies, 1);
    QCOMPARE(generator.dialog, false);
    QCOMPARE(generator.collate, true);

    QCOMPARE(p.registro->LerOpcao(184).toInt(), 3);
    QCOMPARE(p.registro->LerOpcao(192).toBool(), true);
    QCOMPARE(p.registro->LerOpcao(188).toBool(), false);
    QCOMPARE(m_fx.logFiles().size(), 2);

    if (!endsOnError) {
        QCOMPARE(report.end, ExportEnd::Finished);
        QCOMPARE(report.accepted, QStringList{number});
        QCOMPARE(m_fx.storedLaudo(number), generator.pdf);
        return;
    }
    QCOMPARE(report.end, ExportEnd::Error);
    const QStringList errorLines = p.outputs.errorLines();
    QCOMPARE(errorLines.size(), 2);
    QCOMPARE(errorLines.at(0), p.line(QStringLiteral("Erro Nr.Exame: ") + number));
    QVERIFY2(errorLines.at(1).startsWith(p.line(QStringLiteral("Erro: Não foi possível apagar o arquivo "))),
             qPrintable(errorLines.at(1)));
    QCOMPARE(p.outputs.summaryLines().mid(p.outputs.summaryLines().size() - 2), errorLines);
    QVERIFY(!p.outputs.summaryLines().join(u'\n').contains(QStringLiteral("Exportação finalizada.")));
    QVERIFY(!p.boxTexts().contains(QStringLiteral("Exportação finalizada!")));
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    QCOMPARE(m_fx.storedMessageCount(number), 0);
}

void ExportRunTest::replyFileNotWrittenEndsTheRun()
{
    m_fx.insertExam(exam(QStringLiteral("RW/0001")));
    m_fx.insertExam(exam(QStringLiteral("RW/0002")));
    m_fx.archivePdf(QStringLiteral("RW/0001"), fixture::pdfShowing(QStringLiteral("RW/0001")));
    m_fx.archivePdf(QStringLiteral("RW/0002"), fixture::pdfShowing(QStringLiteral("RW/0002")));
    m_fx.clearLogs();
    const QString blocked = m_fx.programFolder() + QStringLiteral("XML/RW_0001.xml");
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/dentro")));

    Program p(m_fx);
    p.registro->GravarOpcao(184, 2);
    p.inputs.examList = {QStringLiteral("RW/0001"), QStringLiteral("RW/0002")};
    const ExportReport report = p.click();
    QDir(blocked).removeRecursively();

    QCOMPARE(report.end, ExportEnd::SenderError);
    // The service registered the exam before the reply file failed: it is recorded all the same.
    QCOMPARE(report.accepted, QStringList{QStringLiteral("RW/0001")});
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RW/0001")), 1);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("RW/0002")), 0);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RW/0002")), 0);

    QCOMPARE(p.boxTexts().size(), 2);
    QVERIFY2(p.boxTexts().at(1).startsWith(QStringLiteral("Erro no envio de laudos: Não foi possível apagar o arquivo ")),
             qPrintable(p.boxTexts().at(1)));
    const QStringList summary = p.outputs.summaryLines();
    QCOMPARE(summary.size(), 3);
    QCOMPARE(summary.at(0), p.line(QStringLiteral("Enviando Exame:RW/0001")));
    QCOMPARE(summary.at(1), p.line(QStringLiteral("Marcando exame como exportado.")));
    QVERIFY(summary.at(2).startsWith(p.line(QStringLiteral("EnvioLaudos: "))));
    QVERIFY(summary.at(2).contains(QStringLiteral("<ns0:mensagem_sucesso>")));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    // Ended at once: no log files, but the laudo options are back.
    QCOMPARE(m_fx.logFiles(), QStringList());
    QCOMPARE(p.registro->LerOpcao(184).toInt(), 2);
}

void ExportRunTest::preconditionsStopBeforeTheRun_data()
{
    QTest::addColumn<QStringList>("exams");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("end");

    QTest::newRow("no exam") << QStringList() << "http://127.0.0.1:9/x" << true << "Nenhum exame selecionado!"
                             << int(ExportEnd::NoExams);
    QTest::newRow("blank URL") << QStringList{"PC/0001"} << " \t " << true << "URL não preenchido!"
                               << int(ExportEnd::NoUrl);
    QTest::newRow("answered no") << QStringList{"PC/0001"} << "http://127.0.0.1:9/x" << false
                                 << "Deseja continuar com a exportação?" << int(ExportEnd::NotConfirmed);
}

void ExportRunTest::preconditionsStopBeforeTheRun()
{
    QFETCH(QStringList, exams);
    QFETCH(QString, url);
    QFETCH(bool, answerYes);
    QFETCH(QString, box);
    QFETCH(int, end);
    m_fx.clearLogs();

    Program p(m_fx);
    p.boxes.setDefaultAnswer(answerYes ? platform::MessageButton::Yes : platform::MessageButton::No);
    p.inputs.examList = exams;
    p.inputs.urlText = url;
    p.outputs.addSummary(QStringLiteral("linha da execução anterior"));
    const ExportReport report = p.click();

    QCOMPARE(int(report.end), end);
    QCOMPARE(p.boxTexts(), QStringList{box});
    QCOMPARE(p.outputs.summaryLines(), QStringList{QStringLiteral("linha da execução anterior")});
    QVERIFY(!p.outputs.progressShown());
    QVERIFY(!QFileInfo::exists(m_fx.programFolder() + QStringLiteral("Logs")));
}

void ExportRunTest::panelBindsTheWindowControls()
{
    const QString number = QStringLiteral("PN/0001");
    m_fx.insertExam(exam(number));
    m_fx.archivePdf(number, fixture::pdfShowing(number));
    m_fx.clearLogs();

    Program p(m_fx);
    QWidget window;
    auto *list = new QListWidget(&window);
    list->addItem(number);
    auto *url = new QLineEdit(QStringLiteral("  ") + m_fx.serviceUrl() + QStringLiteral(" "), &window);
    auto *user = new QLineEdit(fixture::kServiceUser + QStringLiteral(" "), &window);
    auto *password = new QLineEdit(fixture::kServicePassword, &window);
    auto *model = new QComboBox(&window);
    auto *archive = new QCheckBox(&window);
    archive->setChecked(true);
    auto *button = new QPushButton(QStringLiteral("Executar Geração"), &window);
    auto *gauge = new QProgressBar(&window);
    gauge->hide();
    auto *label = new QLabel(&window);
    label->hide();
    auto *summary = new QPlainTextEdit(QStringLiteral("linha da execução anterior"), &window);
    auto *errors = new QPlainTextEdit(QStringLiteral("erro de uma execução anterior"), &window);
    ExportPanel panel({list, url, user, password, model, archive, button, gauge, label, summary, errors},
                      {p.dm, [&p] { return p.registro.get(); }, p.boxes, p.clock, m_fx.programFolder()});

    button->click();

    QCOMPARE(summary->toPlainText().split(u'\n'),
             QStringList({p.line(QStringLiteral("Enviando Exame:") + number),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(errors->toPlainText(), QStringLiteral("erro de uma execução anterior"));
    QVERIFY(!gauge->isHidden());
    QCOMPARE(gauge->maximum(), 1);
    QCOMPARE(gauge->value(), 1);
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("Total de exames: 1"));
    QCOMPARE(m_fx.exportRecordCount(number), 1);
    QCOMPARE(m_fx.stage(number), QStringLiteral("T"));
    const QString stamp = p.clock.now().toString(QStringLiteral("yyyyMMddHHmmss"));
    QCOMPARE(readFile(m_fx.programFolder() + QStringLiteral("Logs/Corvelle_ERRO_") + stamp + QStringLiteral(".log")),
             QByteArray("erro de uma execu\xe7\xe3o anterior\r\n"));
    QCOMPARE(readFile(m_fx.programFolder() + QStringLiteral("Logs/Corvelle_") + stamp + QStringLiteral(".log")),
             platform::toCp1252(summary->toPlainText().replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QTEST_MAIN(ExportRunTest)
#include "ExportRunTest.moc"
