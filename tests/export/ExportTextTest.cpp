// The export's small text rules: accent table, file-name rule, XML values, typographic
// quotes, blank texts and the memo line stamps.
#include "export/AccentTable.h"
#include "export/NomeArquivoSeguro.h"
#include "export/ResultMessage.h"
#include "export/RunLog.h"
#include "export/XmlText.h"
#include "platform/Clock.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::exporting;

class ExportTextTest : public QObject {
    Q_OBJECT
private slots:
    void accentTable();
    void removeAcentos_data();
    void removeAcentos();
    void nomeArquivoSeguro_data();
    void nomeArquivoSeguro();
    void xmlText_data();
    void xmlText();
    void typographicQuotes();
    void runLogLines();
};

void ExportTextTest::accentTable()
{
    // The two strings are aligned position by position with the table, so an entry added to
    // TabelaAcentos fails the size check until both strings gain the matching pair.
    const QString letters = QStringLiteral("çÇãÃàÀáÁâÂéÉêÊíÍîÎóÓõÕôÔúÚûÛ");
    const QString folded = QStringLiteral("cCaAaAaAaAeEeEiIiIoOoOoOuUuU");
    QCOMPARE(qsizetype(TabelaAcentos.size()), letters.size());
    for (size_t i = 0; i < TabelaAcentos.size(); ++i) {
        QCOMPARE(QChar(TabelaAcentos[i].letter), letters[qsizetype(i)]);
        QCOMPARE(QChar(TabelaAcentos[i].replacement), folded[qsizetype(i)]);
    }
    QCOMPARE(RemoveAcentos(letters), folded);
}

void ExportTextTest::removeAcentos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ê and Â") << "Ausência; ÂMBITO" << "Ausencia; AMBITO";
    // Only the table's letters are folded; lookalikes outside it, such as ü, è, ñ and Ä, pass
    // through unchanged.
    QTest::newRow("letters outside the table stay") << "Müller, è, ñ, 1ª, 2º, Ä, ò" << "Müller, è, ñ, 1ª, 2º, Ä, ò";
    QTest::newRow("line breaks and markup untouched") << "<a>Ação\r\n</a>" << "<a>Acao\r\n</a>";
    QTest::newRow("empty") << "" << "";
}

void ExportTextTest::removeAcentos()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString folded = RemoveAcentos(text);
    QCOMPARE(folded, expected);
    // Folding is one character for one, so "Ausência" and "Ausencia" both have 8 characters.
    QCOMPARE(folded.size(), text.size());
}

void ExportTextTest::nomeArquivoSeguro_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash and dash") << "2019/123-A" << "2019_123_A";
    QTest::newRow("letters and digits kept") << "AP2024x9" << "AP2024x9";
    // Anything other than an ASCII letter or digit becomes one underscore: Ç, ã, the blank and the
    // dot each turn into "_", so "Ção 1.b" keeps its 7 characters as "__o_1_b".
    QTest::newRow("accents, blanks and dots replaced, length kept") << "Ção 1.b" << "__o_1_b";
    // Dots, slashes and backslashes all become underscores, so no separator or parent reference
    // survives into the file name.
    QTest::newRow("path tricks") << "../..\\x" << "______x";
    QTest::newRow("empty") << "" << "";
}

void ExportTextTest::nomeArquivoSeguro()
{
    QFETCH(QString, n);
    QFETCH(QString, expected);
    QCOMPARE(NomeArquivoSeguro(n), expected);
}

void ExportTextTest::xmlText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Lipoma." << "Lipoma.";
    QTest::newRow("three specials") << "a < b & c > d" << "a &lt; b &amp; c &gt; d";
    // Each & is escaped every time, so a value escaped twice shows the entity text; values must go
    // through xmlText once.
    QTest::newRow("an entity is escaped again") << "&amp;" << "&amp;amp;";
    QTest::newRow("quotes stay") << "\"x\" 'y'" << "\"x\" 'y'";
    QTest::newRow("tab, CR and LF stay") << "a\tb\r\nc" << "a\tb\r\nc";
    // Characters that XML 1.0 does not allow are removed rather than escaped: controls other than
    // tab, CR and LF, U+FFFE, U+FFFF and unpaired surrogates.
    QTest::newRow("other controls dropped") << QString("a\x01\x08\x0B\x0C\x1B" "b") << "ab";
    QTest::newRow("NUL dropped") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << "ab";
    QTest::newRow("U+FFFE and U+FFFF dropped")
        << QString(QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("b")) << "ab";
    QTest::newRow("lone low surrogate dropped") << QString(QChar(0xDC00) + QStringLiteral("b")) << "b";
    QTest::newRow("lone high surrogate at the end dropped") << QString(QStringLiteral("a") + QChar(0xD83D)) << "a";
    // The surrogate pair for U+1F600 becomes a single decimal reference, 128512, not one reference
    // per half.
    QTest::newRow("beyond the basic plane as one reference") << QStringLiteral("µm 😀") << QStringLiteral("µm &#128512;");
    // Characters without a Windows-1252 byte become decimal references: ≥ is U+2265, 8805, and β
    // is U+03B2, 946.
    QTest::newRow("clinical signs outside Windows-1252 as references")
        << QStringLiteral("Ki-67 ≥ 20%, β-catenina, α ≤ 1") << QStringLiteral("Ki-67 &#8805; 20%, &#946;-catenina, &#945; &#8804; 1");
    QTest::newRow("Windows-1252 beyond Latin-1 stays") << QStringLiteral("€ “x” – ±") << QStringLiteral("€ “x” – ±");
    // U+0085 is in Latin-1 but Windows-1252 gives byte 0x85 to another character, so it is written
    // as &#133;.
    QTest::newRow("accents untouched, a C1 control Windows-1252 lacks as reference")
        << QStringLiteral("ção\u0085") << QStringLiteral("ção&#133;");
}

void ExportTextTest::xmlText()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(exporting::xmlText(value), expected);
}

void ExportTextTest::typographicQuotes()
{
    // Only the double typographic quotes become apostrophes; single typographic quotes and
    // straight quotes stay.
    QCOMPARE(replaceTypographicQuotes(QStringLiteral("“Lesão” ‘x’ \"y\"")), QStringLiteral("'Lesão' ‘x’ \"y\""));
}

void ExportTextTest::runLogLines()
{
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(4, 7, 9)));
    QStringList summary, errors;
    RunLog log(clock, [&](const QString &l) { summary << l; }, [&](const QString &l) { errors << l; });
    // The stamp is zero-padded dd/MM/yyyy HH:mm:ss, so 5 March at 4:07:09 gives "05/03/2024
    // 04:07:09".
    QCOMPARE(log.stamp(), QString("05/03/2024 04:07:09"));
    log.summary(QStringLiteral("Exportação finalizada."));
    // Moving the clock shows that each line is stamped when it is written, not when the log is
    // made.
    clock.set(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    log.error(QStringLiteral("Exame:2024/1 não enviado. - ERRO: x"));
    // summaryAndError sends the same stamped line to both sinks, while summaryLine sends its text
    // to the summary unstamped.
    log.summaryAndError(QStringLiteral("Erro: y"));
    log.summaryLine(QStringLiteral("Erro ao pesquisar conclusão do exame numero:2024/1 - z"));
    QCOMPARE(summary, QStringList({"05/03/2024 04:07:09 - Exportação finalizada.", "31/12/2024 23:59:58 - Erro: y",
                                   "Erro ao pesquisar conclusão do exame numero:2024/1 - z"}));
    QCOMPARE(errors, QStringList({"31/12/2024 23:59:58 - Exame:2024/1 não enviado. - ERRO: x",
                                  "31/12/2024 23:59:58 - Erro: y"}));
}

QTEST_GUILESS_MAIN(ExportTextTest)
#include "ExportTextTest.moc"
