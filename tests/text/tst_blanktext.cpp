/*
 * Table-driven check that isBlankText treats empty text, spaces, tabs, CR, LF and C0 control
 * characters as blank, while a no-break space or any visible character makes the text not blank.
 */
#include "text/BlankText.h"

#include <QTest>

using corvelle::text::isBlankText;

class TstBlankText : public QObject {
    Q_OBJECT

private slots:
    void blankText_data();
    void blankText();
};

void TstBlankText::blankText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks and line breaks") << " \r\n\t \r\n" << true;
    // 0x01 and 0x1F are both ends of the control range.
    QTest::newRow("control characters") << QString("\x01\x1F ") << true;
    QTest::newRow("no-break space counts as text") << QStringLiteral("\u00A0") << false;
    QTest::newRow("a word among blanks") << " \r\nx\r\n" << false;
}

void TstBlankText::blankText()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(isBlankText(text), blank);
}

QTEST_GUILESS_MAIN(TstBlankText)
#include "tst_blanktext.moc"
