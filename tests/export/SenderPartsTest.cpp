// The sender's surroundings without the service: how a reply is judged, which locale the sender
// gets, a command's output kept whole and in order, and the log files' bytes and names.
#include "export/EnvioLaudos.h"
#include "export/ErroNaResposta.h"
#include "export/Error.h"
#include "export/GravaLogs.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;
using namespace corvelle::exporting;

class SenderPartsTest : public QObject {
    Q_OBJECT
private slots:
    void replyJudgement_data();
    void replyJudgement();
    void senderLocale_data();
    void senderLocale();
    void commandOutputWholeAndInOrder();
    void commandGetsTheUtf8Locale();
    void commandThatCannotStart();
    void logFileBytes_data();
    void logFileBytes();
    void logFilesNamedByTheClock();
};

// A reply counts as refused only when it contains the opening tag with exactly the ns0 prefix in
// lower case. The error is the text up to the first closing tag after that opening, and it is
// empty when there is no such closing tag or the element is empty, yet the reply is still refused.
void SenderPartsTest::replyJudgement_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("error");

    QTest::newRow("element alone") << "<ns0:mensagem_erro>Beneficiario inexistente</ns0:mensagem_erro>" << true
                                   << "Beneficiario inexistente";
    QTest::newRow("inside SOAP")
        << "<soapenv:Envelope xmlns:ns0=\"x\"><soapenv:Body><ns0:resposta><ns0:mensagem_erro>Beneficiario "
           "inexistente</ns0:mensagem_erro></ns0:resposta></soapenv:Body></soapenv:Envelope>\r\n"
        << true << "Beneficiario inexistente";
    QTest::newRow("no closing element") << "<ns0:mensagem_erro>Beneficiario" << true << "";
    // The closing tag before the opening one is not used, because the search for it starts after
    // the opening tag.
    QTest::newRow("closing before opening") << "</ns0:mensagem_erro>x<ns0:mensagem_erro>texto" << true << "";
    QTest::newRow("empty element") << "<ns0:mensagem_erro></ns0:mensagem_erro>" << true << "";
    QTest::newRow("first of two") << "<ns0:mensagem_erro>um</ns0:mensagem_erro><ns0:mensagem_erro>dois</ns0:mensagem_erro>"
                                  << true << "um";
    QTest::newRow("other prefix") << "<ns1:mensagem_erro>x</ns1:mensagem_erro>" << false << "";
    QTest::newRow("other case") << "<NS0:MENSAGEM_ERRO>x</NS0:MENSAGEM_ERRO>" << false << "";
    QTest::newRow("success") << "<ns0:mensagem_sucesso>Resultado registrado</ns0:mensagem_sucesso>" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void SenderPartsTest::replyJudgement()
{
    QFETCH(QString, output);
    QFETCH(bool, refused);
    QFETCH(QString, error);
    const ReplyJudgement judged = ErroNaResposta(output);
    QCOMPARE(judged.refused, refused);
    QCOMPARE(judged.error, error);
}

// When the effective character locale is not UTF-8 the sender gets LC_ALL=C.UTF-8, otherwise
// nothing. LC_ALL wins over LC_CTYPE, which wins over LANG, and an empty LC_ALL counts as unset.
// The encoding matches with or without the hyphen, and an @ modifier does not stop it matching.
void SenderPartsTest::senderLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("settings");

    const QStringList utf8{QStringLiteral("LC_ALL=C.UTF-8")};
    QTest::newRow("no locale") << QStringList{QStringLiteral("PATH=/usr/bin")} << utf8;
    QTest::newRow("C") << QStringList{QStringLiteral("LANG=C")} << utf8;
    QTest::newRow("Latin-1 LANG") << QStringList{QStringLiteral("LANG=pt_BR.ISO-8859-1")} << utf8;
    QTest::newRow("UTF-8 LANG") << QStringList{QStringLiteral("LANG=pt_BR.UTF-8")} << QStringList();
    QTest::newRow("utf8 LANG") << QStringList{QStringLiteral("LANG=C.utf8")} << QStringList();
    QTest::newRow("modifier") << QStringList{QStringLiteral("LANG=pt_BR.UTF-8@euro")} << QStringList();
    QTest::newRow("LC_ALL over LANG") << QStringList{QStringLiteral("LANG=pt_BR.UTF-8"), QStringLiteral("LC_ALL=C")}
                                      << utf8;
    QTest::newRow("LC_CTYPE over LANG")
        << QStringList{QStringLiteral("LANG=C"), QStringLiteral("LC_CTYPE=pt_BR.UTF-8")} << QStringList();
    QTest::newRow("empty LC_ALL ignored")
        << QStringList{QStringLiteral("LC_ALL="), QStringLiteral("LANG=en_US.UTF-8")} << QStringList();
}

void SenderPartsTest::senderLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, settings);
    QCOMPARE(platform::utf8LocaleSettings(environment), settings);
}

// 200 pairs of lines alternate between stdout and stderr, far more than one read; the expected
// output holds both streams in one array in the order they were written, and the exit code comes
// through unchanged.
void SenderPartsTest::commandOutputWholeAndInOrder()
{
    // Far more than one read's worth, alternating between the two streams.
    const platform::ProcessResult result = ExecutaComando(
        platform::ProcessRunner(), QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("i=0; while [ $i -lt 200 ]; do echo saida$i; echo erro$i 1>&2; i=$((i+1)); done; exit 3")},
        QDir::tempPath());
    QByteArray expected;
    for (int i = 0; i < 200; ++i)
        expected += "saida" + QByteArray::number(i) + "\nerro" + QByteArray::number(i) + "\n";
    QVERIFY(result.started);
    QCOMPARE(result.output, expected);
    QCOMPARE(result.exitCode, 3);
}

// The expected value follows the rule: if the test's own environment already has a UTF-8 locale
// the child inherits LC_ALL unchanged (possibly empty), otherwise it sees C.UTF-8.
void SenderPartsTest::commandGetsTheUtf8Locale()
{
    const platform::ProcessResult result = ExecutaComando(
        platform::ProcessRunner(), QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf %s \"$LC_ALL\"")},
        QDir::tempPath());
    const QByteArray expected = platform::utf8LocaleSettings().isEmpty() ? qgetenv("LC_ALL") : QByteArray("C.UTF-8");
    QCOMPARE(result.output, expected);
}

// A program that cannot start is reported in the result with an error text and no output, not by
// an exception.
void SenderPartsTest::commandThatCannotStart()
{
    const platform::ProcessResult result = ExecutaComando(
        platform::ProcessRunner(), QStringLiteral("programa-que-nao-existe-corvelle"), {}, QDir::tempPath());
    QVERIFY(!result.started);
    QVERIFY(result.output.isEmpty());
    QVERIFY(!result.errorText.isEmpty());
}

// Every line, the last included, ends in CR LF and an empty list gives no bytes at all. Accents
// become single Windows-1252 bytes and are not folded as in the message file, and LF or CR LF
// inside a line both become CR LF.
void SenderPartsTest::logFileBytes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty memo") << QStringList() << QByteArray();
    QTest::newRow("one empty line") << QStringList{QString()} << QByteArray("\r\n");
    QTest::newRow("accents in Windows-1252")
        << QStringList{QStringLiteral("05/03/2024 14:07:09 - Exportação finalizada."), QStringLiteral("é")}
        << QByteArray("05/03/2024 14:07:09 - Exporta\xe7\xe3o finalizada.\r\n\xe9\r\n");
    QTest::newRow("a line with its own breaks")
        << QStringList{QStringLiteral("EnvioLaudos: a\r\nb\nc")} << QByteArray("EnvioLaudos: a\r\nb\r\nc\r\n");
}

void SenderPartsTest::logFileBytes()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QCOMPARE(exporting::logFileBytes(lines), bytes);
}

// The clock's moment names both files as yyyyMMddhhmmss, with the hour zero-padded to 04, and the
// error log adds ERRO_ after the prefix.
void SenderPartsTest::logFilesNamedByTheClock()
{
    QTemporaryDir program;
    QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("Logs"))));
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(4, 7, 9)));
    QFile old(program.filePath(QStringLiteral("Logs/Corvelle_20240305040709.log")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("antigo, mais longo que o novo\r\n");
    old.close();

    // The summary goes over an existing longer file of the same name; its content must be exactly
    // the new line, so the old file is truncated, not overwritten in place.
    GravaLogs(program.path(), clock, {QStringLiteral("resumo")}, {QStringLiteral("erro 1"), QStringLiteral("erro 2")});

    QCOMPARE(QDir(program.filePath(QStringLiteral("Logs"))).entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("Corvelle_20240305040709.log"), QStringLiteral("Corvelle_ERRO_20240305040709.log")}));
    QFile summary(program.filePath(QStringLiteral("Logs/Corvelle_20240305040709.log")));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    QCOMPARE(summary.readAll(), QByteArray("resumo\r\n"));
    QFile errors(program.filePath(QStringLiteral("Logs/Corvelle_ERRO_20240305040709.log")));
    QVERIFY(errors.open(QIODevice::ReadOnly));
    QCOMPARE(errors.readAll(), QByteArray("erro 1\r\nerro 2\r\n"));

    // Without the folder the error reaches the caller.
    QVERIFY(QDir(program.filePath(QStringLiteral("Logs"))).removeRecursively());
    QVERIFY_THROWS_EXCEPTION(exporting::Error, GravaLogs(program.path(), clock, {}, {}));
}

QTEST_GUILESS_MAIN(SenderPartsTest)
#include "SenderPartsTest.moc"
