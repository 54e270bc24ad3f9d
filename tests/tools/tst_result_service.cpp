// The stand-in result service judges messages the way the insurer's service does, so that the
// export's own tests can trust an acceptance. Messages reach it through the real sender.
#include "RawHttp.h"
#include "ResultMessageFixture.h"
#include "SoapAnswer.h"
#include "ToolProcesses.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace corvelle::tools::testing;
using corvelle::platform::fromCp1252;

namespace {

// The verdict one sender run brings back, read from its exit code, its standard error line and its
// printed SOAP answer.
struct Answer
{
    int status = 0; // the HTTP status, as far as the sender tells it
    // success holds the ns0:mensagem_sucesso text and refusal the ns0:mensagem_erro text. Either
    // is nullopt when the output has no such element.
    std::optional<QString> success;
    std::optional<QString> refusal;
};

// Sends text (as the export would write it, in Windows-1252) and reads the service's verdict.
Answer send(const StandInService &service, const QString &messagePath, const QString &text,
            const QString &password = QString(), const QString &url = QString())
{
    // A default Answer, with status 0 and no texts, is what the caller gets when the file cannot
    // be written or the sender never finished.
    Answer answer;
    // Written as the export writes it: Windows-1252 with a CRLF ending. The stored-message checks
    // below expect that ending back.
    if (!writeFile(messagePath, corvelle::platform::toCp1252(text) + "\r\n"))
        return answer;
    // A null password means the service's own password, while an empty but non-null string is sent
    // as empty. An empty url means the service's own URL.
    const SenderRun run =
        runSender({messagePath, service.settings().user, password.isNull() ? service.settings().password : password,
                   url.isEmpty() ? service.url() : url});
    if (!run.finished)
        return answer;
    // On exit 0 the sender prints no reason line, so 200 is assumed.
    if (run.exitCode == 0) {
        answer.status = 200;
    } else {
        // Otherwise the status is taken from "HTTP nnn" in the reason line, so "O serviço
        // respondeu HTTP 401" gives 401. Without such text the negated exit code is used: a
        // refused connection with exit 4 gives -4, which no HTTP status can equal.
        static const QRegularExpression status(QStringLiteral("HTTP (\\d{3})"));
        // The sender writes its standard error in Windows-1252, so it is decoded that way before
        // matching.
        const auto match = status.match(fromCp1252(run.err));
        answer.status = match.hasMatch() ? match.captured(1).toInt() : -run.exitCode;
    }
    answer.success = serviceSuccess(run.out);
    answer.refusal = serviceError(run.out);
    return answer;
}

// Gives an empty array when the file cannot be opened, so a missing stored message fails the
// comparison instead of the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The element path that the service's refusals name for anything inside the exam.
const QString kExam =
    QStringLiteral("InformacaoClinica/ExamesLaboratorio/ResultadoExamesLaboratorio/ExamesLaboratorio");

} // namespace

// One service started in initTestCase judges every row of the judgement table. The other cases
// start their own service with the settings they need, and it stops when the case returns.
class TestResultService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void judgement_data();
    void judgement();
    void keepsEveryMessageAsReceived();
    void unknownCardsAreReadForEveryMessage();
    void answersOnlyItsOwnPath();
    void printsItsUrlFirst();
    void refusesABusyPort();
    void stops_data();
    void stops();
    void faultModes_data();
    void faultModes();
    void faultFileSwitchesModeWhileRunning();
    void refusesAnUnknownFault_data();
    void refusesAnUnknownFault();

private:
    // Holds every message file and store folder of the class; it is removed when the test object
    // goes.
    QTemporaryDir m_dir;
    std::unique_ptr<StandInService> m_service; // one for the whole judgement table
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

// If any check here fails, Qt runs none of the test functions, so later slots never use a null
// m_service.
void TestResultService::initTestCase()
{
    QVERIFY2(!javaLauncher().isEmpty(), "java is not on the search path");
    QVERIFY2(QFile::exists(senderJar()), qPrintable(senderJar()));
    QVERIFY2(QFile::exists(standInJar()), qPrintable(standInJar()));
    QVERIFY(m_dir.isValid());
    m_service = std::make_unique<StandInService>();
    QVERIFY2(m_service->start(), qPrintable(m_service->error()));
}

void TestResultService::judgement_data()
{
    // Each row spoils the valid message by one replacement (from → to) and names the verdict:
    // the HTTP status and the start of ns0:mensagem_erro (empty: registered).
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("refusal");

    // Each replacement below is built from the fixture's own values, so its from text matches what
    // the valid message holds. judgement checks that by counting.
    const ResultMessageFixture m;
    // The byte count as text: a PDF of 1234 bytes gives "1234", which the size row compares
    // against.
    const QString pdfSize = QString::number(m.pdfBytes().size());
    const QString size = QStringLiteral("<TamanhoArquivo>%1</TamanhoArquivo>").arg(pdfSize);
    const QString pdf = QStringLiteral("<Arquivo>%1</Arquivo>").arg(QString::fromLatin1(m.pdfBytes().toBase64()));
    const QString clinical = QStringLiteral("<InformacaoClinicaDisponibilizada><DescricaoElemento>%1"
                                            "</DescricaoElemento></InformacaoClinicaDisponibilizada>")
                                 .arg(m.clinical);
    const QString findings = QStringLiteral("<AchadosHistopatologicos><ExameHistopatologico><AchadoHistopatologico>"
                                            "<Descricao>%1</Descricao></AchadoHistopatologico></ExameHistopatologico>"
                                            "</AchadosHistopatologicos>")
                                 .arg(m.findings);
    const QString conclusion = QStringLiteral("<Conclusao><Descricao>%1</Descricao></Conclusao>").arg(m.conclusion);
    const QString malformed = QStringLiteral("Mensagem mal formada: ");
    const QString laudo = QStringLiteral("<Laudo><NomeArquivo>%1</NomeArquivo>").arg(m.fileName);

    // An empty from means no replacement: the valid message must be registered.
    QTest::newRow("valid") << QString() << QString() << 200 << QString();
    // Both free texts removed at once: the service still registers the message.
    QTest::newRow("no clinical nor findings text") << clinical + findings << QString() << 200 << QString();
    QTest::newRow("empty conclusion") << conclusion << QStringLiteral("<Conclusao><Descricao></Descricao></Conclusao>")
                                      << 200 << QString();
    // A blank inside CodigoUnimed keeps its length at 4, and the service does not look at the
    // characters, so the message is still registered.
    QTest::newRow("blank inside CodigoUnimed")
        << QStringLiteral("<CodigoUnimed>0063<") << QStringLiteral("<CodigoUnimed>00 3<") << 200 << QString();

    // With Conclusao removed, the element the service meets in its place is EntidadeExecutora, and
    // the refusal names both.
    QTest::newRow("Conclusao missing")
        << conclusion << QString() << 500
        << malformed + QStringLiteral("esperado o elemento Conclusao em %1, encontrado EntidadeExecutora").arg(kExam);
    QTest::newRow("Fatores missing") << QStringLiteral("<Fatores/>") << QString() << 500
                                     << malformed + QStringLiteral("falta o elemento Fatores em %1").arg(kExam);
    QTest::newRow("Beneficiario missing")
        << QStringLiteral("<Beneficiario><CodigoUnimed>0063</CodigoUnimed><CodigoBeneficiario>0012345678901"
                          "</CodigoBeneficiario></Beneficiario>")
        << QString() << 500
        << malformed + QStringLiteral("esperado o elemento Beneficiario em EventosSumarioClinico, "
                                      "encontrado OrigemInformacao");
    QTest::newRow("soapenv:Header missing") << QStringLiteral("<soapenv:Header/>") << QString() << 500
                                            << malformed + QStringLiteral("esperado o elemento Header em Envelope");
    // Swapping the two blocks makes the service expect Conclusao where it meets
    // AchadosHistopatologicos. Only the start of the refusal is fixed.
    QTest::newRow("findings before clinical text") << clinical + findings << findings + clinical << 500
                                                   << malformed + QStringLiteral("esperado o elemento Conclusao");
    // NomeArquivo is moved after Arquivo inside Laudo, so the refusal reports Arquivo where
    // NomeArquivo was due: the order of elements counts.
    QTest::newRow("NomeArquivo after Arquivo")
        << laudo + pdf
        << QStringLiteral("<Laudo>") + pdf + QStringLiteral("<NomeArquivo>%1</NomeArquivo>").arg(m.fileName) << 500
        << malformed + QStringLiteral("esperado o elemento NomeArquivo em %1/Laudo, "
                                      "encontrado Arquivo")
                           .arg(kExam);
    QTest::newRow("element the tree does not have")
        << QStringLiteral("<Fatores/>") << QStringLiteral("<Fatores/><Observacao>x</Observacao>") << 500
        << malformed + QStringLiteral("elemento inesperado Observacao em %1").arg(kExam);
    QTest::newRow("inner element in a namespace")
        << QStringLiteral("<Conclusao>") << QStringLiteral("<Conclusao xmlns=\"urn:outro\">") << 500
        << malformed + QStringLiteral("esperado o elemento Conclusao em %1, encontrado Conclusao (namespace urn:outro)")
                           .arg(kExam);
    // Dropping one digit leaves CodigoBeneficiario with 12 characters where 13 are required.
    QTest::newRow("card of 16, CodigoBeneficiario short")
        << QStringLiteral("<CodigoBeneficiario>0012345678901<") << QStringLiteral("<CodigoBeneficiario>001234567890<")
        << 500 << malformed + QStringLiteral("Beneficiario/CodigoBeneficiario deve ter 13 caracteres, tem 12");
    // The card's fifth character moves into CodigoUnimed. That field now has 5 characters and
    // CodigoBeneficiario 12, and the refusal names the first field that breaks the rule.
    QTest::newRow("card split 5 + 12") << QStringLiteral("<CodigoUnimed>0063</CodigoUnimed><CodigoBeneficiario>0")
                                       << QStringLiteral("<CodigoUnimed>00630</CodigoUnimed><CodigoBeneficiario>")
                                       << 500
                                       << malformed +
                                              QStringLiteral("Beneficiario/CodigoUnimed deve ter 4 caracteres, tem 5");
    // TamanhoArquivo must equal the decoded PDF's byte count. With a 1234-byte PDF the message
    // claims 1235 and the refusal quotes both numbers.
    QTest::newRow("TamanhoArquivo one byte more")
        << size << QStringLiteral("<TamanhoArquivo>%1</TamanhoArquivo>").arg(m.pdfBytes().size() + 1) << 500
        << malformed + QStringLiteral("%1/Laudo/TamanhoArquivo %2 difere do tamanho do arquivo, %3 bytes")
                           .arg(kExam)
                           .arg(m.pdfBytes().size() + 1)
                           .arg(pdfSize);
    // "Error" has 5 characters, which no unbroken Base64 text can have, since that always comes in
    // groups of 4.
    QTest::newRow("laudo missing: Error and -1")
        << pdf + QStringLiteral("<TipoArquivo>") << QStringLiteral("<Arquivo>Error</Arquivo><TipoArquivo>") << 500
        << malformed + QStringLiteral("%1/Laudo/Arquivo não é Base64 válido").arg(kExam);
    QTest::newRow("Arquivo is not a PDF")
        << pdf
        << QStringLiteral("<Arquivo>%1</Arquivo>").arg(QString::fromLatin1(QByteArray("laudo em texto").toBase64()))
        << 500 << malformed + QStringLiteral("%1/Laudo/Arquivo não contém um PDF").arg(kExam);
    // A CRLF after the first 76 characters, as MIME wrapping would add, makes the Base64 invalid:
    // the service wants one unbroken run.
    QTest::newRow("Base64 with line breaks")
        << pdf
        << QStringLiteral("<Arquivo>%1</Arquivo>")
               .arg(QString::fromLatin1(m.pdfBytes().toBase64()).insert(76, QStringLiteral("\r\n")))
        << 500 << malformed + QStringLiteral("%1/Laudo/Arquivo não é Base64 válido").arg(kExam);
    QTest::newRow("TipoArquivo other")
        << QStringLiteral(">application/pdf<") << QStringLiteral(">application/octet-stream<") << 500
        << malformed + QStringLiteral("%1/Laudo/TipoArquivo deve ser \"application/pdf\"").arg(kExam);
    QTest::newRow("DataHoraLaudo in local format")
        << QStringLiteral("<DataHoraLaudo>2024-03-05T00:00:00<")
        << QStringLiteral("<DataHoraLaudo>05/03/2024 00:00:00<") << 500
        << malformed + QStringLiteral("%1/Laudo/DataHoraLaudo deve ser data e hora").arg(kExam);
    QTest::newRow("text between elements")
        << QStringLiteral("<Fatores/>") << QStringLiteral("<Fatores/>solto") << 500
        << malformed + QStringLiteral("texto fora de lugar em %1: \"solto\"").arg(kExam);
    // Values go into the message unescaped; an ampersand makes it no XML at all.
    QTest::newRow("bare ampersand in the findings") << m.findings << QStringLiteral("Margens & bordas livres") << 500
                                                    << malformed + QStringLiteral("XML inválido na linha 2");
    // Only the envelope namespace changes; the service accepts SOAP 1.1 alone.
    QTest::newRow("SOAP 1.2 envelope") << QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/")
                                       << QStringLiteral("http://www.w3.org/2003/05/soap-envelope") << 500
                                       << malformed + QStringLiteral("a mensagem não é um envelope SOAP 1.1");
    // Changing the path segment inside the schema namespace URI is enough for
    // EventosSumarioClinico to be refused.
    QTest::newRow("schema namespace of another service")
        << QStringLiteral("/RegistroResultadoExamePadrao/\"") << QStringLiteral("/OutroServico/\"") << 500
        << malformed + QStringLiteral("namespace de EventosSumarioClinico desconhecido");
}

void TestResultService::judgement()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, status);
    QFETCH(QString, refusal);

    QString text = ResultMessageFixture{}.text();
    if (!from.isEmpty()) {
        // Exactly one match, or the row would spoil several places or none and test something
        // other than its name.
        QCOMPARE(text.count(from), 1); // the row spoils exactly one place
        text.replace(from, to);
    }

    const Answer answer = send(*m_service, path(QStringLiteral("julgamento.soap")), text);
    QCOMPARE(answer.status, status);
    if (refusal.isEmpty()) {
        // A registration needs both the 200 status and the exact success text.
        QCOMPARE(answer.success.value_or(QString()), QStringLiteral("Resultado registrado"));
        QVERIFY(!answer.refusal);
    } else {
        QVERIFY(!answer.success);
        // Refusals are compared by their start, because some rows fix only the beginning of the
        // service's message.
        QVERIFY2(answer.refusal.value_or(QString()).startsWith(refusal),
                 qPrintable(answer.refusal.value_or(QStringLiteral("(no ns0:mensagem_erro)"))));
    }
}

// Three messages go to one service with a store folder: one accepted, one with a wrong password
// and one malformed. The store must hold all three under six-digit numbers in arrival order, each
// equal to the UTF-8 of the text plus CRLF. That is the sender's transcoding of the Windows-1252
// file, and the accented conclusion makes the difference visible.
void TestResultService::keepsEveryMessageAsReceived()
{
    StandInService::Settings settings;
    settings.storeDir = path(QStringLiteral("guardadas"));
    StandInService service(settings);
    QVERIFY2(service.start(), qPrintable(service.error()));

    ResultMessageFixture accepted;
    accepted.conclusion = QStringLiteral("Ausência de neoplasia");
    ResultMessageFixture malformed;
    // A four-character card leaves CodigoBeneficiario too short, so the service answers 500.
    malformed.card = QStringLiteral("0063");
    const QString message = path(QStringLiteral("guardar.soap"));
    QCOMPARE(send(service, message, accepted.text()).status, 200);
    // The password given explicitly makes the service answer 401, yet the message is still stored
    // as the second file.
    QCOMPARE(send(service, message, accepted.text(), QStringLiteral("errada")).status, 401);
    QCOMPARE(send(service, message, malformed.text()).status, 500);

    // Refused ones too, in arrival order, byte for byte as they came over the wire.
    const QDir store(settings.storeDir);
    QCOMPARE(store.entryList(QDir::Files, QDir::Name),
             (QStringList{"mensagem-000001.xml", "mensagem-000002.xml", "mensagem-000003.xml"}));
    QCOMPARE(readAll(store.filePath("mensagem-000001.xml")), (accepted.text() + "\r\n").toUtf8());
    QCOMPARE(readAll(store.filePath("mensagem-000002.xml")), (accepted.text() + "\r\n").toUtf8());
    QCOMPARE(readAll(store.filePath("mensagem-000003.xml")), (malformed.text() + "\r\n").toUtf8());

    // A service started again on the same folder goes on numbering and overwrites nothing.
    QVERIFY(service.terminate());
    // A second service on the same folder must start numbering at 000004.
    StandInService again(settings);
    QVERIFY2(again.start(), qPrintable(again.error()));
    QCOMPARE(send(again, message, accepted.text()).status, 200);
    QCOMPARE(store.entryList(QDir::Files, QDir::Name).size(), 4);
    // The earlier third file must come through the restart byte for byte.
    QCOMPARE(readAll(store.filePath("mensagem-000003.xml")), (malformed.text() + "\r\n").toUtf8());
    QVERIFY(store.exists("mensagem-000004.xml"));
}

// The unknown-cards file is read again for each message. A card added while the service runs is
// refused from the next message on.
void TestResultService::unknownCardsAreReadForEveryMessage()
{
    StandInService::Settings settings;
    settings.unknownCardsFile = path(QStringLiteral("inexistentes.txt"));
    // The service starts with only one unrelated card listed, so the card with blanks is still
    // known.
    QVERIFY(writeFile(settings.unknownCardsFile, "00631111111111111\r\n"));
    StandInService service(settings);
    QVERIFY2(service.start(), qPrintable(service.error()));

    ResultMessageFixture withBlank;
    // The card holds blanks, and the listed entry must match them exactly.
    withBlank.card = QStringLiteral("00 3 012345678901");
    const QString message = path(QStringLiteral("carteira.soap"));
    QCOMPARE(send(service, message, withBlank.text()).success.value_or(QString()),
             QStringLiteral("Resultado registrado"));

    // Listed while the service runs; the blank is part of the card.
    QVERIFY(writeFile(settings.unknownCardsFile, "00631111111111111\r\n00 3 012345678901\r\n"));
    // After the file is rewritten the same message is refused with the sender's exit 0, so send
    // reports 200 together with the refusal text.
    const Answer refused = send(service, message, withBlank.text());
    QCOMPARE(refused.status, 200); // a refusal on the merits, not a failed exchange
    QCOMPARE(refused.refusal.value_or(QString()), QStringLiteral("Beneficiario inexistente"));
    QVERIFY(!refused.success);

    ResultMessageFixture other;
    // A card that differs from the listed one only in its last character is still registered: the
    // whole card is compared.
    other.card = QStringLiteral("00 3 012345678902");
    QCOMPARE(send(service, message, other.text()).success.value_or(QString()), QStringLiteral("Resultado registrado"));
}

// Appending "Antigo" to the URL gives a path the service does not serve. It answers 404 and names
// the path in ns0:mensagem_erro.
void TestResultService::answersOnlyItsOwnPath()
{
    StandInService service;
    QVERIFY2(service.start(), qPrintable(service.error()));
    QVERIFY(service.url().endsWith(QLatin1String("/RegistroResultadoExamePadrao")));
    const Answer answer = send(service, path(QStringLiteral("caminho.soap")), ResultMessageFixture{}.text(), QString(),
                               service.url() + QStringLiteral("Antigo"));
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.refusal.value_or(QString()),
             QStringLiteral("Serviço inexistente: /RegistroResultadoExamePadraoAntigo"));
}

// Two services started with port 0 must each print a loopback URL with a real, distinct port as
// their first line.
void TestResultService::printsItsUrlFirst()
{
    StandInService first;
    StandInService second;
    QVERIFY2(first.start(), qPrintable(first.error()));
    QVERIFY2(second.start(), qPrintable(second.error()));
    static const QRegularExpression url(QStringLiteral("^http://127\\.0\\.0\\.1:(\\d+)/RegistroResultadoExamePadrao$"));
    const auto a = url.match(first.url());
    const auto b = url.match(second.url());
    QVERIFY2(a.hasMatch(), qPrintable(first.url()));
    QVERIFY2(b.hasMatch(), qPrintable(second.url()));
    QVERIFY(a.captured(1).toInt() > 0);
    QVERIFY(a.captured(1) != b.captured(1));
}

// The second service is given the port the first one holds. Its start must fail because it exits
// with code 1 before printing any URL, and its reason names the port.
void TestResultService::refusesABusyPort()
{
    StandInService first;
    QVERIFY2(first.start(), qPrintable(first.error()));
    StandInService::Settings settings;
    settings.port = QUrl(first.url()).port();
    StandInService second(settings);
    QVERIFY(!second.start());
    QCOMPARE(second.process().state(), QProcess::NotRunning);
    QCOMPARE(second.process().exitCode(), 1);
    QVERIFY2(second.error().contains(QStringLiteral("Porta %1 indisponível").arg(settings.port)),
             qPrintable(second.error()));

    // The first one is unharmed.
    QCOMPARE(send(first, path(QStringLiteral("porta.soap")), ResultMessageFixture{}.text()).status, 200);
}

// The service must stop in both ways: by SIGTERM, and by end-of-file on its standard input, which
// --stop-on-stdin-eof asks for.
void TestResultService::stops_data()
{
    QTest::addColumn<bool>("closeInput");
    QTest::newRow("SIGTERM") << false;
    QTest::newRow("standard input closed") << true;
}

void TestResultService::stops()
{
    QFETCH(bool, closeInput);

    StandInService service;
    QVERIFY2(service.start(), qPrintable(service.error()));
    QCOMPARE(send(service, path(QStringLiteral("parar.soap")), ResultMessageFixture{}.text()).status, 200);

    // Closing the write channel is the end-of-file the service waits for; it must then exit
    // normally with code 0.
    if (closeInput) {
        service.process().closeWriteChannel();
        QVERIFY(service.process().waitForFinished(180'000));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 0);
    } else {
        QVERIFY(service.terminate());
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
    }

    // The same file is sent again after the stop. The sender must exit with 4 and report a refused
    // connection, so the port is really closed.
    const SenderRun run = runSender(
        {path(QStringLiteral("parar.soap")), service.settings().user, service.settings().password, service.url()});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(fromCp1252(run.err).contains(QStringLiteral("Conexão recusada")), run.err.constData());
}

// bodyMark holds raw bytes as they come over the wire, so accented words appear in their UTF-8
// encoding.
void TestResultService::faultModes_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");            // 0: the connection closed with no answer at all
    QTest::addColumn<QByteArray>("contentType"); // start of the Content-Type value
    QTest::addColumn<QByteArray>("bodyMark");    // part of the body; empty: the body is empty

    QTest::newRow("none") << QStringLiteral("none") << 200 << QByteArray("text/xml")
                          << QByteArray("<ns0:mensagem_sucesso>Resultado registrado</ns0:mensagem_sucesso>");
    QTest::newRow("html") << QStringLiteral("html") << 200 << QByteArray("text/html")
                          << QByteArray("<h1>Sistema em manuten\xc3\xa7\xc3\xa3o</h1>");
    QTest::newRow("empty") << QStringLiteral("empty") << 200 << QByteArray("text/xml") << QByteArray();
    QTest::newRow("not-xml") << QStringLiteral("not-xml") << 200 << QByteArray("text/plain") << QByteArray("OK");
    QTest::newRow("soap-fault") << QStringLiteral("soap-fault") << 200 << QByteArray("text/xml")
                                << QByteArray("<faultcode>soapenv:Server</faultcode><faultstring>Servi\xc3\xa7o "
                                              "temporariamente indispon\xc3\xadvel</faultstring></soapenv:Fault>");
    QTest::newRow("http-500") << QStringLiteral("http-500") << 500 << QByteArray("text/html")
                              << QByteArray("<h1>Internal Server Error</h1>");
    QTest::newRow("drop") << QStringLiteral("drop") << 0 << QByteArray() << QByteArray();
}

// rawPost speaks HTTP directly, without the sender, so each fault mode's status, Content-Type and
// body can be checked as the service sends them.
void TestResultService::faultModes()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, bodyMark);

    StandInService::Settings settings;
    settings.fault = fault;
    settings.storeDir = path(QStringLiteral("falha-") + fault);
    StandInService service(settings);
    QVERIFY2(service.start(), qPrintable(service.error()));
    const QByteArray message = (ResultMessageFixture{}.text() + QStringLiteral("\r\n")).toUtf8();

    const RawAnswer answer = rawPost(service.url(), settings.user, settings.password, message);
    // connected true with status 0 means the connection was accepted and then closed with no byte
    // answered.
    QVERIFY(answer.connected);
    QCOMPARE(answer.status, status);
    if (status == 0) {
        QCOMPARE(answer.raw, QByteArray());
    } else {
        QVERIFY2(answer.contentType.startsWith(contentType), answer.contentType.constData());
        if (bodyMark.isEmpty())
            QCOMPARE(answer.body, QByteArray());
        else
            QVERIFY2(answer.body.contains(bodyMark), answer.body.constData());
        // None of them is the service refusing the exam on its merits.
        QVERIFY(!answer.body.contains("mensagem_erro"));
    }

    // Wrong credentials are refused as ever, whatever the mode.
    const RawAnswer refused = rawPost(service.url(), settings.user, QStringLiteral("errada"), message);
    // Credentials are still checked under every fault mode, and the answer is 401 with the usual
    // refusal.
    QCOMPARE(refused.status, 401);
    QVERIFY2(refused.body.contains(
                 QStringLiteral("<ns0:mensagem_erro>Usuário ou senha inválidos</ns0:mensagem_erro>").toUtf8()),
             refused.body.constData());

    // Every message is kept, whatever was answered.
    const QDir store(settings.storeDir);
    // Both posts are stored, the faulted one and the refused one, and the first matches the bytes
    // sent.
    QCOMPARE(store.entryList(QDir::Files, QDir::Name), (QStringList{"mensagem-000001.xml", "mensagem-000002.xml"}));
    QCOMPARE(readAll(store.filePath("mensagem-000001.xml")), message);
}

// While the service runs, the fault file's content overrides the mode given at start, and each
// write changes the mode for the next request.
void TestResultService::faultFileSwitchesModeWhileRunning()
{
    StandInService::Settings settings;
    settings.fault = QStringLiteral("html");
    settings.faultFile = path(QStringLiteral("modo-de-falha.txt"));
    // Removed first, so the first request must follow the html mode given at start.
    QFile::remove(settings.faultFile);
    StandInService service(settings);
    QVERIFY2(service.start(), qPrintable(service.error()));
    const QByteArray message = (ResultMessageFixture{}.text() + QStringLiteral("\r\n")).toUtf8();
    const auto post = [&] { return rawPost(service.url(), settings.user, settings.password, message); };

    // No file yet: the mode given at start.
    QVERIFY(post().contentType.startsWith("text/html"));
    QVERIFY(writeFile(settings.faultFile, "drop\n"));
    QCOMPARE(post().raw, QByteArray());
    // Blank lines and spaces around the mode name are ignored, so this file acts as none.
    QVERIFY(writeFile(settings.faultFile, "\n  none  \r\n"));
    QCOMPARE(serviceSuccess(post().body).value_or(QString()), QStringLiteral("Resultado registrado"));
    QVERIFY(writeFile(settings.faultFile, "http-500\n"));
    QCOMPARE(post().status, 500);
    // Emptied: back to the mode given at start.
    QVERIFY(writeFile(settings.faultFile, ""));
    QVERIFY(post().contentType.startsWith("text/html"));
}

// An unknown mode given as an option makes the service exit with 2, and the match is
// case-sensitive, so "HTML" is refused. An unknown mode found in the control file at start makes
// it exit with 1. Each time the reason contains "Falha desconhecida".
void TestResultService::refusesAnUnknownFault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("faultFileContent"); // empty: no control file
    QTest::addColumn<int>("exitCode");

    QTest::newRow("option") << QStringLiteral("timeout") << QByteArray() << 2;
    QTest::newRow("letter case") << QStringLiteral("HTML") << QByteArray() << 2;
    QTest::newRow("control file") << QString() << QByteArray("derrubar\n") << 1;
}

void TestResultService::refusesAnUnknownFault()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, faultFileContent);
    QFETCH(int, exitCode);

    StandInService::Settings settings;
    settings.fault = fault;
    if (!faultFileContent.isEmpty()) {
        settings.faultFile = path(QStringLiteral("modo-invalido.txt"));
        QVERIFY(writeFile(settings.faultFile, faultFileContent));
    }
    StandInService service(settings);
    // start fails because the service ends before printing its URL, which puts its exit code and
    // standard error into error().
    QVERIFY(!service.start());
    QCOMPARE(service.process().exitCode(), exitCode);
    QVERIFY2(service.error().contains(QStringLiteral("Falha desconhecida")), qPrintable(service.error()));
}

QTEST_MAIN(TestResultService)
#include "tst_result_service.moc"
