// corvelle-cli's arguments: each filter option changes the window's start-up filter as its
// box and fields would, exportar takes its flags and exam numbers, mistakes are refused before
// anything runs.
#include "cli/CliOptions.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::cli;

namespace {
// A fixed "today" keeps the derived dates stable: the start-up release range checked below runs
// from 2024-02-04 to this date, which is 30 days back across the 29 days of February 2024.
const QDate kToday(2024, 3, 5);
}

class CliOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void withoutFiltersTheWindowsStartUp();
    void filters();
    void exportar();
    void mistakes_data();
    void mistakes();
    void examsFromStandardInput();
    void help();
};

// With only the command given, the filter matches the window at start-up: stage ticked at position
// 6, release ticked over the last 30 days, and every other box unticked.
void CliOptionsTest::withoutFiltersTheWindowsStartUp()
{
    const ParseResult r = parseArguments({QStringLiteral("listar")}, kToday);
    QVERIFY(r.options);
    const search::SearchFilter &f = r.options->filter;
    QCOMPARE(r.options->command, Command::Listar);
    QVERIFY(f.stageTicked);
    QCOMPARE(f.stage, 6);
    QVERIFY(f.release.ticked);
    QCOMPARE(f.release.from, QDate(2024, 2, 4));
    QCOMPARE(f.release.to, kToday);
    QVERIFY(!f.reception.ticked);
    QVERIFY(!f.alreadySent);
    QVERIFY(!f.examNumbers.ticked);
    QVERIFY(!f.doctorCrm.ticked && !f.origin.ticked && !f.insurer.ticked && !f.examType.ticked);
}

void CliOptionsTest::filters()
{
    // Every filter option in one call. The stage name is written in lower case and still selects
    // position 7. --recepcao and --exames each take two values, a from and a to, and
    // --sem-liberacao unticks the release range that would otherwise be on.
    const ParseResult r = parseArguments(
        QStringList{"listar", "--medico", "12345", "--procedencia", "Clínica D'Ávila", "--convenio", "Unimed",
                    "--tipo", "AP", "--etapa", "arquivo morto", "--recepcao", "01/02/2024", "29/02/2024",
                    "--sem-liberacao", "--exames", "AP24/1", "AP24/9", "--ja-enviados", "--pasta", "/opt/c",
                    "--registro", "/tmp/r.reg"},
        kToday);
    QVERIFY2(r.options, qPrintable(r.error));
    const search::SearchFilter &f = r.options->filter;
    QCOMPARE(f.doctorCrm.value, QStringLiteral("12345"));
    QVERIFY(f.doctorCrm.ticked);
    QCOMPARE(f.origin.value, QStringLiteral("Clínica D'Ávila"));
    QCOMPARE(f.insurer.value, QStringLiteral("Unimed"));
    QCOMPARE(f.examType.value, QStringLiteral("AP"));
    QCOMPARE(f.stage, 7);
    QVERIFY(f.reception.ticked);
    QCOMPARE(f.reception.from, QDate(2024, 2, 1));
    QCOMPARE(f.reception.to, QDate(2024, 2, 29));
    QVERIFY(!f.release.ticked);
    QVERIFY(f.examNumbers.ticked);
    QCOMPARE(f.examNumbers.from, QStringLiteral("AP24/1"));
    QCOMPARE(f.examNumbers.to, QStringLiteral("AP24/9"));
    QVERIFY(f.alreadySent);
    QCOMPARE(r.options->programFolder, QStringLiteral("/opt/c"));
    QCOMPARE(r.options->registryFile, QStringLiteral("/tmp/r.reg"));

    // The options are applied in order. --etapa by number sets the stage to 2, then --sem-etapa
    // unticks the box but keeps 2 as its value, as the window's box would.
    const ParseResult byPosition = parseArguments(QStringList{"listar", "--etapa", "2", "--sem-etapa"}, kToday);
    QVERIFY(byPosition.options);
    QCOMPARE(byPosition.options->filter.stage, 2);
    QVERIFY(!byPosition.options->filter.stageTicked);
}

void CliOptionsTest::exportar()
{
    // "-" asks for numbers from standard input and is not kept as an exam. After "--", "--X" is
    // taken as an exam number, and the given numbers keep their order.
    const ParseResult r = parseArguments(
        QStringList{"exportar", "--arquivo-morto", "AP24/1", "--modelo", "Laudo Padrão", "-", "--sim", "--", "--X"},
        kToday);
    QVERIFY2(r.options, qPrintable(r.error));
    QCOMPARE(r.options->command, Command::Exportar);
    QVERIFY(r.options->archive);
    QVERIFY(r.options->confirm);
    QCOMPARE(r.options->model, std::optional<QString>(QStringLiteral("Laudo Padrão")));
    QVERIFY(r.options->readStandardInput);
    QCOMPARE(r.options->exams, QStringList({QStringLiteral("AP24/1"), QStringLiteral("--X")}));

    // With no flags, every export option is off, and the model and time limit stay empty
    // optionals.
    const ParseResult plain = parseArguments(QStringList{"exportar", "AP24/1"}, kToday);
    QVERIFY(plain.options);
    QVERIFY(!plain.options->confirm);
    QVERIFY(!plain.options->archive);
    QVERIFY(!plain.options->model);
    QVERIFY(!plain.options->resend);
    QVERIFY(!plain.options->senderTimeLimitSeconds);

    // The time limit is read as a whole number of seconds, here 45.
    const ParseResult again = parseArguments(QStringList{"exportar", "--reenviar", "--tempo-limite", "45", "AP24/1"}, kToday);
    QVERIFY2(again.options, qPrintable(again.error));
    QVERIFY(again.options->resend);
    QCOMPARE(again.options->senderTimeLimitSeconds, std::optional<int>(45));
}

// Each row has the arguments and a fragment that the error text must contain. Stage 8 fails while
// 7 passes. 31/02 is not a real date. --recepcao with one date reports a missing value because it
// needs two. Options are tied to their command: --sim is refused to listar and --medico to
// exportar. The time limit must be a number above zero.
void CliOptionsTest::mistakes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("no command") << QStringList() << "Falta o comando";
    QTest::newRow("unknown command") << QStringList{"enviar"} << "Comando desconhecido";
    QTest::newRow("unknown stage") << QStringList{"listar", "--etapa", "Expedição"} << "Etapa desconhecida";
    QTest::newRow("stage out of the list") << QStringList{"listar", "--etapa", "8"} << "Etapa desconhecida";
    QTest::newRow("bad date") << QStringList{"listar", "--liberacao", "31/02/2024", "01/03/2024"} << "Data inválida";
    QTest::newRow("one date") << QStringList{"listar", "--recepcao", "01/02/2024"} << "precisa de um valor";
    QTest::newRow("missing value") << QStringList{"listar", "--medico"} << "precisa de um valor";
    QTest::newRow("export option to listar") << QStringList{"listar", "--sim"} << "Opção desconhecida";
    QTest::newRow("filter to exportar") << QStringList{"exportar", "--medico", "1"} << "Opção desconhecida";
    QTest::newRow("time limit not a number") << QStringList{"exportar", "--tempo-limite", "dez"} << "Tempo limite inválido";
    QTest::newRow("time limit zero") << QStringList{"exportar", "--tempo-limite", "0"} << "Tempo limite inválido";
}

// A refusal gives no options at all, so nothing can run on a half-parsed command line.
void CliOptionsTest::mistakes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const ParseResult r = parseArguments(arguments, kToday);
    QVERIFY(!r.options);
    QVERIFY2(r.error.contains(error), qPrintable(r.error));
}

void CliOptionsTest::examsFromStandardInput()
{
    // The text is split on LF or CRLF, spaces around each number are trimmed, and blank lines are
    // dropped. An empty text gives an empty list.
    QCOMPARE(examsFromLines(QStringLiteral("AP24/1\r\n\n  AP24/2  \nAP24/3")),
             QStringList({QStringLiteral("AP24/1"), QStringLiteral("AP24/2"), QStringLiteral("AP24/3")}));
    QCOMPARE(examsFromLines(QString()), QStringList());
}

void CliOptionsTest::help()
{
    // --help or -h gives Command::Help with or without a command before it, and wins over the
    // command that is named.
    for (const QStringList &args : {QStringList{"--help"}, QStringList{"listar", "--help"}, QStringList{"exportar", "-h"}}) {
        const ParseResult r = parseArguments(args, kToday);
        QVERIFY(r.options);
        QCOMPARE(r.options->command, Command::Help);
    }
    // The help text must name every option, plus the word "Entrega".
    const QString text = helpText();
    for (const char *option : {"--medico", "--procedencia", "--convenio", "--tipo", "--etapa", "--sem-etapa",
                               "--recepcao", "--liberacao", "--sem-liberacao", "--exames", "--ja-enviados",
                               "--arquivo-morto", "--modelo", "--sim", "--pasta", "--registro", "Entrega"})
        QVERIFY2(text.contains(QString::fromUtf8(option)), option);
}

QTEST_GUILESS_MAIN(CliOptionsTest)
#include "CliOptionsTest.moc"
