// Datasets over a real database: master–detail links, declared fields cut to width,
// calculated and lookup fields.
#include "support/TempDatabase.h"
#include "db/DataModule.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/TransactionSlot.h"
#include "platform/MessageService.h"

#include <QTest>

using namespace corvelle::db;

// EXAMES is the top master and MACROSCOPIAS, keyed by (NUMEXAME, PECA), the master of
// IMAGENSMACRO. LOTESDET has no key and only feeds the lookup field. DESCRICAO is a text blob,
// declared below as Memo.
static const char *kDdl = R"(
CREATE TABLE EXAMES (NUMEXAME VARCHAR(14) NOT NULL PRIMARY KEY, SIGLA VARCHAR(2));
CREATE TABLE MACROSCOPIAS (NUMEXAME VARCHAR(14) NOT NULL, PECA INTEGER NOT NULL, DESCRICAO BLOB SUB_TYPE TEXT,
  PRIMARY KEY (NUMEXAME, PECA));
CREATE TABLE IMAGENSMACRO (NUMEXAME VARCHAR(14) NOT NULL, PECA INTEGER NOT NULL, IMMA_NR_IMAGEM INTEGER NOT NULL);
CREATE TABLE LOTESDET (NUMEXAME VARCHAR(14), LOTENOME VARCHAR(10));
)";

class TstDataset : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void navigation();
    void detailFollowsMaster();
    void closedDetailStaysClosed();
    void emptyDetailKeepsMaster();
    void declaredFieldsCutAndCalculated();
    void lookupField();
    void closedDatasetRefusesMoves();
    void sharedStatementsShowCurrentRows();

private:
    std::unique_ptr<corvelle::testing::TempDatabase> db;
    std::unique_ptr<TransactionSlot> slot;
};

void TstDataset::init()
{
    // `init` runs before each test function, so every test starts on a fresh database. Exams are
    // 100, 200 and 300: exam 100 has pieces 1 and 2, exam 200 has piece 1, and exam 300 has none.
    // Only piece 2 of exam 100 has an image, and only exam 200 has a lot.
    db = std::make_unique<corvelle::testing::TempDatabase>(corvelle::testing::BlankDatabase{}, kDdl);
    Transaction tx(db->connection());
    for (const char *n : {"100", "200", "300"})
        execute(tx, "insert into EXAMES values (:N, 'AP')", {{"N", n}});
    for (int p : {1, 2})
        execute(tx, "insert into MACROSCOPIAS values ('100', :P, :D)", {{"P", p}, {"D", QString("peça %1").arg(p)}});
    execute(tx, "insert into MACROSCOPIAS values ('200', 1, 'única')");
    execute(tx, "insert into IMAGENSMACRO values ('100', 2, 7)");
    execute(tx, "insert into LOTESDET values ('200', 'L12345678')");
    tx.commit();
    // The rows are committed before the slot named trFBTalvora is made on the same connection.
    // Every `Dataset` in these tests runs through that slot.
    slot = std::make_unique<TransactionSlot>("trFBTalvora", db->connection());
}

void TstDataset::cleanup()
{
    // The slot was built on the database's connection, so it is released before the database.
    slot.reset();
    db.reset();
}

void TstDataset::navigation()
{
    Dataset q("quExames", *slot, "select * from EXAMES order by NUMEXAME");
    q.open();
    QCOMPARE(q.recordCount(), 3);
    QStringList seen;
    // Field names match regardless of case: "numexame" reads NUMEXAME.
    for (q.first(); !q.eof(); q.next())
        seen << q.text(u"numexame");
    QCOMPARE(seen, (QStringList{"100", "200", "300"}));
    QCOMPARE(q.text(u"NUMEXAME"), QString("300")); // eof keeps the last record
    q.prior();
    QCOMPARE(q.text(u"NUMEXAME"), QString("200"));
    // An unknown field name gives a null value rather than throwing.
    QVERIFY(q.value(u"NO_SUCH_FIELD").isNull());
}

void TstDataset::detailFollowsMaster()
{
    Dataset ex("quExames", *slot, "select * from EXAMES order by NUMEXAME");
    Dataset macro("quMacroscopias", *slot, "select * from MACROSCOPIAS where NUMEXAME =:NUMEXAME order by PECA");
    Dataset img("quImagensMacro", *slot, "select * from IMAGENSMACRO where NUMEXAME =:NUMEXAME and PECA =:PECA");
    // A detail's `:NUMEXAME` and `:PECA` take the master's same-named fields. Moving a master
    // reruns its detail, and the detail's own detail follows in turn.
    macro.setMaster(&ex);
    img.setMaster(&macro);
    ex.open();
    macro.open();
    img.open();
    QCOMPARE(macro.recordCount(), 2);
    QCOMPARE(img.recordCount(), 0); // piece 1 has no image
    macro.next();
    QCOMPARE(img.recordCount(), 1);
    QCOMPARE(img.value(u"IMMA_NR_IMAGEM").toInt(), 7);
    // Moving to exam 200 leaves `macro` with its single piece. Through `macro`, `img` then looks
    // for piece 1 of exam 200, which has no image.
    ex.next();
    QCOMPARE(macro.recordCount(), 1);
    QCOMPARE(macro.text(u"DESCRICAO"), QString("única"));
    QCOMPARE(img.recordCount(), 0);
    // `reopen` on the master starts again from exam 100, so `macro` shows two pieces again.
    ex.reopen();
    QCOMPARE(macro.recordCount(), 2);
}

// A detail that was never opened stays closed through master moves and `reopen`.
void TstDataset::closedDetailStaysClosed()
{
    Dataset ex("quExames", *slot, "select * from EXAMES order by NUMEXAME");
    Dataset macro("quMacroscopias", *slot, "select * from MACROSCOPIAS where NUMEXAME =:NUMEXAME");
    macro.setMaster(&ex);
    ex.open();
    ex.next();
    ex.reopen();
    QVERIFY(!macro.isOpen());
}

void TstDataset::emptyDetailKeepsMaster()
{
    Dataset ex("quExames", *slot, "select * from EXAMES order by NUMEXAME");
    Dataset macro("quMacroscopias", *slot, "select * from MACROSCOPIAS where NUMEXAME =:NUMEXAME");
    macro.setMaster(&ex);
    ex.open();
    macro.open();
    // Exam 300 has no pieces. The detail stays open and empty instead of closing, and the master
    // still reaches its last record.
    ex.last();
    QCOMPARE(ex.text(u"NUMEXAME"), QString("300"));
    QVERIFY(macro.isOpen());
    QVERIFY(macro.isEmpty());
}

void TstDataset::declaredFieldsCutAndCalculated()
{
    Dataset macro("quMacroscopias", *slot, "select * from MACROSCOPIAS where NUMEXAME = :NUMEXAME order by PECA");
    // The parameter given in lower case still binds `:NUMEXAME`.
    macro.setParam("numexame", QStringLiteral("100"));
    // Declared widths cut the values: NUMEXAME to 2 ("100" becomes "10") and the calculated nfPeca
    // to 6 ("Peça 1 de muitas" becomes "Peça 1"). `fieldNames()` follows this declared order.
    macro.setFields({FieldDef::text("NUMEXAME", 2), FieldDef::of("PECA", FieldType::Integer),
                     FieldDef::text("nfPeca", 6).calculated(), FieldDef::of("DESCRICAO", FieldType::Memo)});
    int calls = 0;
    // The handler runs once for each record reached, once on open and once per move, so a single
    // `next()` leaves `calls` at 2.
    macro.setCalcHandler([&](Dataset &d) {
        ++calls;
        d.setCalc(u"nfPeca", QStringLiteral("Peça %1 de muitas").arg(d.value(u"PECA").toInt()));
    }, "quMacroscopiasCalcFields");
    macro.open();
    QCOMPARE(macro.text(u"NUMEXAME"), QString("10"));
    QCOMPARE(macro.text(u"NFPECA"), QString("Peça 1"));
    macro.next();
    QCOMPARE(macro.text(u"nfPeca"), QString("Peça 2"));
    QCOMPARE(calls, 2);
    QCOMPARE(macro.fieldNames(), (QStringList{"NUMEXAME", "PECA", "nfPeca", "DESCRICAO"}));
    // `setCalc` on a field not declared as calculated throws.
    QVERIFY_THROWS_EXCEPTION(Error, macro.setCalc(u"PECA", 3));
}

void TstDataset::lookupField()
{
    Dataset lotes("quLotesDet", *slot, "select * from LOTESDET");
    Dataset ex("quExames", *slot, "select * from EXAMES order by NUMEXAME");
    // For each exam, the lookup finds the LOTESDET row with the same NUMEXAME and takes its
    // LOTENOME, cut to 6 ("L12345678" becomes "L12345"). Exam 100 has no lot, so its value is
    // null.
    FieldDef nome = FieldDef::text("nfLoteNome", 6);
    nome.kind = FieldKind::Lookup;
    nome.lookup = {&lotes, "NUMEXAME", "NUMEXAME", "LOTENOME"};
    ex.setFields({FieldDef::text("NUMEXAME", 14), nome});
    lotes.open();
    ex.open();
    QVERIFY(ex.value(u"nfLoteNome").isNull());
    ex.next();
    QCOMPARE(ex.text(u"nfLoteNome"), QString("L12345"));
}

void TstDataset::closedDatasetRefusesMoves()
{
    Dataset ex("quExames", *slot, "select * from EXAMES");
    // Moving a dataset that is not open throws, and reading one of its fields gives null. A failed
    // `open` throws and leaves the dataset closed.
    QVERIFY_THROWS_EXCEPTION(Error, ex.next());
    QVERIFY(ex.value(u"NUMEXAME").isNull());
    Dataset bad("quBad", *slot, "select * from NO_TABLE");
    QVERIFY_THROWS_EXCEPTION(Error, bad.open());
    QVERIFY(!bad.isOpen());
}

// Data sets of one form after another run the data module's kept statements: each run binds
// its own parameters and reads the rows as they are then, on the connection of the moment.
void TstDataset::sharedStatementsShowCurrentRows()
{
    corvelle::platform::RecordingMessageService boxes;
    TdmCorvelle dm(boxes, db->folder());
    // The connection is assigned directly, without `DataModuleCreate`, so only `dbFBTalvora`,
    // `trFBTalvora` and the module's prepared statements are involved.
    dm.dbFBTalvora = Connection::open(db->path());
    const QString sql = "select * from MACROSCOPIAS where NUMEXAME =:NUMEXAME order by PECA";
    // With a statement source, the dataset takes its statement from the module's
    // `preparedStatement` for the current transaction instead of preparing its own.
    auto source = [&dm](Transaction &tx, const QString &text) { return dm.preparedStatement(tx, text); };
    auto descriptions = [&](const QString &exam) {
        Dataset q("quMacroscopias", dm.trFBTalvora, sql);
        q.setStatementSource(source);
        q.setParam("NUMEXAME", exam);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.text(u"DESCRICAO");
        // Committing after each run ends the transaction, so the next run starts another and sees
        // rows committed in between.
        dm.trFBTalvora.commit();
        return out;
    };
    QCOMPARE(descriptions("100"), (QStringList{"peça 1", "peça 2"}));
    QCOMPARE(descriptions("200"), QStringList{"única"});
    {
        Transaction &tx = dm.trFBTalvora.ensureStarted();
        // Within one transaction the same text yields the very same statement object.
        QCOMPARE(dm.preparedStatement(tx, sql), dm.preparedStatement(tx, sql));
        dm.trFBTalvora.commit();
    }

    // These `ExecutaSQL` calls change and add pieces of exam 100. The next run of the shared
    // statement returns the revised text and the third piece.
    dm.ExecutaSQL("update MACROSCOPIAS set DESCRICAO = 'peça 1 revista' where NUMEXAME = '100' and PECA = 1");
    dm.ExecutaSQL("insert into MACROSCOPIAS values ('100', 3, 'peça 3')");
    QCOMPARE(descriptions("100"), (QStringList{"peça 1 revista", "peça 2", "peça 3"}));

    // A parameter of one run does not stay for the next.
    const QString count = "select count(*) as N from MACROSCOPIAS where NUMEXAME = :NUMEXAME";
    QCOMPARE(dm.ConsultaMultiUso(count, {{"NUMEXAME", "100"}}).at(0, u"N").toInt(), 3);
    // The second call passes no parameter and the 100 from the first call is not reused, so the
    // count comes out 0 instead of 3.
    QCOMPARE(dm.ConsultaMultiUso(count).at(0, u"N").toInt(), 0);

    // A new connection: nothing prepared on the old one is used.
    std::shared_ptr<Statement> before;
    {
        Transaction &tx = dm.trFBTalvora.ensureStarted();
        before = dm.preparedStatement(tx, sql);
        dm.trFBTalvora.commit();
    }
    // After the connection is closed and reopened, the module hands out a statement different from
    // the one prepared before.
    dm.dbFBTalvora.close();
    dm.dbFBTalvora = Connection::open(db->path());
    QCOMPARE(descriptions("200"), QStringList{"única"});
    {
        Transaction &tx = dm.trFBTalvora.ensureStarted();
        QVERIFY(dm.preparedStatement(tx, sql) != before);
        dm.trFBTalvora.commit();
    }
}

QTEST_GUILESS_MAIN(TstDataset)
#include "tst_dataset.moc"
