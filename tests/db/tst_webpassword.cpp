// The exam's web password and the laudo hash: the legacy derivation, new passwords, the MD5
// of the Windows-1252 bytes, and SenhaInternetExame on real databases made from the schema.
#include "db/DataModule.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/WebPassword.h"
#include "platform/MessageService.h"
#include "support/LabRows.h"
#include "support/TempDatabase.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace corvelle;
using namespace corvelle::db;

namespace {

// This is the default exam number for the fixtures. `legacyDerivation` maps it to "F3F54866",
// which `legacyMarkerDerivesFromTheNumber` relies on.
const QString exam = QStringLiteral("2019/123-A");

// A password is accepted when it has exactly `WebPasswordLength` characters, each taken from
// `WebPasswordAlphabet`.
bool ofAlphabet(const QString &password)
{
    if (password.size() != WebPasswordLength)
        return false;
    for (QChar c : password)
        if (!QStringView(WebPasswordAlphabet).contains(c))
            return false;
    return true;
}

// A lab database with one exam, and the data module attached to it.
struct PasswordFixture {
    explicit PasswordFixture(const Value &stored, const QString &number = exam)
    {
        // One exam is inserted with default rows except its number, and its stored password is
        // set. The module's connection is opened only after that, so the module sees the row.
        testing::ExamRows rows;
        rows.number = number;
        insertExam(database.connection(), rows);
        setStored(number, stored);
        dm.dbFBTalvora = Connection::open(database.path());
    }
    void setStored(const QString &number, const Value &stored)
    {
        database.execute(QStringLiteral("update EXAMES set EXAM_TX_SENHA_INTERNET = :P where NUMEXAME = :N"),
                         {{QStringLiteral("P"), stored}, {QStringLiteral("N"), number}});
    }
    // Reads the stored password through the fixture's own database handle, apart from the module's
    // connections.
    Value stored(const QString &number = exam)
    {
        return database.scalar(QStringLiteral("select EXAM_TX_SENHA_INTERNET from EXAMES where NUMEXAME = :N"),
                               {{QStringLiteral("N"), number}});
    }
    testing::TempDatabase database;
    platform::RecordingMessageService boxes;
    TdmCorvelle dm{boxes, database.folder()};
};

// This is the exact text of the single box `SenhaInternetExame` shows when it creates a password.
QString createdText(const QString &number, const QString &password)
{
    return QStringLiteral("A senha de internet do exame ") + number
        + QStringLiteral(" estava vazia e foi criada uma nova: ") + password;
}

} // namespace

class TstWebPassword : public QObject {
    Q_OBJECT
private slots:
    void legacyDerivation_data();
    void legacyDerivation();
    void newPasswordsDrawTheWholeAlphabet();
    void hashOfWindows1252Bytes_data();
    void hashOfWindows1252Bytes();

    void emptyPasswordCreatedOnceAndShownOnce_data();
    void emptyPasswordCreatedOnceAndShownOnce();
    void storedPasswordKept();
    void legacyMarkerDerivesFromTheNumber();
    void unknownExamGivesEmptyAndWritesNothing();
    void quoteInNumberTouchesOnlyThatExam();
    void lockedExamShowsNoPasswordAndNextCallRecovers();
};

void TstWebPassword::legacyDerivation_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");
    // Each character gives k XOR v, k the key digit after the character's position.
    QTest::newRow("8 digits: one digit each, not shortened") << u"20190123"_qs << u"F3F0F055"_qs;
    QTest::newRow("8 other digits") << u"12345678"_qs << u"C1DDA70E"_qs;
    QTest::newRow("capitals and dash: two-digit pieces") << u"AP-1"_qs << u"68834B8"_qs;
    QTest::newRow("13 long: first 3 and last 5") << u"2019/123-A"_qs << u"F3F54866"_qs;
    QTest::newRow("lab number shortened") << u"AP24/00001"_qs << u"688176D2"_qs;
    QTest::newRow("d is 0x100, low byte 0") << u"d1"_qs << u"D2"_qs;
    QTest::newRow("accent by its Windows-1252 code") << u"ç"_qs << u"3C"_qs;
    // An empty number gives an empty password.
    QTest::newRow("empty") << QString() << QString();
}

void TstWebPassword::legacyDerivation()
{
    QFETCH(QString, number);
    QFETCH(QString, expected);
    QCOMPARE(legacyWebPassword(number), expected);
}

void TstWebPassword::newPasswordsDrawTheWholeAlphabet()
{
    QSet<QChar> seen;
    QSet<QString> passwords;
    // All 400 passwords must be well formed and all different, and together they must use all 36
    // alphabet characters.
    for (int i = 0; i < 400; ++i) {
        const QString p = TdmCorvelle::GerarSenhaAleatoria();
        QVERIFY2(ofAlphabet(p), qPrintable(p));
        passwords.insert(p);
        for (QChar c : p)
            seen.insert(c);
    }
    // 3200 draws miss one of 36 characters with a probability far below 1e-30.
    QCOMPARE(seen.size(), 36);
    QCOMPARE(passwords.size(), 400);

    // `randomWebPassword` draws from the generator it is given, so two generators with the same
    // seed give the same password.
    QRandomGenerator first(7), second(7);
    QCOMPARE(randomWebPassword(first), randomWebPassword(second));
}

void TstWebPassword::hashOfWindows1252Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // MD5 of the Windows-1252 bytes (ç = E7, ã = E3, € = 80), not of UTF-8.
    QTest::newRow("accents") << u"Conceição"_qs << u"5627022BA95602D53D5FB063C0C46285"_qs;
    // Spaces, tab, CR and LF at the ends are trimmed before hashing, so this row gives the same
    // upper-case 32-digit hex as the plain word.
    QTest::newRow("blanks and tab trimmed") << u"  Conceição \t\r\n"_qs << u"5627022BA95602D53D5FB063C0C46285"_qs;
    QTest::newRow("euro sign") << u"Ação é €uro"_qs << u"42C3CFAB9E4F30D80CF23C055AED50AB"_qs;
    // Empty input gives the MD5 of zero bytes.
    QTest::newRow("empty") << QString() << u"D41D8CD98F00B204E9800998ECF8427E"_qs;
}

void TstWebPassword::hashOfWindows1252Bytes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TdmCorvelle::HashMD5Hex(text), expected);
}

void TstWebPassword::emptyPasswordCreatedOnceAndShownOnce_data()
{
    QTest::addColumn<Value>("stored");
    // A null value and an empty string both count as "no password".
    QTest::newRow("null") << Value();
    QTest::newRow("empty text") << Value(QString(u""_qs));
}

void TstWebPassword::emptyPasswordCreatedOnceAndShownOnce()
{
    QFETCH(Value, stored);
    PasswordFixture f(stored);

    // The first call creates a password, stores it, shows one box and leaves `trMultiUso2` without
    // an open transaction. The second call returns the stored value and shows nothing more.
    const QString first = f.dm.SenhaInternetExame(exam);
    QVERIFY2(ofAlphabet(first), qPrintable(first));
    QCOMPARE(f.stored().toString(), first);
    QCOMPARE(f.boxes.texts(), QStringList{createdText(exam, first)});
    QVERIFY(!f.dm.trMultiUso2.inTransaction());

    QCOMPARE(f.dm.SenhaInternetExame(exam), first);
    QCOMPARE(f.boxes.boxes().size(), size_t(1));
}

void TstWebPassword::storedPasswordKept()
{
    PasswordFixture f(QStringLiteral("k7q2m9x1"));
    QCOMPARE(f.dm.SenhaInternetExame(exam), u"k7q2m9x1"_qs);
    QCOMPARE(f.stored().toString(), u"k7q2m9x1"_qs);
    QVERIFY(f.boxes.boxes().empty());
}

void TstWebPassword::legacyMarkerDerivesFromTheNumber()
{
    // The stored "MET. ANTIGO" marker makes the call return the legacy derivation of the number.
    // The marker stays in the row and no box is shown.
    PasswordFixture f(QStringLiteral("MET. ANTIGO"));
    QCOMPARE(f.dm.SenhaInternetExame(exam), u"F3F54866"_qs);
    QCOMPARE(f.stored().toString(), u"MET. ANTIGO"_qs);
    QVERIFY(f.boxes.boxes().empty());
    QVERIFY(!f.dm.trMultiUso2.inTransaction());
}

void TstWebPassword::unknownExamGivesEmptyAndWritesNothing()
{
    // A number with no exam gives an empty string, writes nothing to any exam and shows no box.
    PasswordFixture f{Value()};
    QCOMPARE(f.dm.SenhaInternetExame(u"2019/999"_qs), QString());
    QVERIFY(f.stored().isNull());
    QCOMPARE(f.database.scalar(u"select count(*) from EXAMES where EXAM_TX_SENHA_INTERNET is not null"_qs).toInt(), 0);
    QVERIFY(f.boxes.boxes().empty());
}

void TstWebPassword::quoteInNumberTouchesOnlyThatExam()
{
    // Written into the statement as it stands, this number would widen the update to every
    // exam: ... where numexame='Z' or ''=''.
    const QString odd = QStringLiteral("Z' or ''='");
    // The odd number is bound as a value, so only its own row gets a password. The second exam,
    // inserted with default rows, keeps a null password.
    PasswordFixture f{Value(), odd};
    testing::ExamRows other;
    insertExam(f.database.connection(), other);

    const QString password = f.dm.SenhaInternetExame(odd);
    QVERIFY(ofAlphabet(password));
    QCOMPARE(f.stored(odd).toString(), password);
    QVERIFY(f.stored(other.number).isNull());
    QCOMPARE(f.boxes.texts(), QStringList{createdText(odd, password)});
}

void TstWebPassword::lockedExamShowsNoPasswordAndNextCallRecovers()
{
    PasswordFixture f{Value()};
    {
        // Talvora holds the exam's row (an edit not yet saved): the update fails at once.
        Transaction talvora(f.database.connection());
        // The other transaction's uncommitted update holds the row, so the module's update fails
        // at once and throws. No box appears, and `trMultiUso2` is still inside a transaction
        // afterwards.
        execute(talvora, u"update EXAMES set ESTADO = 'E' where NUMEXAME = :N"_qs, {{u"N"_qs, exam}});
        QVERIFY_THROWS_EXCEPTION(Error, f.dm.SenhaInternetExame(exam));
        QVERIFY(f.boxes.boxes().empty());
        QVERIFY(f.dm.trMultiUso2.inTransaction());
        talvora.rollback();
    }
    QVERIFY(f.stored().isNull());

    // Once the row is free, the next call creates and stores a password and shows its one box: the
    // transaction left open by the failure does not get in the way.
    const QString password = f.dm.SenhaInternetExame(exam);
    QVERIFY(ofAlphabet(password));
    QCOMPARE(f.stored().toString(), password);
    QCOMPARE(f.boxes.texts(), QStringList{createdText(exam, password)});
}

QTEST_GUILESS_MAIN(TstWebPassword)
#include "tst_webpassword.moc"
