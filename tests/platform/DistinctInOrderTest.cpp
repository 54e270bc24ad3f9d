/*
 * Checks distinctInOrder, which keeps only the first of each value in input order; when a key
 * function is passed, two values count as the same whenever their keys are equal.
 */
#include "platform/DistinctInOrder.h"

#include <QTest>

using corvelle::platform::distinctInOrder;

class DistinctInOrderTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheFirstOfEachInOrder();
    void theKeySaysWhichAreTheSame();
};

void DistinctInOrderTest::keepsTheFirstOfEachInOrder()
{
    QCOMPARE(distinctInOrder({"B", "A", "B", "C", "A"}), (QStringList{"B", "A", "C"}));
    QCOMPARE(distinctInOrder({}), QStringList());
}

void DistinctInOrderTest::theKeySaysWhichAreTheSame()
{
    const auto upper = [](const QString &s) { return s.toUpper(); };
    // "numexame" and "NUMEXAME" share an upper-cased key, so only the first spelling survives as
    // written, and "data" wins over "Data" the same way.
    QCOMPARE(distinctInOrder({"numexame", "NUMEXAME", "data", "Data"}, upper), (QStringList{"numexame", "data"}));
}

QTEST_GUILESS_MAIN(DistinctInOrderTest)
#include "DistinctInOrderTest.moc"
