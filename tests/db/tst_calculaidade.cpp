// The data module's age routine: the span between two dates written as a date of year 1 and
// read back as years, months and days, corrected by one year and one month unless the start
// is today.
#include "db/CalculaIdade.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"

#include <QTest>

using namespace corvelle;

class TstCalculaIdade : public QObject {
    Q_OBJECT
private slots:
    void idade_data();
    void idade();
};

void TstCalculaIdade::idade_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QString>("anos");
    QTest::addColumn<QString>("meses");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("mensagem");

    // "Today" is 01/06/2025 throughout.
    QTest::newRow("adult") << QDate(1980, 5, 10) << QDate(2024, 8, 15) << "44" << "3" << "07" << QString();
    QTest::newRow("months: no leading zero, days keep it")
        << QDate(2024, 1, 1) << QDate(2024, 3, 7) << "0" << "2" << "07" << QString();
    QTest::newRow("to today") << QDate(1980, 5, 10) << QDate(2025, 6, 1) << "45" << "0" << "22" << QString();
    QTest::newRow("one day") << QDate(2024, 3, 6) << QDate(2024, 3, 7) << "0" << "0" << "01" << QString();
    QTest::newRow("32 days") << QDate(2024, 3, 1) << QDate(2024, 4, 2) << "0" << "1" << "01" << QString();
    QTest::newRow("no start date") << QDate() << QDate(2024, 8, 15) << "0" << "0" << "0" << QString();
    QTest::newRow("the zero date is no date") << QDate(1899, 12, 30) << QDate(2024, 8, 15) << "0" << "0" << "0"
                                              << QString();
    QTest::newRow("same day, not today") << QDate(2024, 3, 7) << QDate(2024, 3, 7) << "-1" << "-1" << "00"
                                         << QString();
    QTest::newRow("end before start") << QDate(2024, 3, 7) << QDate(2024, 3, 1) << "-1" << "-1" << "00" << QString();
    QTest::newRow("no end date") << QDate(1980, 5, 10) << QDate() << "-1" << "-1" << "00" << QString();
    QTest::newRow("born today, seen today: no correction")
        << QDate(2025, 6, 1) << QDate(2025, 6, 1) << "0000" << "00" << "00" << QString();
    QTest::newRow("born today, later end") << QDate(2025, 6, 1) << QDate(2025, 6, 11) << "0001" << "01" << "10"
                                           << QString();
    // Past year 9999, all three fields stay empty and one error box reports it.
    QTest::newRow("past year 9999: message, nothing set")
        << QDate(1, 1, 1) << QDate(12000, 1, 1) << "" << "" << ""
        << "dmAplicação: Erro no cálculo da idade Data fora do intervalo válido";
}

void TstCalculaIdade::idade()
{
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QString, anos);
    QFETCH(QString, meses);
    QFETCH(QString, dias);
    QFETCH(QString, mensagem);

    // The fixed clock makes 01/06/2025 today for every row, and the recording service keeps
    // message boxes instead of showing them.
    const platform::FixedClock clock(QDateTime(QDate(2025, 6, 1), QTime(14, 30)));
    platform::RecordingMessageService boxes;
    const db::Idade idade = db::CalculaIdade(inicio, fim, clock, boxes);

    QCOMPARE(idade.anos, anos);
    QCOMPARE(idade.meses, meses);
    QCOMPARE(idade.dias, dias);
    // An empty message means no box at all. Otherwise there must be exactly one box, with the
    // "Erro" caption, the error icon and exactly the expected text.
    if (mensagem.isEmpty()) {
        QVERIFY(boxes.boxes().empty());
    } else {
        QCOMPARE(boxes.boxes().size(), size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Erro"));
        QCOMPARE(boxes.boxes()[0].icon, platform::MessageIcon::Error);
        QCOMPARE(boxes.boxes()[0].text, mensagem);
    }
}

QTEST_GUILESS_MAIN(TstCalculaIdade)
#include "tst_calculaidade.moc"
