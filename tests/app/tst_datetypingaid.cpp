// The date pickers' typing aid on real pickers: a typed part of a date moves the caret to the
// next part exactly once; the drop-down calendar, the arrow keys and the program move nothing.
#include "app/DateTypingAid.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QTest>

using namespace corvelle;

class TstDateTypingAid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedPartMovesOn_data();
    void typedPartMovesOn();
    void wholeDateTypedWithoutArrows();
    void arrowKeysStayInThePart();
    void calendarPickMovesNothing();
    void programSetDateMovesNothing();

private:
    // Owns the window. The picker, the other field and the aid are its children, so cleanup
    // removes them all with it.
    std::unique_ptr<QWidget> m_window;
    QDateEdit *m_picker = nullptr;
    // A second field, so that focus can be elsewhere when the program changes the date.
    QLineEdit *m_other = nullptr;
    app::DateTypingAid *m_aid = nullptr;
};

void TstDateTypingAid::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_picker = new QDateEdit(QDate(2024, 3, 18));
    m_picker->setDisplayFormat("dd/MM/yyyy");
    m_picker->setCalendarPopup(true);
    m_other = new QLineEdit;
    layout->addWidget(m_picker);
    layout->addWidget(m_other);
    // The aid is parented to the window, so it goes with the window.
    m_aid = new app::DateTypingAid(m_window.get());
    m_aid->watch(m_picker);
    // The aid hears of date changes only through this connection. The signal fires for typing, the
    // calendar and setDate alike, so the tests check that only typing moves the caret.
    connect(m_picker, &QDateEdit::dateChanged, m_aid, [this] { m_aid->changed(m_picker); });
    m_window->show();
    // Typed keys need an active window, so that the picker can take focus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_picker->setFocus();
}

void TstDateTypingAid::cleanup()
{
    m_window.reset();
}

void TstDateTypingAid::typedPartMovesOn_data()
{
    // section is the part the caret starts in (0 day, 1 month, 2 year), keys the digits typed,
    // date the result expected, and after the part expected once the aid has looked.
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("after");

    // A day of 4 cannot take a second digit, since 40 and above exceed any month's days, so the
    // single digit ends the part.
    QTest::newRow("day, one digit that ends it") << 0 << "4" << QDate(2024, 3, 4) << 1;
    QTest::newRow("day, two digits") << 0 << "31" << QDate(2024, 3, 31) << 1;
    // A leading zero keeps the day part open for its second digit; the move comes after "9".
    QTest::newRow("day, leading zero") << 0 << "09" << QDate(2024, 3, 9) << 1;
    // A month of 5 cannot take a second digit (50 and above exceed 12), so it ends the part.
    QTest::newRow("month, one digit that ends it") << 1 << "5" << QDate(2024, 5, 18) << 2;
    QTest::newRow("month, two digits") << 1 << "12" << QDate(2024, 12, 18) << 2;
    // The year is the last part, so the caret stays in it.
    QTest::newRow("year, the last part") << 2 << "2025" << QDate(2025, 3, 18) << 2;
}

void TstDateTypingAid::typedPartMovesOn()
{
    QFETCH(int, section);
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    QFETCH(int, after);
    // Both calls put the caret in the part and select it, so the typed digits replace the part's
    // value.
    m_picker->setCurrentSectionIndex(section);
    m_picker->setSelectedSection(m_picker->sectionAt(section));
    QTest::keyClicks(m_picker, keys);
    QCoreApplication::processEvents(); // the aid looks once the picker has settled
    QCOMPARE(m_picker->date(), date);
    QCOMPARE(m_picker->currentSectionIndex(), after);
}

void TstDateTypingAid::wholeDateTypedWithoutArrows()
{
    m_picker->setCurrentSectionIndex(0);
    m_picker->setSelectedSection(QDateTimeEdit::DaySection);
    // Each part is typed with no arrow or separator key, so only the aid can move the caret from
    // day to month to year.
    for (const char *part : {"05", "11", "2023"}) {
        QTest::keyClicks(m_picker, part);
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_picker->date(), QDate(2023, 11, 5));
    // The text shows the day and month with two digits and the year with four.
    QCOMPARE(m_picker->text(), QString("05/11/2023"));
}

void TstDateTypingAid::arrowKeysStayInThePart()
{
    m_picker->setCurrentSectionIndex(0);
    // Up on the day part steps the date by one day, from 18 to 19 March; that change must not move
    // the caret on.
    QTest::keyClick(m_picker, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(m_picker->date(), QDate(2024, 3, 19));
    QCOMPARE(m_picker->currentSectionIndex(), 0);
}

void TstDateTypingAid::calendarPickMovesNothing()
{
    // Starting in the day part makes any move show as index 1.
    m_picker->setCurrentSectionIndex(0);
    // Open the drop-down calendar as the mouse does, on the arrow.
    QStyleOptionComboBox option;
    option.initFrom(m_picker);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    // The arrow's place comes from the style, which draws the picker as a combo box, so the click
    // lands on the arrow in any style.
    const QRect arrow = m_picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, m_picker);
    QTest::mouseMove(m_picker, arrow.center());
    QTest::mouseClick(m_picker, Qt::LeftButton, {}, arrow.center());
    QCalendarWidget *calendar = m_picker->calendarWidget();
    QVERIFY(calendar->isVisible());
    calendar->setSelectedDate(QDate(2024, 3, 5)); // the cursor moves over the days
    QCOMPARE(m_picker->date(), QDate(2024, 3, 5));
    emit calendar->clicked(QDate(2024, 3, 5));     // and the operator clicks one
    QCoreApplication::processEvents();
    // The click closes the calendar. The date stays 5 March, and the caret stays in the day part
    // although the date changed twice.
    QVERIFY(!calendar->isVisible());
    QCOMPARE(m_picker->date(), QDate(2024, 3, 5));
    QCOMPARE(m_picker->currentSectionIndex(), 0);
}

void TstDateTypingAid::programSetDateMovesNothing()
{
    // Focus is on the other field with its caret at 2, so the check can show whether the picker's
    // change moved focus or caret anywhere.
    m_other->setFocus();
    m_other->setText("texto");
    m_other->setCursorPosition(2);
    m_picker->setCurrentSectionIndex(0);
    // A date set by the program moves neither the other field's caret nor the picker's part.
    m_picker->setDate(QDate(2024, 1, 1));
    QCoreApplication::processEvents();
    QCOMPARE(m_other->cursorPosition(), 2);
    QCOMPARE(m_picker->currentSectionIndex(), 0);
}

QTEST_MAIN(TstDateTypingAid)
#include "tst_datetypingaid.moc"
