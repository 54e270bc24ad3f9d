/*
 * Checks that strToInt turns decimal text into an int, with an optional minus sign and leading
 * zeros, up to INT_MAX. For empty text, words, fractions and values past INT_MAX, it must throw an
 * Error whose text quotes the input in a fixed message.
 */
#include "platform/Error.h"
#include "platform/StrToInt.h"

#include <QTest>

using namespace corvelle::platform;

class TstStrToInt : public QObject {
    Q_OBJECT

private slots:
    void wholeNumbers_data();
    void wholeNumbers();
    void notANumberIsRefusedWithTalvorasText_data();
    void notANumberIsRefusedWithTalvorasText();
};

void TstStrToInt::wholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("negative") << "-12" << -12;
    QTest::newRow("largest") << "2147483647" << 2147483647;
}

void TstStrToInt::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(strToInt(text), value);
}

void TstStrToInt::notANumberIsRefusedWithTalvorasText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "dez";
    QTest::newRow("fraction") << "1.5";
    // This is one past INT_MAX. Overflow must be refused, not wrapped around.
    QTest::newRow("too large") << "2147483648";
}

void TstStrToInt::notANumberIsRefusedWithTalvorasText()
{
    QFETCH(QString, text);
    try {
        strToInt(text);
        // Reached only if strToInt returned without throwing.
        QFAIL("a text that is no whole number was read as one");
    } catch (const Error &e) {
        // The message embeds the input as given, so for the empty row it shows two single quotes
        // with nothing between them.
        QCOMPARE(e.text(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

QTEST_GUILESS_MAIN(TstStrToInt)
#include "tst_strtoint.moc"
