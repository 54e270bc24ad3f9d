/*
 * Checks that distinctInOrder keeps the first of each value in input order, and that a key
 * function decides which values count as the same.
 */
#include "platform/DistinctInOrder.h"

#include <QTest>

using corvelle::platform::distinctInOrder;

class TstDistinctInOrder : public QObject {
    Q_OBJECT

private slots:
    void keepsTheFirstOfEachInOrder();
    void theKeySaysWhichAreTheSame();
};

void TstDistinctInOrder::keepsTheFirstOfEachInOrder()
{
    QCOMPARE(distinctInOrder({"B", "A", "B", "C", "A"}), (QStringList{"B", "A", "C"}));
    QCOMPARE(distinctInOrder({}), QStringList());
}

void TstDistinctInOrder::theKeySaysWhichAreTheSame()
{
    const auto upper = [](const QString &s) { return s.toUpper(); };
    // The upper-cased key makes "numexame" and "NUMEXAME" equal, so only the first, with its own
    // spelling, is kept; "data" beats "Data" likewise.
    QCOMPARE(distinctInOrder({"numexame", "NUMEXAME", "data", "Data"}, upper), (QStringList{"numexame", "data"}));
}

QTEST_GUILESS_MAIN(TstDistinctInOrder)
#include "tst_distinctinorder.moc"
