// The lookup combo over a real query: the columns it lists, the incremental completion of
// typed text against the first column, and the key column's value it yields.
#include "app/LookupCombo.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/TransactionSlot.h"
#include "support/TempDatabase.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace corvelle;

namespace {
// Four doctors: two names start with "Mari", two have no e-mail, and one starts with an accented
// capital, for matching beyond ASCII letters.
const QString Doctors = QStringLiteral(R"SQL(
insert into MEDICOS (CRM, NOME, EMAIL) values ('12345', 'Maria Souza', 'maria@example.com');
insert into MEDICOS (CRM, NOME, EMAIL) values ('23456', 'Mario Lima', 'mario@example.com');
insert into MEDICOS (CRM, NOME, EMAIL) values ('34567', 'Ana Prado', NULL);
insert into MEDICOS (CRM, NOME, EMAIL) values ('45678', 'Ângela Dias', NULL);
)SQL");
} // namespace

class TstLookupCombo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsTheRowsInTheirColumns();
    void typing_data();
    void typing();
    void deletingShortensTheText();
    void pickingFromTheList();
    void keyValueSetsTheText();
    void announcesValueChanges();
    void closedQueryListsNothing();

private:
    // The database, connection, transaction and query are made once in initTestCase. Members are
    // destroyed in reverse order of declaration, so the query goes first and the database last.
    std::unique_ptr<testing::TempDatabase> m_db;
    std::unique_ptr<db::Connection> m_connection;
    std::unique_ptr<db::TransactionSlot> m_tr;
    std::unique_ptr<db::Dataset> m_query;
    // Made again in init for each test, so every test starts with a new combo holding no text.
    std::unique_ptr<QWidget> m_window;
    app::LookupCombo *m_combo = nullptr;
};

void TstLookupCombo::initTestCase()
{
    m_db = std::make_unique<testing::TempDatabase>(Doctors);
    m_connection = std::make_unique<db::Connection>(db::Connection::open(m_db->path()));
    m_tr = std::make_unique<db::TransactionSlot>("trFBTalvora", *m_connection);
    // Ordered by NOME; the combo lists the rows in this order.
    m_query = std::make_unique<db::Dataset>("quMedicos", *m_tr, "select CRM, NOME, EMAIL from MEDICOS\norder by NOME");
    m_query->open();
}

void TstLookupCombo::init()
{
    m_window = std::make_unique<QWidget>();
    m_combo = new app::LookupCombo(m_window.get());
    // Three columns, each with a width in characters. NOME, listed first, is the text shown and
    // matched against typing; CRM is the key column whose value lookupValue gives.
    m_combo->setLookupTable(m_query.get(), {{"NOME", 30}, {"EMAIL", 50}, {"CRM", 6}}, "CRM");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_combo->setFocus();
}

void TstLookupCombo::cleanup()
{
    m_window.reset();
}

void TstLookupCombo::listsTheRowsInTheirColumns()
{
    // The four doctors are listed, with Ana Prado first.
    QCOMPARE(m_combo->rowCount(), 4);
    QCOMPARE(m_combo->itemText(0), QString("Ana Prado")); // the query's order
    QCOMPARE(m_combo->itemData(0, app::LookupCombo::KeyRole).toString(), QString("34567"));
    auto *view = qobject_cast<QTableView *>(m_combo->view());
    QVERIFY(view);
    QCOMPARE(view->model()->columnCount(), 3);
    // Row 1 is Maria Souza: column 1 holds her e-mail and column 2 her CRM, in the order the
    // columns were given.
    QCOMPARE(view->model()->index(1, 1).data().toString(), QString("maria@example.com"));
    QCOMPARE(view->model()->index(1, 2).data().toString(), QString("12345"));
    // Widths follow the characters given: the e-mail column is the widest.
    QVERIFY(view->columnWidth(1) > view->columnWidth(0));
    QVERIFY(view->columnWidth(0) > view->columnWidth(2));
    // Nothing is chosen until the operator chooses.
    QCOMPARE(m_combo->text(), QString());
    QCOMPARE(m_combo->lookupValue(), QString());
}

void TstLookupCombo::typing_data()
{
    // typed is the keys pressed, shown the field's text, selected the completed tail left
    // selected, and value the key of the matched row.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("value");

    // "Mar" completes to the first matching row in the query's order, with "ia Souza" selected, so
    // the next key replaces the completion.
    QTest::newRow("first match") << "Mar" << "Maria Souza" << "ia Souza" << "12345";
    QTest::newRow("any letter case") << "ma" << "Maria Souza" << "ria Souza" << "12345";
    // Going on typing narrows the match from Maria to Mario.
    QTest::newRow("narrowed") << "mario" << "Mario Lima" << " Lima" << "23456";
    // A full match leaves nothing selected.
    QTest::newRow("whole name") << "Ana Prado" << "Ana Prado" << "" << "34567";
    QTest::newRow("accented") << "Â" << "Ângela Dias" << "ngela Dias" << "45678";
    // When no row starts with the text, the text stays as typed, nothing is selected and the value
    // is empty.
    QTest::newRow("no match") << "Zeca" << "Zeca" << "" << "";
    // "An" matches Ana Prado, then "x" loses the match, and the text and value behave as with no
    // match.
    QTest::newRow("match lost") << "Anx" << "Anx" << "" << "";
}

void TstLookupCombo::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(QString, value);
    QTest::keyClicks(m_combo, typed);
    QCOMPARE(m_combo->text(), shown);
    QCOMPARE(m_combo->lineEdit()->selectedText(), selected);
    QCOMPARE(m_combo->lookupValue(), value);
}

// Backspace takes the completion away, then the typed letters, without completing again.
void TstLookupCombo::deletingShortensTheText()
{
    QTest::keyClicks(m_combo, "Mari");
    QCOMPARE(m_combo->text(), QString("Maria Souza"));
    // The first Backspace removes only the selected completion. "Mari" is not a whole name, so the
    // value empties.
    QTest::keyClick(m_combo, Qt::Key_Backspace);
    QCOMPARE(m_combo->text(), QString("Mari"));
    QCOMPARE(m_combo->lookupValue(), QString());
    // This Backspace removes a typed letter, and the text is not completed again.
    QTest::keyClick(m_combo, Qt::Key_Backspace);
    QCOMPARE(m_combo->text(), QString("Mar"));
    // Typing completes again, now to Mario Lima.
    QTest::keyClicks(m_combo, "io");
    QCOMPARE(m_combo->text(), QString("Mario Lima"));
    QCOMPARE(m_combo->lookupValue(), QString("23456"));
}

void TstLookupCombo::pickingFromTheList()
{
    QTest::keyClicks(m_combo, "Ana");
    // Down moves from the completed row, Ana Prado at row 0, to row 1.
    QTest::keyClick(m_combo, Qt::Key_Down); // the next row of the list
    QCOMPARE(m_combo->text(), QString("Maria Souza"));
    QCOMPARE(m_combo->lookupValue(), QString("12345"));
    // Index 2 is Mario Lima in the query's order.
    m_combo->setCurrentIndex(2);
    QCOMPARE(m_combo->text(), QString("Mario Lima"));
    QCOMPARE(m_combo->lookupValue(), QString("23456"));
}

void TstLookupCombo::keyValueSetsTheText()
{
    m_combo->setLookupValue("45678");
    QCOMPARE(m_combo->text(), QString("Ângela Dias"));
    // A key that names no row clears the text.
    m_combo->setLookupValue("99999");
    QCOMPARE(m_combo->text(), QString());
    // Text set by the program is matched against the names whole, and gives that row's key.
    m_combo->setText("Mario Lima");
    QCOMPARE(m_combo->lookupValue(), QString("23456"));
    m_combo->setText("Modelo antigo"); // any text may stand in the field
    QCOMPARE(m_combo->text(), QString("Modelo antigo"));
    QCOMPARE(m_combo->lookupValue(), QString());
}

void TstLookupCombo::announcesValueChanges()
{
    // Records one argument list per emission of lookupValueChanged.
    QSignalSpy spy(m_combo, &app::LookupCombo::lookupValueChanged);
    QTest::keyClicks(m_combo, "Mar");          // Maria Souza
    QTest::keyClicks(m_combo, "io");           // still Maria Souza after "i", then Mario Lima
    QTest::keyClick(m_combo, Qt::Key_Backspace); // "Mario" names no row
    QStringList values;
    for (const auto &args : spy)
        values << args.at(0).toString();
    // Three changes give three signals. The "i" that left Maria Souza matched emitted nothing,
    // since the value did not change.
    QCOMPARE(values, (QStringList{"12345", "23456", ""}));
}

void TstLookupCombo::closedQueryListsNothing()
{
    m_combo->setText("Ana Prado");
    // With the query closed, refresh empties the list but keeps the text, so the value is empty
    // until the rows return.
    m_query->close();
    m_combo->refresh();
    QCOMPARE(m_combo->rowCount(), 0);
    QCOMPARE(m_combo->text(), QString("Ana Prado"));
    QCOMPARE(m_combo->lookupValue(), QString());
    m_query->open();
    m_combo->refresh();
    QCOMPARE(m_combo->rowCount(), 4);
    QCOMPARE(m_combo->lookupValue(), QString("34567")); // the text names a row again
}

QTEST_MAIN(TstLookupCombo)
#include "tst_lookupcombo.moc"
