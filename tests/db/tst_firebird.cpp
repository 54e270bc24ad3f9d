// The Firebird access layer against real database files: embedded and through the server.
#include "support/TempDatabase.h"
#include "db/Script.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

using namespace corvelle::db;

// Table T covers each column type tested here. GEN_T and the trigger T_BI supply an ID when an
// insert gives none. SET TERM is there because the trigger body contains ';', and
// `serverConnection` runs this same text through `runScript`.
static const char *kDdl = R"(
CREATE TABLE T (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(50),
  FLAG CHAR(1),
  PEQ SMALLINT,
  GRANDE BIGINT,
  REAL_ DOUBLE PRECISION,
  VALOR NUMERIC(18,4),
  PAGO DECIMAL(18,2),
  QUANDO TIMESTAMP,
  DIA DATE,
  TEXTO BLOB SUB_TYPE TEXT,
  BYTES BLOB SUB_TYPE BINARY
);
CREATE GENERATOR GEN_T;
SET TERM ^ ;
CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_T, 1);
END^
SET TERM ; ^
)";

class TstFirebird : public QObject {
    Q_OBJECT
private slots:
    void emptyDatabaseNameFails();
    void namedParameters_data();
    void namedParameters();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void windows1252BytesExact();
    void nullDistinctFromEmpty();
    void triggerFromScriptFillsKey();
    void twoTransactionsSeeOnlyCommitted();
    void destroyedTransactionRollsBack();
    void constraintViolationCarriesEngineText();
    void serverConnection();
};

void TstFirebird::emptyDatabaseNameFails()
{
    // `open` throws both for an empty name and for a path under a folder that does not exist.
    QVERIFY_THROWS_EXCEPTION(Error, Connection::open(QString()));
    QVERIFY_THROWS_EXCEPTION(Error, Connection::open(QStringLiteral("/nonexistent/dir/x.fdb")));
}

void TstFirebird::namedParameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("positional");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one") << "select * from REQUISICOES where NUMEXAME =:NUMEXAME"
                         << "select * from REQUISICOES where NUMEXAME =?" << QStringList{"NUMEXAME"};
    QTest::newRow("repeated, any case") << "where a=:Num and b<>:NUM" << "where a=? and b<>?"
                                        << QStringList{"NUM", "NUM"};
    QTest::newRow("inside quotes") << "where d > '01/01/20 00:00:00' and x = :X and y = 'a:b'"
                                   << "where d > '01/01/20 00:00:00' and x = ? and y = 'a:b'" << QStringList{"X"};
    QTest::newRow("quote doubled") << "where n = 'D''Ávila :NOT' and m=:M" << "where n = 'D''Ávila :NOT' and m=?"
                                   << QStringList{"M"};
    QTest::newRow("comments") << "select 1 -- :A\nfrom t /* :B */ where c=:C"
                              << "select 1 -- :A\nfrom t /* :B */ where c=?" << QStringList{"C"};
}

void TstFirebird::namedParameters()
{
    QFETCH(QString, sql);
    QFETCH(QString, positional);
    QFETCH(QStringList, names);
    QStringList got;
    QCOMPARE(positionalSql(sql, &got), positional);
    QCOMPARE(got, names);
}

void TstFirebird::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("column");
    // The input is bound through `Value::fromVariant` and read back; `expected` is its text form.
    QTest::addColumn<QVariant>("in"); // stored through a parameter
    QTest::addColumn<QString>("expected");
    QTest::newRow("varchar") << "NOME" << QVariant("Clínica D'Ávila") << "Clínica D'Ávila";
    QTest::newRow("char") << "FLAG" << QVariant("E") << "E";
    QTest::newRow("smallint") << "PEQ" << QVariant(-7) << "-7";
    QTest::newRow("bigint") << "GRANDE" << QVariant(qint64(9000000000LL)) << "9000000000";
    QTest::newRow("double") << "REAL_" << QVariant(1.5) << "1.5";
    QTest::newRow("numeric kept exact") << "VALOR" << QVariant("12345678901234.5678") << "12345678901234.5678";
    // DECIMAL(18,2) keeps its scale on the way back, so "10.5" reads "10.50".
    QTest::newRow("decimal 2") << "PAGO" << QVariant("10.5") << "10.50";
    // The text form is dd/MM/yyyy HH:mm:ss and shows no milliseconds, but `toDateTime` below still
    // returns the 500 ms.
    QTest::newRow("timestamp") << "QUANDO" << QVariant(QDateTime(QDate(2024, 8, 15), QTime(23, 59, 59, 500)))
                               << "15/08/2024 23:59:59";
    QTest::newRow("date") << "DIA" << QVariant(QDate(1980, 5, 10)) << "10/05/1980";
    QTest::newRow("text blob") << "TEXTO" << QVariant(QString("{\\rtf1 Ausência}").repeated(5000))
                               << QString("{\\rtf1 Ausência}").repeated(5000);
}

void TstFirebird::valuesRoundTrip()
{
    QFETCH(QString, column);
    QFETCH(QVariant, in);
    QFETCH(QString, expected);
    corvelle::testing::TempDatabase db(corvelle::testing::BlankDatabase{}, kDdl);
    Transaction tx(db.connection());
    execute(tx, QStringLiteral("insert into T (ID, %1) values (1, :V)").arg(column), {{"V", Value::fromVariant(in)}});
    const ResultSet rs = query(tx, QStringLiteral("select %1 from T where ID = :ID").arg(column), {{"ID", 1}});
    QCOMPARE(rs.size(), 1);
    QCOMPARE(rs.rows()[0][0].toString(), expected);
    // NUMERIC(18,4) comes back exactly as mantissa 123456789012345678 and exponent -4, which is
    // 12345678901234.5678 with no rounding through double.
    if (column == "VALOR")
        QCOMPARE(rs.rows()[0][0].toDecimal(), (Decimal{123456789012345678LL, -4}));
    if (column == "QUANDO")
        QCOMPARE(rs.rows()[0][0].toDateTime().time().msec(), 500);
}

void TstFirebird::windows1252BytesExact()
{
    corvelle::testing::TempDatabase db(corvelle::testing::BlankDatabase{}, kDdl);
    // The text mixes accented letters with curly quotes and the euro sign, all of which exist in
    // Windows-1252.
    const QString text = QStringLiteral("ç ã ê “aspas” € Ausência");
    Transaction tx(db.connection());
    execute(tx, "insert into T (ID, NOME, TEXTO) values (1, :N, :T)", {{"N", text}, {"T", text}});
    // The bytes on disk are Windows-1252: the server's own OCTETS cast shows them.
    const ResultSet rs = query(tx, "select NOME, TEXTO, cast(NOME as varchar(50) character set octets) from T");
    QCOMPARE(rs.rows()[0][0].toString(), text);
    QCOMPARE(rs.rows()[0][1].toString(), text);
    // The octets column matches the Windows-1252 encoding of the text byte for byte, and ç becomes
    // the single byte E7.
    QCOMPARE(corvelle::platform::toCp1252(rs.rows()[0][2].toString()), corvelle::platform::toCp1252(text));
    QCOMPARE(corvelle::platform::toCp1252(text).at(0), char(0xE7));
    // A literal in the statement text travels the same way.
    const ResultSet lit = query(tx, "select count(*) from T where NOME = 'ç ã ê “aspas” € Ausência'");
    QCOMPARE(lit.rows()[0][0].toInt(), 1);
}

void TstFirebird::nullDistinctFromEmpty()
{
    corvelle::testing::TempDatabase db(corvelle::testing::BlankDatabase{}, kDdl);
    Transaction tx(db.connection());
    // NULL and empty stay distinct for both VARCHAR and binary blob. A blob containing zero bytes
    // comes back whole at its full length of 4.
    execute(tx, "insert into T (ID, NOME, BYTES) values (1, NULL, NULL)");
    execute(tx, "insert into T (ID, NOME, BYTES) values (2, '', :B)", {{"B", QByteArray("\0a\0b", 4)}});
    const ResultSet rs = query(tx, "select NOME, BYTES from T order by ID");
    QVERIFY(rs.rows()[0][0].isNull());
    QVERIFY(rs.rows()[0][1].isNull());
    QVERIFY(!rs.rows()[1][0].isNull());
    QCOMPARE(rs.rows()[1][0].toString(), QString());
    QCOMPARE(rs.rows()[1][1].toBytes(), QByteArray("\0a\0b", 4));
}

void TstFirebird::triggerFromScriptFillsKey()
{
    corvelle::testing::TempDatabase db(corvelle::testing::BlankDatabase{}, kDdl);
    Transaction tx(db.connection());
    // With no ID given the trigger fills it from GEN_T. The test checks only that the IDs are
    // positive and rising.
    execute(tx, "insert into T (NOME) values ('a')");
    execute(tx, "insert into T (NOME) values ('b')");
    const ResultSet rs = query(tx, "select ID from T order by ID");
    QCOMPARE(rs.size(), 2);
    QVERIFY(rs.rows()[0][0].toInt() > 0);
    QVERIFY(rs.rows()[1][0].toInt() > rs.rows()[0][0].toInt());
}

void TstFirebird::twoTransactionsSeeOnlyCommitted()
{
    corvelle::testing::TempDatabase db(corvelle::testing::BlankDatabase{}, kDdl);
    // Transaction b does not see a's uncommitted insert, then sees it after a commits.
    Transaction a(db.connection());
    Transaction b(db.connection());
    execute(a, "insert into T (ID, NOME) values (1, 'x')");
    QCOMPARE(query(b, "select count(*) from T").rows()[0][0].toInt(), 0);
    a.commit();
    QCOMPARE(query(b, "select count(*) from T").rows()[0][0].toInt(), 1);
    // nowait: a conflicting update fails at once instead of waiting.
    Transaction c(db.connection());
    execute(c, "update T set NOME = 'c' where ID = 1");
    QVERIFY_THROWS_EXCEPTION(Error, execute(b, "update T set NOME = 'b' where ID = 1"));
}

void TstFirebird::destroyedTransactionRollsBack()
{
    corvelle::testing::TempDatabase db(corvelle::testing::BlankDatabase{}, kDdl);
    {
        // The transaction leaves scope without a commit; its destruction rolls the insert back, so
        // a new transaction counts 0.
        Transaction tx(db.connection());
        execute(tx, "insert into T (ID) values (1)");
    }
    Transaction tx(db.connection());
    QCOMPARE(query(tx, "select count(*) from T").rows()[0][0].toInt(), 0);
}

void TstFirebird::constraintViolationCarriesEngineText()
{
    corvelle::testing::TempDatabase db(corvelle::testing::BlankDatabase{}, kDdl);
    Transaction tx(db.connection());
    execute(tx, "insert into T (ID) values (1)");
    try {
        execute(tx, "insert into T (ID) values (1)");
        QFAIL("no error");
    } catch (const Error &e) {
        QVERIFY2(e.text().contains("violation of PRIMARY or UNIQUE KEY"), qPrintable(e.text()));
        // Besides the engine text, the error carries sqlCode -803 and a non-zero gdsCode.
        QCOMPARE(e.sqlCode(), -803);
        QVERIFY(e.gdsCode() != 0);
    }
}

void TstFirebird::serverConnection()
{
    // The test is skipped when nothing accepts a connection on port 3050 within 2 seconds.
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), 3050);
    if (!probe.waitForConnected(2000))
        QSKIP("No Firebird server on 127.0.0.1:3050 (scripts/firebird-server starts one)");
    probe.close();

    QTemporaryDir dir;
    // The temporary folder is opened to other users so the server's account can reach the file
    // inside it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther
                                                 | QFile::WriteOther));
    const QString path = dir.filePath("server.fdb");
    {
        // The file is created by local path and filled by the script. The connection is closed at
        // the end of the block, before the server opens the file.
        Connection c = Connection::create(path);
        runScript(c, kDdl);
    }
    // The server runs as its own user: the file must be its to open.
    QProcess::execute("chown", {"firebird:firebird", path});
    // The "localhost:" prefix makes `open` go through the server rather than open the file
    // directly.
    Connection c = Connection::open(QStringLiteral("localhost:") + path);
    {
        Transaction tx(c);
        execute(tx, "insert into T (ID, NOME) values (1, :N)", {{"N", QStringLiteral("Ação")}});
        tx.commit();
    }
    Transaction tx(c);
    QCOMPARE(query(tx, "select NOME from T").rows()[0][0].toString(), QStringLiteral("Ação"));
    // The read transaction is ended before `drop` removes the database.
    tx.rollback();
    c.drop();
}

QTEST_GUILESS_MAIN(TstFirebird)
#include "tst_firebird.moc"
