// unimed-1.0.jar as the export runs it: four separate arguments, the real `java`, a real
// service on loopback. What it prints and how it exits is all the program has to judge by.
#include "ResultMessageFixture.h"
#include "SoapAnswer.h"
#include "ToolProcesses.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace corvelle::tools::testing;
using corvelle::platform::fromCp1252;
using corvelle::platform::toCp1252;

namespace {

// Listed in the shared service's unknown-cards file by initTestCase, so the service refuses it on
// the merits.
const QString kUnknownCard = QStringLiteral("00639999999999999");

// The reason line: exactly one line, ending the standard error output.
bool isOneLine(const QByteArray &err)
{
    // True for "x\n", false for "", for "a\nb\n" and for text without a final newline.
    return err.endsWith('\n') && err.count('\n') == 1;
}

// The launcher announces JAVA_TOOL_OPTIONS on standard error before the program runs.
QByteArray withoutToolOptionsNotice(const QByteArray &err)
{
    // Drops only a first line that is the launcher's notice. What follows must then pass isOneLine
    // on its own.
    return err.startsWith("Picked up JAVA_TOOL_OPTIONS:") ? err.mid(err.indexOf('\n') + 1) : err;
}

QString keytool()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("keytool"));
    if (!onPath.isEmpty())
        return onPath;
    // canonicalFilePath resolves symbolic links, so a java reached through a link leads to the
    // keytool next to the real binary.
    return QFileInfo(QFileInfo(javaLauncher()).canonicalFilePath()).dir().filePath(QStringLiteral("keytool"));
}

// Runs keytool to its end; empty when it succeeded, otherwise what it said.
QString runKeytool(const QStringList &args)
{
    QProcess process;
    // Merged, so a failing keytool's message is returned whichever stream it wrote to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(keytool(), args);
    if (!process.waitForStarted(60'000) || !process.waitForFinished(180'000))
        return QStringLiteral("keytool did not run: ") + process.errorString();
    // A non-zero exit returns keytool's output, which the caller shows through QVERIFY2.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll());
    return {};
}

} // namespace

// One shared service with a store folder and the unknown-cards list serves the cases that need no
// special settings. cleanup empties its store after every row, so each case can count what it
// sent. Cases that need other credentials, faults, delays or TLS start their own service.
class TestUnimedSender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void answers_data();
    void answers();
    void failuresBeforeAnyAnswer_data();
    void failuresBeforeAnyAnswer();
    void passwordReachesServiceWhole_data();
    void passwordReachesServiceWhole();
    void windows1252MessageArrivesAsUtf8_data();
    void windows1252MessageArrivesAsUtf8();
    void onlyASoapAnswerCounts_data();
    void onlyASoapAnswerCounts();
    void https_data();
    void https();
    void goesThroughTheConfiguredProxy();

private:
    QString messageFile(const ResultMessageFixture &message, const QString &name = QStringLiteral("exame.soap"));
    QStringList storedFiles() const;

    QTemporaryDir m_dir;
    QString m_store;
    std::unique_ptr<StandInService> m_service;
};

void TestUnimedSender::initTestCase()
{
    QVERIFY2(!javaLauncher().isEmpty(), "java is not on the search path");
    QVERIFY2(QFile::exists(senderJar()), qPrintable(senderJar()));
    QVERIFY2(QFile::exists(standInJar()), qPrintable(standInJar()));
    QVERIFY(m_dir.isValid());

    // The unknown card is written with a bare LF, which the service must take as a line end too.
    const QString cards = m_dir.filePath(QStringLiteral("carteiras-inexistentes.txt"));
    QVERIFY(writeFile(cards, kUnknownCard.toUtf8() + '\n'));
    StandInService::Settings settings;
    m_store = m_dir.filePath(QStringLiteral("recebidas"));
    settings.storeDir = m_store;
    settings.unknownCardsFile = cards;
    m_service = std::make_unique<StandInService>(settings);
    QVERIFY2(m_service->start(), qPrintable(m_service->error()));
}

void TestUnimedSender::cleanup()
{
    // Each case counts what it left in the store.
    for (const QString &name : storedFiles())
        QFile::remove(QDir(m_store).filePath(name));
}

// Each call overwrites the same file unless a name is given, and an empty path comes back when
// writing fails.
QString TestUnimedSender::messageFile(const ResultMessageFixture &message, const QString &name)
{
    const QString path = m_dir.filePath(name);
    return writeFile(path, message.fileBytes()) ? path : QString();
}

QStringList TestUnimedSender::storedFiles() const
{
    // Only files named mensagem-*.xml count, sorted by name, which is their arrival order.
    return QDir(m_store).entryList({QStringLiteral("mensagem-*.xml")}, QDir::Files, QDir::Name);
}

void TestUnimedSender::answers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("success"); // expected ns0:mensagem_sucesso, or empty
    QTest::addColumn<QString>("refusal"); // expected start of ns0:mensagem_erro, or empty
    QTest::addColumn<QString>("reason");  // expected part of the standard error line, or empty

    // Default settings give the shared service's user and password, since initTestCase changed
    // only the store and the cards file.
    const StandInService::Settings s;
    const QString card = ResultMessageFixture{}.card;
    QTest::newRow("accepted") << s.user << s.password << card << 0 << QStringLiteral("Resultado registrado")
                              << QString() << QString();
    // A refusal on the merits is still a 2xx answer: only the element tells it apart.
    QTest::newRow("unknown beneficiary") << s.user << s.password << kUnknownCard << 0 << QString()
                                         << QStringLiteral("Beneficiario inexistente") << QString();
    // A wrong password, a wrong user or both empty all end with exit 1, the service's 401 refusal
    // printed, and one reason line naming the status.
    QTest::newRow("wrong password") << s.user << s.password + QLatin1Char('x') << card << 1 << QString()
                                    << QStringLiteral("Usuário ou senha inválidos")
                                    << QStringLiteral("O serviço respondeu HTTP 401");
    QTest::newRow("wrong user") << QStringLiteral("outro") << s.password << card << 1 << QString()
                                << QStringLiteral("Usuário ou senha inválidos")
                                << QStringLiteral("O serviço respondeu HTTP 401");
    QTest::newRow("empty user and password")
        << QString() << QString() << card << 1 << QString() << QStringLiteral("Usuário ou senha inválidos")
        << QStringLiteral("O serviço respondeu HTTP 401");
    // left(16) drops the card's last character, leaving CodigoBeneficiario with 12 characters, so
    // the service answers 500.
    QTest::newRow("malformed message") << s.user << s.password << card.left(16) << 1 << QString()
                                       << QStringLiteral("Mensagem mal formada: Beneficiario/CodigoBeneficiario "
                                                         "deve ter 13 caracteres, tem 12")
                                       << QStringLiteral("O serviço respondeu HTTP 500");
}

void TestUnimedSender::answers()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, card);
    QFETCH(int, exitCode);
    QFETCH(QString, success);
    QFETCH(QString, refusal);
    QFETCH(QString, reason);

    ResultMessageFixture message;
    message.card = card;
    const QString file = messageFile(message);
    QVERIFY(!file.isEmpty());

    const SenderRun run = runSender({file, user, password, m_service->url()});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);

    // The answer body is printed whatever the status, in Windows-1252 like every file the
    // program keeps: the accents of the service's words arrive as single bytes.
    QVERIFY2(run.out.startsWith("<?xml"), run.out.constData());
    QCOMPARE(serviceSuccess(run.out).value_or(QString()), success);
    if (refusal.isEmpty()) {
        QVERIFY(!run.out.contains("<ns0:mensagem_erro>"));
    } else {
        QVERIFY2(serviceError(run.out).value_or(QString()).startsWith(refusal), run.out.constData());
        // The refusal must appear in its Windows-1252 bytes, so an accented word such as Usuário
        // takes one byte per letter.
        QVERIFY(run.out.contains(toCp1252(refusal)));
    }

    if (reason.isEmpty()) {
        QCOMPARE(run.err, QByteArray());
    } else {
        QVERIFY2(isOneLine(run.err), run.err.constData());
        QVERIFY2(fromCp1252(run.err).contains(reason), run.err.constData());
    }
    // Each row's single message reaches the store, including the ones refused with 401 or 500.
    QCOMPARE(storedFiles().size(), 1);
}

void TestUnimedSender::failuresBeforeAnyAnswer_data()
{
    // Placeholders the case fills in: MESSAGE a valid message file, URL the running service,
    // DEAD a port where a service was and is no more, SLOW a service that answers too late.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("jvmOptions");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");

    const StandInService::Settings s;
    QTest::newRow("service stopped") << QStringList{"MESSAGE", s.user, s.password, "DEAD"} << QStringList()
                                     << QStringList() << 4 << QStringLiteral("Conexão recusada por 127.0.0.1:");
    // The slow service waits 120 s before answering, while the sender is given a 2 s exchange
    // limit, so it must give up with exit 5.
    QTest::newRow("service too slow") << QStringList{"MESSAGE", s.user, s.password, "SLOW"}
                                      << QStringList{"-Dunimed.timeout.exchange=2"} << QStringList() << 5
                                      << QStringLiteral("Tempo esgotado: o serviço http://127.0.0.1:");
    // Names under .invalid never resolve, so the failure comes from the lookup, with exit 4.
    QTest::newRow("unknown host") << QStringList{"MESSAGE", s.user, s.password,
                                                 "http://servico.invalid/RegistroResultadoExamePadrao"}
                                  << QStringList() << QStringList() << 4
                                  << QStringLiteral("Servidor desconhecido: servico.invalid");
    // Problems with the message file end with exit 3, and problems with the arguments or the URL
    // with exit 2, all before any connection.
    QTest::newRow("message file missing") << QStringList{"MISSING", s.user, s.password, "URL"} << QStringList()
                                          << QStringList() << 3 << QStringLiteral("arquivo inexistente");
    QTest::newRow("message file is a folder") << QStringList{"FOLDER", s.user, s.password, "URL"} << QStringList()
                                              << QStringList() << 3 << QStringLiteral("é uma pasta");
    QTest::newRow("URL without scheme") << QStringList{"MESSAGE", s.user, s.password, "127.0.0.1:80/x"} << QStringList()
                                        << QStringList() << 2 << QStringLiteral("URL inválida: \"127.0.0.1:80/x\"");
    const QString usage = QStringLiteral("Uso: java -jar unimed-1.0.jar ARQUIVO USUARIO SENHA URL");
    QTest::newRow("no arguments") << QStringList() << QStringList() << QStringList() << 2 << usage;
    QTest::newRow("three arguments") << QStringList{"MESSAGE", s.user, "URL"} << QStringList() << QStringList() << 2
                                     << usage;
    // A password split at its blank by a careless caller arrives as five arguments.
    QTest::newRow("five arguments") << QStringList{"MESSAGE", s.user, "senha", "partida", "URL"} << QStringList()
                                    << QStringList() << 2 << usage;
    // Under a locale that is not UTF-8 the launcher spoils accented arguments: the password is
    // never sent spoiled, and the line says what to do.
    QTest::newRow("accented password under the C locale")
        << QStringList{"MESSAGE", s.user, "senhação", "URL"} << QStringList() << QStringList{"LC_ALL=C"} << 2
        << QStringLiteral("O argumento SENHA chegou com caracteres ilegíveis na codificação do sistema "
                          "(ANSI_X3.4-1968); inicie o java com uma localidade UTF-8 (LC_ALL=C.UTF-8)");
}

void TestUnimedSender::failuresBeforeAnyAnswer()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, jvmOptions);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);

    // Both services are built for every row but started only when a placeholder asks for them. An
    // unstarted one needs no stopping when it goes.
    StandInService dead;
    StandInService::Settings slowSettings;
    slowSettings.delaySeconds = 120;
    StandInService slow(slowSettings);
    for (QString &arg : args) {
        if (arg == QLatin1String("MESSAGE")) {
            arg = messageFile(ResultMessageFixture{});
        } else if (arg == QLatin1String("MISSING")) {
            arg = m_dir.filePath(QStringLiteral("nao-existe.soap"));
        } else if (arg == QLatin1String("FOLDER")) {
            arg = m_dir.path();
        } else if (arg == QLatin1String("URL")) {
            arg = m_service->url();
        } else if (arg == QLatin1String("DEAD")) {
            // Started and then stopped, so its URL points at a port where nothing listens any
            // more.
            QVERIFY2(dead.start(), qPrintable(dead.error()));
            QVERIFY(dead.terminate());
            arg = dead.url();
        } else if (arg == QLatin1String("SLOW")) {
            QVERIFY2(slow.start(), qPrintable(slow.error()));
            arg = slow.url();
        }
    }

    const SenderRun run = runSender(args, jvmOptions, environment);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    // Every row fails before any answer: nothing printed, exactly one reason line. The shared
    // store stays empty because the rows that point at it stop before sending.
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(isOneLine(run.err), run.err.constData());
    QVERIFY2(fromCp1252(run.err).contains(reason), run.err.constData());
    QCOMPARE(storedFiles().size(), 0);
}

void TestUnimedSender::passwordReachesServiceWhole_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    // Characters a shell or a command line would treat specially. runSender passes them with no
    // shell, so the sender must forward them untouched.
    QTest::newRow("blank") << QStringLiteral("laboratorio") << QStringLiteral("senha com blank");
    QTest::newRow("double quotes") << QStringLiteral("laboratorio") << QStringLiteral("a\"b\"c");
    QTest::newRow("ampersand") << QStringLiteral("laboratorio") << QStringLiteral("a&b");
    QTest::newRow("semicolon") << QStringLiteral("laboratorio") << QStringLiteral("a;b");
    QTest::newRow("dollar") << QStringLiteral("laboratorio") << QStringLiteral("$HOME$1");
    QTest::newRow("all of them") << QStringLiteral("lab user")
                                 << QStringLiteral("\" & echo pwned; $(id) `id` ' %PATH% ^|<>");
    QTest::newRow("colon") << QStringLiteral("laboratorio") << QStringLiteral("a:b");
    QTest::newRow("accented") << QStringLiteral("laboratório") << QStringLiteral("senhação€");
}

void TestUnimedSender::passwordReachesServiceWhole()
{
    QFETCH(QString, user);
    QFETCH(QString, password);

    // A service of its own with these credentials: only an exact match of user and password gives
    // the success below.
    StandInService::Settings settings;
    settings.user = user;
    settings.password = password;
    StandInService service(settings);
    QVERIFY2(service.start(), qPrintable(service.error()));

    const QString file = messageFile(ResultMessageFixture{});
    // A UTF-8 locale, as the program gives the launcher: accented arguments need it.
    const SenderRun run = runSender({file, user, password, service.url()}, {}, {QStringLiteral("LC_ALL=C.UTF-8")});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(serviceSuccess(run.out).value_or(QString()), QStringLiteral("Resultado registrado"));
    QCOMPARE(run.err, QByteArray());
}

void TestUnimedSender::windows1252MessageArrivesAsUtf8_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("conclusion");

    // The card stays valid, so only the conclusion's characters are tested.
    const QString card = ResultMessageFixture{}.card;
    QTest::newRow("cedilla") << card << QStringLiteral("Inflamação crônica");
    QTest::newRow("letters the accent folding keeps") << card << QStringLiteral("Müller, nº 5, 2ª via, è ñ");
    QTest::newRow("the 0x80 to 0x9F range") << card << QStringLiteral("€ “aspas” ‘simples’ – — … ™ Š œ Ÿ");
    QTest::newRow("a byte Windows-1252 leaves undefined") << card << QStringLiteral("antes\u0081depois");
    // Four characters, four bytes in the file, six in UTF-8: the service counts characters.
    QTest::newRow("accented card") << QStringLiteral("Açaí0012345678901") << QStringLiteral("Negativo");
}

void TestUnimedSender::windows1252MessageArrivesAsUtf8()
{
    QFETCH(QString, card);
    QFETCH(QString, conclusion);

    ResultMessageFixture message;
    message.card = card;
    message.conclusion = conclusion;
    const QString file = messageFile(message);
    QVERIFY(!file.isEmpty());
    // The file size equals the character count plus 2 for CRLF only if every character, U+0081
    // included, took one byte in Windows-1252.
    QCOMPARE(QFileInfo(file).size(), message.text().size() + 2); // single bytes on disk

    const SenderRun run =
        runSender({file, m_service->settings().user, m_service->settings().password, m_service->url()});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(serviceSuccess(run.out).value_or(QString()), QStringLiteral("Resultado registrado"));

    const QStringList stored = storedFiles();
    QCOMPARE(stored.size(), 1);
    QFile received(QDir(m_store).filePath(stored.first()));
    QVERIFY(received.open(QIODevice::ReadOnly));
    // The service must have received the same text in UTF-8, so each Windows-1252 byte was
    // transcoded and none was lost.
    QCOMPARE(received.readAll(), (message.text() + QStringLiteral("\r\n")).toUtf8());
}

// The expected exits are 0 when a SOAP answer came back (registration or refusal), 1 for an HTTP
// error status, 4 for a dropped connection, 5 for a timeout and 6 for any other answer that is not
// a SOAP answer.
void TestUnimedSender::onlyASoapAnswerCounts_data()
{
    // Each row starts a service that misbehaves one way (a stand-in fault mode, or MODE body with
    // the given body) and names the sender's verdict.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("body");       // UTF-8, answered with HTTP 200 as text/xml
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QStringList>("jvmOptions");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("printed"); // part of standard output; empty: nothing printed
    QTest::addColumn<QString>("reason");  // part of the standard error line; empty: no line

    const QString unexpected = QStringLiteral("Resposta inesperada do serviço: ");
    // The envelope start tag is 99 characters. With the 14 of the Body start tag, text placed
    // after it begins at column 114, which is what the column numbers below count from.
    const QByteArray open = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "xmlns:ns0=\"urn:unimed\">";
    const QStringList none;

    QTest::newRow("HTML maintenance page")
        << QStringLiteral("html") << QByteArray() << 0 << none << 6
        << QStringLiteral("<h1>Sistema em manutenção</h1>")
        << unexpected + QStringLiteral("página HTML \"Manutenção\" (HTTP 200, http://127.0.0.1:");
    QTest::newRow("empty body") << QStringLiteral("empty") << QByteArray() << 0 << none << 6 << QString()
                                << unexpected + QStringLiteral("corpo vazio (HTTP 200, http://127.0.0.1:");
    QTest::newRow("plain text") << QStringLiteral("not-xml") << QByteArray() << 0 << none << 6 << QStringLiteral("OK")
                                << unexpected + QStringLiteral("texto que não é XML (text/plain): \"OK\"");
    QTest::newRow("SOAP Fault with HTTP 200")
        << QStringLiteral("soap-fault") << QByteArray() << 0 << none << 6
        << QStringLiteral("<faultstring>Serviço temporariamente indisponível</faultstring>")
        << unexpected + QStringLiteral("SOAP Fault \"Serviço temporariamente indisponível\" (soapenv:Server)");
    QTest::newRow("HTTP 500 from a proxy")
        << QStringLiteral("http-500") << QByteArray() << 0 << none << 1 << QStringLiteral("<h1>Internal Server Error</h1>")
        << QStringLiteral("O serviço respondeu HTTP 500 (http://127.0.0.1:");
    QTest::newRow("connection dropped") << QStringLiteral("drop") << QByteArray() << 0 << none << 4 << QString()
                                        << QStringLiteral("a conexão foi encerrada sem resposta");
    // The service waits 4000 ms before answering while the sender allows 1 s, so it must end with
    // exit 5 and print nothing.
    QTest::newRow("answer later than the exchange time limit")
        << QStringLiteral("none") << QByteArray() << 4000 << QStringList{"-Dunimed.timeout.exchange=1"} << 5
        << QString() << QStringLiteral("não respondeu em 1 s");
    // 1500 ms is well inside the 60 s limit, so the late answer is a normal registration.
    QTest::newRow("slow answer within the time limit")
        << QStringLiteral("none") << QByteArray() << 1500 << QStringList{"-Dunimed.timeout.exchange=60"} << 0
        << QStringLiteral("<ns0:mensagem_sucesso>Resultado registrado</ns0:mensagem_sucesso>") << QString();

    // A refusal on the merits is the service speaking: printed, and exit 0 for the caller to judge.
    QTest::newRow("refusal in a SOAP answer")
        << QStringLiteral("body")
        << open + "<soapenv:Body><ns0:r><ns0:mensagem_erro>Carteira vencida</ns0:mensagem_erro></ns0:r>"
                  "</soapenv:Body></soapenv:Envelope>"
        << 0 << none << 0 << QStringLiteral("<ns0:mensagem_erro>Carteira vencida</ns0:mensagem_erro>") << QString();
    // A UTF-8 byte-order mark before the root element must not stop the answer from counting as
    // SOAP.
    QTest::newRow("byte-order mark before the envelope")
        << QStringLiteral("body") << "\xef\xbb\xbf" + open + "<soapenv:Body><ns0:ok/></soapenv:Body></soapenv:Envelope>"
        << 0 << none << 0 << QStringLiteral("<ns0:ok/>") << QString();
    // The entity names a file the answer must not reach; the printed body keeps it unexpanded.
    QTest::newRow("DOCTYPE with an external entity")
        << QStringLiteral("body")
        << "<?xml version=\"1.0\"?><!DOCTYPE soapenv:Envelope [<!ENTITY segredo SYSTEM \"file:SECRET\">]>" + open
               + "<soapenv:Body><ns0:r>&segredo;</ns0:r></soapenv:Body></soapenv:Envelope>"
        << 0 << none << 6 << QStringLiteral("<ns0:r>&segredo;</ns0:r>")
        << unexpected + QStringLiteral("XML com declaração DOCTYPE, que não é aceita");
    QTest::newRow("SOAP 1.2 envelope")
        << QStringLiteral("body")
        << QByteArray("<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body/></env:Envelope>")
        << 0 << none << 6 << QStringLiteral("<env:Body/>") << unexpected + QStringLiteral("envelope SOAP 1.2, não SOAP 1.1");
    // Well-formed XML with another root element is named in the reason by its root.
    QTest::newRow("XML that is no envelope")
        << QStringLiteral("body") << QByteArray("<resposta>registrado</resposta>") << 0 << none << 6
        << QStringLiteral("<resposta>") << unexpected + QStringLiteral("XML sem envelope SOAP (elemento raiz resposta)");
    QTest::newRow("envelope without Body")
        << QStringLiteral("body") << open + "<soapenv:Header/></soapenv:Envelope>" << 0 << none << 6
        << QStringLiteral("<soapenv:Header/>") << unexpected + QStringLiteral("envelope SOAP sem Body");
    // A body cut off mid-element must be called malformed, not taken as a success because the
    // success element's start is there.
    QTest::newRow("envelope cut short")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:r><ns0:mensagem_sucesso>Resultado reg" << 0 << none
        << 6 << QStringLiteral("Resultado reg") << unexpected + QStringLiteral("XML mal formado na linha 1");
    QTest::newRow("Fault without faultstring")
        << QStringLiteral("body") << open + "<soapenv:Body><soapenv:Fault/></soapenv:Body></soapenv:Envelope>" << 0
        << none << 6 << QStringLiteral("<soapenv:Fault/>") << unexpected + QStringLiteral("SOAP Fault sem faultstring");
    QTest::newRow("XHTML page served as text/xml")
        << QStringLiteral("body")
        << QByteArray("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Portal Wi-Fi</title></head></html>")
        << 0 << none << 6 << QStringLiteral("Portal Wi-Fi")
        << unexpected + QStringLiteral("página HTML \"Portal Wi-Fi\"");

    // Well-formedness, row by row: each body is what a scanner that only looks for the tags it
    // wants would take for a SOAP answer, or would refuse although it is one.
    const QByteArray close = "</soapenv:Body></soapenv:Envelope>";
    const QString malformed = unexpected + QStringLiteral("XML mal formado na linha ");
    // "<ns0:r>ok" takes columns 114 to 122, so the wrong end tag starts at column 123.
    QTest::newRow("mismatched end tag")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:r>ok</ns0:s>" + close << 0 << none << 6
        << QStringLiteral("<ns0:r>ok</ns0:s>")
        << malformed + QStringLiteral("1, coluna 123: o elemento ns0:r deve terminar com </ns0:r>");
    // "<ns0:r codigo=" ends at column 127, so the unquoted value starts at 128.
    QTest::newRow("attribute value without quotes")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:r codigo=1/>" + close << 0 << none << 6
        << QStringLiteral("<ns0:r codigo=1/>")
        << malformed + QStringLiteral("1, coluna 128: o valor do atributo codigo não está entre aspas");
    QTest::newRow("the same attribute twice")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:r a=\"1\" a=\"2\"/>" + close << 0 << none << 6
        << QStringLiteral("<ns0:r a=\"1\" a=\"2\"/>")
        << malformed + QStringLiteral("1, coluna 127: atributo a repetido no elemento ns0:r");
    QTest::newRow("entity the answer never declared")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:r>a&nbsp;b</ns0:r>" + close << 0 << none << 6
        << QStringLiteral("<ns0:r>a&nbsp;b</ns0:r>")
        << malformed + QStringLiteral("1, coluna 122: entidade nbsp não declarada");
    QTest::newRow("prefix nobody declared")
        << QStringLiteral("body") << open + "<soapenv:Body><ns1:r>ok</ns1:r>" + close << 0 << none << 6
        << QStringLiteral("<ns1:r>ok</ns1:r>")
        << malformed + QStringLiteral("1, coluna 121: o prefixo ns1 de ns1:r não foi declarado");
    // The envelope's end tag ends at column 156, so the first character after the root is at 157.
    // The next two rows put other content there and must give the same message.
    QTest::newRow("text after the root element")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:ok/>" + close + "fim" << 0 << none << 6
        << QStringLiteral("</soapenv:Envelope>fim")
        << malformed + QStringLiteral("1, coluna 157: conteúdo depois do elemento raiz");
    QTest::newRow("two root elements")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:ok/>" + close + open + "<soapenv:Body/>" + close
        << 0 << none << 6 << QStringLiteral("<ns0:ok/>")
        << malformed + QStringLiteral("1, coluna 157: conteúdo depois do elemento raiz");
    // Markup-like text inside CDATA is text: the envelope still closes where it says.
    QTest::newRow("CDATA holding end tags")
        << QStringLiteral("body")
        << open + "<soapenv:Body><ns0:r><![CDATA[</ns0:r></soapenv:Body></soapenv:Envelope> a < b]]></ns0:r>" + close
        << 0 << none << 0 << QStringLiteral("<![CDATA[</ns0:r></soapenv:Body></soapenv:Envelope> a < b]]>")
        << QString();
    QTest::newRow("comment holding --")
        << QStringLiteral("body") << open + "<soapenv:Body><!-- antes -- depois --><ns0:ok/>" + close << 0 << none << 6
        << QStringLiteral("<!-- antes -- depois -->")
        << malformed + QStringLiteral("1, coluna 125: \"--\" dentro de um comentário");
    QTest::newRow("character reference to U+0001")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:r>&#1;</ns0:r>" + close << 0 << none << 6
        << QStringLiteral("<ns0:r>&#1;</ns0:r>")
        << malformed + QStringLiteral("1, coluna 121: a referência &#1; não é um caractere válido em XML");
    QTest::newRow("character reference past U+10FFFF")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:r>&#x110000;</ns0:r>" + close << 0 << none << 6
        << QStringLiteral("<ns0:r>&#x110000;</ns0:r>")
        << malformed + QStringLiteral("1, coluna 121: a referência &#x110000; não é um caractere válido em XML");
    QTest::newRow("byte-order mark before the XML declaration")
        << QStringLiteral("body")
        << "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + open + "<soapenv:Body><ns0:ok/>" + close << 0
        << none << 0 << QStringLiteral("<ns0:ok/>") << QString();
    QTest::newRow("byte-order mark after the root element")
        << QStringLiteral("body") << open + "<soapenv:Body><ns0:ok/>" + close + "\xef\xbb\xbf" << 0 << none << 6
        << QStringLiteral("<ns0:ok/>")
        << malformed + QStringLiteral("1, coluna 157: conteúdo depois do elemento raiz");
    // A single blank before the declaration puts it at column 2, where XML does not allow it.
    QTest::newRow("XML declaration after a blank")
        << QStringLiteral("body") << " <?xml version=\"1.0\"?>" + open + "<soapenv:Body><ns0:ok/>" + close << 0 << none
        << 6 << QStringLiteral("<ns0:ok/>")
        << malformed + QStringLiteral("1, coluna 2: declaração XML fora do início do texto");
    // The JDK's parser let this one out as an unchecked exception, and the sender reported a
    // broken connection (exit 4) for what is an answer that is not the service's.
    QTest::newRow("DOCTYPE holding a character XML forbids")
        << QStringLiteral("body") << "<!DOCTYPE soapenv:Envelope [\x01]>" + open + "<soapenv:Body/>" + close << 0
        << none << 6 << QStringLiteral("<soapenv:Body/>")
        << malformed + QStringLiteral("1, coluna 29: caractere inválido em XML (U+0001)");
    // What a SOAP answer may hold and still be one: comments, instructions, references and CDATA
    // anywhere, another prefix for the envelope, the default namespace, single quotes.
    QTest::newRow("SOAP answer written another way")
        << QStringLiteral("body")
        << QByteArray("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\r\n<!-- resposta --><?gerador x?>\n"
                      "<S:Envelope xmlns:S='http://schemas.xmlsoap.org/soap/envelope/'><S:Header/>\n"
                      "<S:Body xmlns='urn:unimed' S:encodingStyle=\"&#x68;ttp://x\"><r a='&lt;&#65;&quot;'>"
                      "<![CDATA[]]><mensagem_sucesso>Resultado &amp; <![CDATA[<ok>]]></mensagem_sucesso></r>"
                      "</S:Body >\n</S:Envelope>\n<!-- fim -->\n")
        << 0 << none << 0 << QStringLiteral("Resultado &amp; <![CDATA[<ok>]]>") << QString();
    // The Fault's words as the operator reads them: references replaced, CDATA kept as text.
    QTest::newRow("Fault whose faultstring holds references and CDATA")
        << QStringLiteral("body")
        << open + "<soapenv:Body><soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>Carteira &lt;"
                  "<![CDATA[0063]]>&gt; &#x2013; inv&#225;lida</faultstring></soapenv:Fault>" + close
        << 0 << none << 6 << QStringLiteral("<faultcode>soapenv:Client</faultcode>")
        << unexpected + QStringLiteral("SOAP Fault \"Carteira <0063> – inválida\" (soapenv:Client)");
}

void TestUnimedSender::onlyASoapAnswerCounts()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);
    QFETCH(QStringList, jvmOptions);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    QFETCH(QString, reason);

    // Each row gets its own folder, service and store, so a faulted service never meets another
    // row's messages.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("segredo.txt"));
    QVERIFY(writeFile(secret, "conteudo-que-nao-pode-vazar\n"));
    StandInService::Settings settings;
    settings.fault = fault;
    settings.delayMs = delayMs;
    settings.storeDir = dir.filePath(QStringLiteral("recebidas"));
    if (!body.isEmpty()) {
        settings.faultBody = dir.filePath(QStringLiteral("resposta.xml"));
        // The body file is written with SECRET replaced by the path of the file holding the known
        // content. Only the DOCTYPE row contains SECRET.
        QVERIFY(writeFile(settings.faultBody, body.replace("SECRET", secret.toUtf8())));
    }
    StandInService service(settings);
    QVERIFY2(service.start(), qPrintable(service.error()));

    const SenderRun run = runSender(
        {messageFile(ResultMessageFixture{}), settings.user, settings.password, service.url()}, jvmOptions);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    if (printed.isEmpty()) {
        QCOMPARE(run.out, QByteArray());
    } else {
        // Whatever the sender prints is in Windows-1252, so the expected text is compared in that
        // encoding.
        QVERIFY2(run.out.contains(toCp1252(printed)), run.out.constData());
        // Printed output must end with a newline.
        QVERIFY(run.out.endsWith('\n'));
    }
    QVERIFY(!run.out.contains("conteudo-que-nao-pode-vazar"));
    if (reason.isEmpty()) {
        QCOMPARE(run.err, QByteArray());
    } else {
        QVERIFY2(isOneLine(run.err), run.err.constData());
        QVERIFY2(fromCp1252(run.err).contains(reason), run.err.constData());
    }
    // Sent once, whatever came back: a message must never reach the service twice.
    QCOMPARE(QDir(settings.storeDir).entryList(QDir::Files).size(), 1);
}

void TestUnimedSender::https_data()
{
    QTest::addColumn<QString>("certificateAddress"); // the address the service's certificate names
    QTest::addColumn<bool>("trusted");                // the sender gets the test trust store
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");

    QTest::newRow("trusted certificate") << QStringLiteral("127.0.0.1") << true << 0 << QString();
    QTest::newRow("certificate nobody vouches for")
        << QStringLiteral("127.0.0.1") << false << 4
        << QStringLiteral("Falha na conexão segura com 127.0.0.1:");
    QTest::newRow("certificate of another address")
        << QStringLiteral("127.0.0.2") << true << 4
        << QStringLiteral("No subject alternative names matching IP address 127.0.0.1 found");
}

void TestUnimedSender::https()
{
    QFETCH(QString, certificateAddress);
    QFETCH(bool, trusted);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);

    // A key pair made now, its certificate in a trust store of the test's own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString keystore = dir.filePath(QStringLiteral("servico.p12"));
    const QString certificate = dir.filePath(QStringLiteral("servico.pem"));
    const QString truststore = dir.filePath(QStringLiteral("confianca.p12"));
    const QString keyPassword = QStringLiteral("chave-do-servico");
    const QString trustPassword = QStringLiteral("confianca");
    // An EC key pair valid for 2 days, with the tested address both as CN and as an IP subject
    // alternative name, which the address check looks at.
    QString failure = runKeytool({"-genkeypair", "-alias", "servico", "-keyalg", "EC", "-groupname", "secp256r1",
                                 "-validity", "2", "-dname", "CN=" + certificateAddress, "-ext",
                                 "san=ip:" + certificateAddress, "-keystore", keystore, "-storetype", "PKCS12",
                                 "-storepass", keyPassword, "-keypass", keyPassword});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Only the exported certificate goes into a separate PKCS12 trust store. The service gets the
    // key store, and the sender gets the trust store, and only when trusted.
    failure = runKeytool({"-exportcert", "-rfc", "-alias", "servico", "-keystore", keystore, "-storepass", keyPassword,
                          "-file", certificate});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = runKeytool({"-importcert", "-noprompt", "-alias", "servico", "-file", certificate, "-keystore",
                          truststore, "-storetype", "PKCS12", "-storepass", trustPassword});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    StandInService::Settings settings;
    settings.tlsKeystore = keystore;
    settings.tlsPassword = keyPassword;
    settings.storeDir = dir.filePath(QStringLiteral("recebidas"));
    StandInService service(settings);
    QVERIFY2(service.start(), qPrintable(service.error()));
    QVERIFY2(service.url().startsWith(QLatin1String("https://127.0.0.1:")), qPrintable(service.url()));

    // As a laboratory would hand it over without touching the command line.
    QStringList environment;
    // Given through JAVA_TOOL_OPTIONS, the JVM prints its "Picked up" notice on standard error
    // first, and withoutToolOptionsNotice strips it before the one-line check.
    if (trusted)
        environment << QStringLiteral("JAVA_TOOL_OPTIONS=-Djavax.net.ssl.trustStore=%1 "
                                      "-Djavax.net.ssl.trustStorePassword=%2")
                           .arg(truststore, trustPassword);
    const SenderRun run = runSender(
        {messageFile(ResultMessageFixture{}), settings.user, settings.password, service.url()}, {}, environment);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    const QByteArray err = withoutToolOptionsNotice(run.err);
    if (reason.isEmpty()) {
        QCOMPARE(serviceSuccess(run.out).value_or(QString()), QStringLiteral("Resultado registrado"));
        QCOMPARE(err, QByteArray());
        // A trusted connection delivers exactly one message to the service's store.
        QCOMPARE(QDir(settings.storeDir).entryList(QDir::Files).size(), 1);
    } else {
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(isOneLine(err), err.constData());
        QVERIFY2(fromCp1252(err).contains(reason), err.constData());
        // Nothing crossed a connection the sender could not trust.
        QCOMPARE(QDir(settings.storeDir).entryList(QDir::Files).size(), 0);
    }
}

// The URL's host never resolves, so exit 0 with a success proves the request went to the proxy set
// in JAVA_TOOL_OPTIONS, which is the shared service's own port on loopback.
void TestUnimedSender::goesThroughTheConfiguredProxy()
{
    // The stand-in takes a request in absolute form as a proxy would pass it on, so it can play
    // the proxy: the service's own name is never looked up, only the proxy is reached.
    const QString url = QStringLiteral("http://servico.invalid/RegistroResultadoExamePadrao");
    const QString proxy = QStringLiteral("JAVA_TOOL_OPTIONS=-Dhttp.proxyHost=127.0.0.1 -Dhttp.proxyPort=%1")
                              .arg(QUrl(m_service->url()).port());
    const SenderRun run = runSender(
        {messageFile(ResultMessageFixture{}), m_service->settings().user, m_service->settings().password, url}, {},
        {proxy});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(serviceSuccess(run.out).value_or(QString()), QStringLiteral("Resultado registrado"));
    QCOMPARE(withoutToolOptionsNotice(run.err), QByteArray());
    // The request that crossed the proxy setting lands in the shared service's store like any
    // other.
    QCOMPARE(storedFiles().size(), 1);
}

QTEST_MAIN(TestUnimedSender)
#include "tst_unimed_sender.moc"
