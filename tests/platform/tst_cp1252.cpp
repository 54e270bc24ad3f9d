/*
 * Checks the Windows-1252 helpers: every byte must decode and encode back unchanged, known
 * characters must map to their single bytes in both directions, and any character outside the code
 * page fails isCp1252 and is written as one question mark.
 */
#include "platform/Cp1252.h"

#include <QTest>

using namespace corvelle::platform;
using namespace Qt::Literals::StringLiterals;

class TstCp1252 : public QObject {
    Q_OBJECT

private slots:
    void everyByteRoundTrips()
    {
        // All 256 byte values in order, so decoding must give exactly one character per byte, with
        // none dropped or merged.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        const QString text = fromCp1252(all);
        QCOMPARE(text.size(), 256);
        QVERIFY(isCp1252(text));
        QCOMPARE(toCp1252(text), all);
    }

    void characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("euro and curly quotes") << u"€“”"_s << QByteArray("\x80\x93\x94");
        QTest::newRow("c cedilla and a tilde") << u"çã"_s << QByteArray("\xE7\xE3");
        QTest::newRow("all five") << u"€“”çã"_s << QByteArray("\x80\x93\x94\xE7\xE3");
        QTest::newRow("Portuguese word") << u"Ação Médica"_s << QByteArray("A\xE7\xE3o M\xE9""dica");
        QTest::newRow("ascii") << u"Laudo 2019/123-A"_s << QByteArray("Laudo 2019/123-A");
    }

    void characters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Each row is checked both ways, so a row must pair text with exactly the bytes it decodes
        // from.
        QCOMPARE(toCp1252(text), bytes);
        QCOMPARE(fromCp1252(bytes), text);
        QVERIFY(isCp1252(text));
    }

    void characterOutsideBecomesQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("arrow") << u"a→b"_s << QByteArray("a?b");
        // One character, two UTF-16 units: still one byte, as every other character.
        QTest::newRow("beyond the basic plane") << u"a\U0001F600b"_s << QByteArray("a?b");
        QTest::newRow("two of them") << u"\U0001F600\U0001D11E"_s << QByteArray("??");
        // A surrogate without its partner is not a whole character either, and it still becomes a
        // single question mark.
        QTest::newRow("lone high surrogate") << QString::fromUtf16(u"a\xD83D" u"b") << QByteArray("a?b");
        QTest::newRow("lone low surrogate at the end") << QString::fromUtf16(u"a\xDE00") << QByteArray("a?");
    }

    void characterOutsideBecomesQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Only encoding is compared, because the conversion loses information: decoding the
        // question mark would not give the original character back.
        QVERIFY(!isCp1252(text));
        QCOMPARE(toCp1252(text), bytes);
    }
};

QTEST_GUILESS_MAIN(TstCp1252)
#include "tst_cp1252.moc"
