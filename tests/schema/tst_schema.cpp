// The lab schema against what the program expects of Talvora's database: every table and column
// with its type and width, the keys, the generated export-record key, whole full-width texts,
// single-byte accents, and every statement the program sends.
#include "ExpectedColumns.h"
#include "ProgramQueries.h"

#include "db/Error.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/Cp1252.h"
#include "schema/generator/SchemaDatabase.h"
#include "support/LabRows.h"
#include "support/TempDatabase.h"

#include <QTest>
#include <memory>

using namespace corvelle;
using corvelle::testing::TempDatabase;

namespace {

// The type of a column as RDB$FIELDS describes it, in the words of the expected-column list.
QString typeName(int type, int subType, int precision, int scale)
{
    // Maps the numeric RDB$FIELD_TYPE to the names used in the expected-column list. Integer
    // storage types become DECIMAL when the scale is negative, so a column stored as type 8 with
    // scale -2 reads as DECIMAL rather than INTEGER.
    switch (type) {
    case 7: return scale < 0 ? QStringLiteral("DECIMAL") : QStringLiteral("SMALLINT");
    case 8: return scale < 0 ? QStringLiteral("DECIMAL") : QStringLiteral("INTEGER");
    // For type 16 a positive sub-type also counts as DECIMAL even at scale 0, so a whole-number
    // decimal is told apart from a plain BIGINT.
    case 16: return scale < 0 || subType > 0 ? QStringLiteral("DECIMAL") : QStringLiteral("BIGINT");
    case 14: return QStringLiteral("CHAR");
    case 37: return QStringLiteral("VARCHAR");
    case 27: return QStringLiteral("DOUBLE");
    case 35: return QStringLiteral("TIMESTAMP");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    // Only blob sub-type 1 is text; every other sub-type is reported as binary.
    case 261: return subType == 1 ? QStringLiteral("BLOB_TEXT") : QStringLiteral("BLOB_BINARY");
    // Any other code yields a name carrying the raw type, precision and scale, so a mismatch in
    // columns() shows the numbers instead of silently matching a known name.
    default: return QStringLiteral("TYPE%1/%2/%3").arg(type).arg(precision).arg(scale);
    }
}

// columns() reads the results by position: 0 type, 1 sub-type, 2 character length, 3 precision, 4
// scale. Table and column names must be spelled as the catalogue holds them, or the query finds no
// row.
const QString kColumnQuery = QStringLiteral(
    "select f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, "
    "f.RDB$FIELD_SCALE, f.RDB$CHARACTER_SET_ID "
    "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
    "where rf.RDB$RELATION_NAME = :TABLE_NAME and rf.RDB$FIELD_NAME = :COLUMN_NAME");

} // namespace

// Qt Test runs the private slots in declaration order. The first group reads the shared database.
// The later tests each make their own TempDatabase because they insert rows and some expect
// generated keys to start from 1.
class TstSchema : public QObject {
    Q_OBJECT

private slots:
    // If this verification fails, Qt Test skips every other test function, since they all assume a
    // usable database.
    void initTestCase();
    // Resetting the pointer destroys the shared database after the last test.
    void cleanupTestCase() { m_db.reset(); }

    void databaseIsWindows1252();
    // Each row made here runs columns() once, tagged TABLE.COLUMN.
    void columns_data();
    void columns();
    void textColumnsTakeTheDatabaseCharacterSet();
    void primaryKeys_data();
    void primaryKeys();
    void programStatementsRun_data();
    void programStatementsRun();

    void exportRecordKeyIsFilledByTheDatabase();
    void fullWidthTextIsStoredAndComparedWhole_data();
    void fullWidthTextIsStoredAndComparedWhole();
    void overlongTextIsRefusedNotCut();
    void creatingOverAnExistingDatabaseLeavesItAlone();
    void accentsAreSingleWindows1252Bytes();
    void requisitionMayNameRowsThatDoNotExist();
    void siglasReferToExamTypes();
    void permissionQueryReadsLowerCaseTables();
    void examHelperBuildsWhatTheExportJoins_data();
    void examHelperBuildsWhatTheExportJoins();

private:
    std::unique_ptr<TempDatabase> m_db; // read-only checks share one database
};

void TstSchema::initTestCase()
{
    m_db = std::make_unique<TempDatabase>();
    QVERIFY(m_db->isValid());
}

void TstSchema::databaseIsWindows1252()
{
    // The character-set name is trimmed because the catalogue column is fixed-width and comes back
    // padded. The dialect is read from the monitoring table of the open database.
    QCOMPARE(m_db->scalar(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE")).toString(),
             QStringLiteral("WIN1252"));
    QCOMPARE(m_db->scalar(QStringLiteral("select MON$SQL_DIALECT from MON$DATABASE")).toInt(), 3);
}

void TstSchema::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("width");
    // Each non-empty line holds, separated by blanks, the table, the column, the type name and an
    // optional width.
    const QStringList lines = QString::fromLatin1(schema::testing::kProgramColumns).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // A malformed line stops the data function itself and is named in the message, rather than
        // producing a row with missing fields.
        QVERIFY2(f.size() == 3 || f.size() == 4, qPrintable(line));
        // f.value(3) returns an empty string when the width is absent, which columns() treats as a
        // check of the type only.
        QTest::addRow("%s.%s", qPrintable(f[0]), qPrintable(f[1])) << f[0] << f[1] << f[2] << f.value(3);
    }
}

void TstSchema::columns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, type);
    QFETCH(QString, width);
    const db::ResultSet rows = m_db->query(kColumnQuery, {{"TABLE_NAME", table}, {"COLUMN_NAME", column}});
    // Zero rows means the table lacks the column; more than one is also refused.
    QVERIFY2(rows.size() == 1, "column missing");
    const auto &r = rows.rows().front();
    const QString actual = typeName(r[0].toInt(), r[1].toInt(), r[3].toInt(), r[4].toInt());
    // ANY accepts whatever type the column has, so such a line only proves that the column exists.
    if (type == u"ANY")
        return;
    QCOMPARE(actual, type);
    if (width.isEmpty())
        return;
    // For DECIMAL the width is "precision,scale" with the scale made positive: precision 15 and
    // RDB$FIELD_SCALE -2 must match "15,2". For the other types the width is compared with the
    // character length, so a VARCHAR(50) line needs 50.
    if (type == u"DECIMAL")
        QCOMPARE(QStringLiteral("%1,%2").arg(r[3].toInt()).arg(-r[4].toInt()), width);
    else
        QCOMPARE(r[2].toInt(), width.toInt());
}

void TstSchema::textColumnsTakeTheDatabaseCharacterSet()
{
    // A column with a character set of its own would transliterate what Talvora stores.
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_SET_ID "
        "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
        "and (f.RDB$FIELD_TYPE in (14, 37) or (f.RDB$FIELD_TYPE = 261 and f.RDB$FIELD_SUB_TYPE = 1))"));
    // The lower bound keeps the loop from passing with nothing checked if the filter stopped
    // matching.
    QVERIFY(rows.size() > 300);
    // The character-set id is looked up by name rather than written as a number.
    const qint64 win1252 = m_db->scalar(QStringLiteral(
        "select RDB$CHARACTER_SET_ID from RDB$CHARACTER_SETS where RDB$CHARACTER_SET_NAME = 'WIN1252'")).toInt64();
    // A failing column is named by the TABLE.COLUMN expression in the first position.
    for (const auto &r : rows.rows())
        QVERIFY2(r[1].toInt64() == win1252, qPrintable(r[0].toString()));
}

void TstSchema::primaryKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    // Composite keys are listed comma-joined in key order, matching what primaryKeys() builds from
    // the index segments.
    const std::pair<const char *, const char *> keys[] = {
        {"EXAMES", "NUMEXAME"}, {"REQUISICOES", "NUMEXAME"}, {"PACIENTES", "PACI_NR_PACIENTE"},
        {"MEDICOS", "CRM"}, {"SEGUSUARIOS", "USUARIOID"}, {"PROCEDIMENTO", "NUMEXAME,SIGLA"},
        {"PROCEDIMENTOS", "SIGLA"}, {"CONVENIOS", "NOME"}, {"PROCEDENCIAS", "NOME"}, {"TIPOSEXAME", "SIGLA"},
        {"OPCOES", "CHAVE"}, {"TEMPLATES", "NOME,TIPO"}, {"EXAMES_IMPO_EXPO", "EXAMES_IMPO_EXPO_ID"},
        {"EMPRESA", "EMPR_NR_CNPJ"}, {"SIGLAS", "SIGLA"}, {"MACROSCOPIAS", "NUMEXAME,PECA"},
        {"MICROSCOPIAS", "NUMEXAME,PECA"}, {"CONCLUSOES", "NUMEXAME,PECA"},
    };
    for (const auto &[table, key] : keys)
        QTest::newRow(table) << QString::fromLatin1(table) << QString::fromLatin1(key);
}

void TstSchema::primaryKeys()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    // The segments are ordered by position so that NUMEXAME,PECA is not accepted as PECA,NUMEXAME.
    // A table without a primary key gives an empty list and fails the comparison against the
    // expected text.
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c "
        "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "where c.RDB$RELATION_NAME = :TABLE_NAME and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "order by s.RDB$FIELD_POSITION"), {{"TABLE_NAME", table}});
    QStringList columns;
    for (const auto &r : rows.rows())
        columns << r[0].toString();
    QCOMPARE(columns.join(u','), key);
}

void TstSchema::programStatementsRun_data()
{
    QTest::addColumn<QString>("sql");
    // One row per statement the program sends, tagged with its name and read as UTF-8 text.
    for (const auto &q : schema::testing::kProgramQueries)
        QTest::newRow(q.name) << QString::fromUtf8(q.sql);
}

void TstSchema::programStatementsRun()
{
    QFETCH(QString, sql);
    // The statement runs on the shared connection, inside this transaction.
    db::Transaction tx(m_db->connection());
    try {
        // Preparing already checks every table and column the statement names; executing then
        // checks it against the sample values.
        db::Statement statement(tx, sql);
        // Values a master record would supply; the others stay NULL. Rolled back at the end.
        const std::pair<const char *, db::Value> samples[] = {
            {"NUMEXAME", "2024/1"}, {"PECA", 1}, {"PACIENTEID", 1}, {"NOME", "Laudo Mama"}, {"TIPO", 3},
            {"OLD_NOME", "Laudo Mama"}, {"OLD_TIPO", 3}, {"REQU_IN_OP3031", "1"}};
        // Only the parameters a statement declares get a value, so one sample list serves every
        // statement and the rest stay NULL.
        for (const auto &[name, value] : samples)
            if (statement.hasParameter(QString::fromLatin1(name)))
                statement.set(QString::fromLatin1(name), value);
        statement.execute(tx);
    } catch (const db::Error &e) {
        QFAIL(qPrintable(e.text()));
    }
}

void TstSchema::exportRecordKeyIsFilledByTheDatabase()
{
    // A fresh database, so the generated keys are expected to start at 1.
    TempDatabase db;
    // The export's own statement: no key column, the date as a month-first literal, a quote
    // inside the exam number doubled.
    const QString insert = QStringLiteral(
        " INSERT INTO EXAMES_IMPO_EXPO(NUMEXAME, DATA, TIPO, FERRAMENTA, TIPO_DESTINATARIO, DESTINATARIO, "
        "USUARIOID) VALUES  ('%1', '03/05/2024 14:07:09', 'S',  'CORVELLE UNIMED', 'EXPORTADO UNIMED', '', "
        "'INTERNO') ");
    db.execute(insert.arg(QStringLiteral("2019/123-A")));
    // The quote is doubled for the literal, 'AP''1', and the table must hold AP'1 with a single
    // quote.
    db.execute(insert.arg(QStringLiteral("AP'1").replace(u'\'', QStringLiteral("''"))));
    // The third row goes through the shared helper, so both ways of inserting draw on the same key
    // sequence.
    testing::insertExportRecord(db.connection(), QStringLiteral("2019/123-A"),
                                QDateTime(QDate(2024, 3, 6), QTime(9, 0)), QStringLiteral("TALVORA WEB"));

    const db::ResultSet rows = db.query(QStringLiteral(
        "select EXAMES_IMPO_EXPO_ID, NUMEXAME, DATA, DESTINATARIO from EXAMES_IMPO_EXPO order by EXAMES_IMPO_EXPO_ID"));
    QCOMPARE(rows.size(), 3);
    // Keys 1, 2 and 3 in insertion order show that the database fills the omitted key column
    // itself.
    QCOMPARE(rows.at(0, u"EXAMES_IMPO_EXPO_ID").toInt(), 1);
    QCOMPARE(rows.at(1, u"EXAMES_IMPO_EXPO_ID").toInt(), 2);
    QCOMPARE(rows.at(2, u"EXAMES_IMPO_EXPO_ID").toInt(), 3);
    QCOMPARE(rows.at(1, u"NUMEXAME").toString(), QStringLiteral("AP'1"));
    // '03/05/2024' is read month first, giving 5 March and not 3 May.
    QCOMPARE(rows.at(0, u"DATA").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The '' literal must arrive as an empty string, not as NULL.
    QVERIFY(!rows.at(0, u"DESTINATARIO").isNull());
    QCOMPARE(rows.at(0, u"DESTINATARIO").toString(), QString());

    // A key given explicitly is kept (imports of other tools may set it).
    testing::insertRow(db.connection(), QStringLiteral("EXAMES_IMPO_EXPO"),
                       {{"EXAMES_IMPO_EXPO_ID", 100}, {"NUMEXAME", "X"}, {"DATA", QDateTime::currentDateTime()},
                        {"TIPO", "E"}});
    QCOMPARE(db.scalar(QStringLiteral("select max(EXAMES_IMPO_EXPO_ID) from EXAMES_IMPO_EXPO")).toInt(), 100);
}

void TstSchema::fullWidthTextIsStoredAndComparedWhole_data()
{
    QTest::addColumn<QString>("name");
    // Each name is exactly 50 characters. The third ends in a blank, which the prefix check at the
    // end relies on.
    QTest::newRow("ascii") << QStringLiteral("Hospital e Maternidade Santa Catarina de Sao Jose!");
    QTest::newRow("accents") << QStringLiteral("Policlínica Municipal de Especialidades Médicas SJ");
    QTest::newRow("apostrophe") << QStringLiteral("Clínica D'Ávila - Unidade de Diagnóstico Avançado ");
}

void TstSchema::fullWidthTextIsStoredAndComparedWhole()
{
    QFETCH(QString, name);
    // This guards the data rows: if a name were edited to another length, the octet and prefix
    // checks below would no longer test the full width.
    QCOMPARE(name.size(), 50);
    TempDatabase db;
    testing::insertRow(db.connection(), QStringLiteral("PROCEDENCIAS"), {{"NOME", name}});
    testing::ExamRows exam;
    // The helper's requisition names the same origin, so the join below can find it.
    exam.origin = name;
    testing::insertExam(db.connection(), exam);

    QCOMPARE(db.scalar(QStringLiteral("select NOME from PROCEDENCIAS where NOME = :N"), {{"N", name}}).toString(),
             name);
    // For the accented names, 50 octets for 50 characters means one byte per character.
    QCOMPARE(db.scalar(QStringLiteral("select octet_length(NOME) from PROCEDENCIAS")).toInt(), 50);
    // The search compares the requisition's origin with the name picked in the filter.
    const db::ResultSet found = db.query(QStringLiteral(
        "select r.NUMEXAME, p.NOME from REQUISICOES r join PROCEDENCIAS p on p.NOME = r.PROCEDENCIA "
        "where r.PROCEDENCIA = :N"), {{"N", name}});
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0, u"NOME").toString(), name);
    // A shorter prefix is another origin.
    QCOMPARE(db.query(QStringLiteral("select 1 from PROCEDENCIAS where NOME = :N"), {{"N", name.left(49)}}).size(),
             name.endsWith(u' ') ? 1 : 0);
}

void TstSchema::overlongTextIsRefusedNotCut()
{
    TempDatabase db;
    // One character more than the 50 that fit in the previous test.
    const QString name = QStringLiteral("Policlínica Municipal de Especialidades Médicas SJ2");
    QCOMPARE(name.size(), 51);
    // The insert must throw rather than store a cut name, and the count of 0 confirms that no
    // partial row stayed.
    QVERIFY_THROWS_EXCEPTION(db::Error, testing::insertRow(db.connection(), QStringLiteral("PROCEDENCIAS"),
                                                           {{"NOME", name}}));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from PROCEDENCIAS")).toInt(), 0);
}

void TstSchema::creatingOverAnExistingDatabaseLeavesItAlone()
{
    TempDatabase db;
    testing::insertRow(db.connection(), QStringLiteral("PROCEDENCIAS"), {{"NOME", QStringLiteral("Hospital Central")}});
    // The file is closed first so that the schema generator meets an existing file at that path.
    db.close();

    // Creating over an existing path must throw rather than rebuild the file.
    QVERIFY_THROWS_EXCEPTION(db::Error, schema::createDatabaseFromSchema(db.path()));

    db.reopen();
    // One row after reopening shows the earlier content survived the failed create.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from PROCEDENCIAS")).toInt(), 1);
}

void TstSchema::accentsAreSingleWindows1252Bytes()
{
    TempDatabase db;
    const QString name = QStringLiteral("Clínica D'Ávila");
    // The curly quotes and the dash are outside Latin-1 but are single bytes in Windows-1252.
    const QString memo = QStringLiteral("Conclusão: “neoplasia” ausente — ação");
    testing::insertRow(db.connection(), QStringLiteral("PROCEDENCIAS"),
                       {{"NOME", name}, {"OBSERVACOES", memo}});
    const db::ResultSet rows = db.query(QStringLiteral(
        "select NOME, octet_length(NOME), ascii_val(substring(NOME from 3 for 1)), OBSERVACOES, "
        "octet_length(OBSERVACOES), ascii_val(cast(substring(OBSERVACOES from 12 for 1) as varchar(1))) from PROCEDENCIAS"));
    QCOMPARE(rows.size(), 1);
    const auto &r = rows.rows().front();
    QCOMPARE(r[0].toString(), name);
    // 15 octets for the 15 characters of the name.
    QCOMPARE(r[1].toInt(), 15);
    QCOMPARE(r[2].toInt(), 0xED); // í
    QCOMPARE(r[3].toString(), memo);
    // Octets equal characters, so ã, ç, the quotes and the dash each took one byte.
    QCOMPARE(r[4].toInt(), int(memo.size()));
    QCOMPARE(r[5].toInt(), 0x93); // the typographic opening quote of Windows-1252
    // Converting both the stored and the original text to Windows-1252 must give identical bytes.
    QCOMPARE(platform::toCp1252(r[3].toString()), platform::toCp1252(memo));
}

void TstSchema::requisitionMayNameRowsThatDoNotExist()
{
    TempDatabase db;
    testing::ExamRows exam;
    exam.withDoctor = false;
    exam.withPatient = false;
    exam.withSigner = false;
    // The helper is told not to create the doctor, patient or signer rows.
    exam.doctorCrm = QStringLiteral("00000");
    testing::insertExam(db.connection(), exam);
    // Every reference in this requisition points at a row that does not exist. The insert must
    // still succeed, so none of these columns may carry a foreign key.
    testing::insertRow(db.connection(), QStringLiteral("REQUISICOES"),
                       {{"NUMEXAME", "AP24/00002"}, {"CONVENIO", "Convênio Extinto"}, {"PROCEDENCIA", "Origem Antiga"},
                        {"MEDICOREQUISITANTE", "99999"}, {"PACIENTEID", 424242}});
    const db::ResultSet rows = db.query(QStringLiteral(
        "select r.NUMEXAME, m.NOME, p.NOME, c.NOME, o.NOME from REQUISICOES r "
        "left join MEDICOS m on m.CRM = r.MEDICOREQUISITANTE left join PACIENTES p on p.PACI_NR_PACIENTE = r.PACIENTEID "
        "left join CONVENIOS c on c.NOME = r.CONVENIO left join PROCEDENCIAS o on o.NOME = r.PROCEDENCIA "
        "where r.NUMEXAME = 'AP24/00002'"));
    QCOMPARE(rows.size(), 1);
    // Positions 1 to 4 are the joined names; each must be NULL while the requisition itself is
    // still returned.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(rows.rows().front()[size_t(i)].isNull());
}

void TstSchema::siglasReferToExamTypes()
{
    TempDatabase db;
    // The exam type is inserted first so that the sigla can refer to it.
    testing::insertRow(db.connection(), QStringLiteral("TIPOSEXAME"), {{"SIGLA", "AP"}, {"NOME", "Anatomopatológico"}});
    testing::insertRow(db.connection(), QStringLiteral("SIGLAS"),
                       {{"SIGLA", "AP"}, {"ULTIMONUMERO", 17}, {"ULTIMOANO", "2024"}, {"SIGLA_TIPOSEXAME", "AP"}});
    // ZZ is not in TIPOSEXAME, so the reference must be refused.
    QVERIFY_THROWS_EXCEPTION(db::Error, testing::insertRow(db.connection(), QStringLiteral("SIGLAS"),
                                                           {{"SIGLA", "XX"}, {"SIGLA_TIPOSEXAME", "ZZ"}}));
    // A second AP breaks the SIGLAS primary key even without a type reference.
    QVERIFY_THROWS_EXCEPTION(db::Error, testing::insertRow(db.connection(), QStringLiteral("SIGLAS"),
                                                           {{"SIGLA", "AP"}}));
}

void TstSchema::permissionQueryReadsLowerCaseTables()
{
    TempDatabase db;
    const std::pair<const char *, const char *> members[] = {{"Administrador", "ADMIN"}, {"Administrador", "LAUDOS"},
                                                             {"HELENA", "PATOLOGIA"}};
    for (const auto &[user, group] : members)
        testing::insertRow(db.connection(), QStringLiteral("segusuariosgrupos"), {{"usuarioid", user}, {"grupoid", group}});
    const std::pair<const char *, const char *> grants[] = {{"LAUDOS", "RelAltCmd"}, {"PATOLOGIA", "ExaAssinarCmd"}};
    for (const auto &[group, action] : grants)
        testing::insertRow(db.connection(), QStringLiteral("SEGPERMISSOES"), {{"GRUPOID", group}, {"ACAOID", action}});
    const QString query = QStringLiteral(
        "select segusuariosgrupos.usuarioid from segusuariosgrupos inner join segpermissoes on "
        "(segusuariosgrupos.grupoid = segpermissoes.grupoid) where (segusuariosgrupos.usuarioid = 'Administrador') "
        "and (segpermissoes.acaoid = '%1') ");
    // Administrador belongs to LAUDOS, which is granted RelAltCmd, giving one row. ExaAssinarCmd
    // is granted only to PATOLOGIA, whose one member is HELENA, giving none.
    QCOMPARE(db.query(query.arg(QStringLiteral("RelAltCmd"))).size(), 1);
    QCOMPARE(db.query(query.arg(QStringLiteral("ExaAssinarCmd"))).size(), 0);
}

void TstSchema::examHelperBuildsWhatTheExportJoins_data()
{
    // leftOut chooses which related row insertExam omits: 0 none, 1 the requisition, 2 the
    // patient, 3 the doctor, 4 the user named in CONCRESP. rows is how many rows the export join
    // must return.
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<int>("rows");
    QTest::newRow("complete") << 0 << 1;
    QTest::newRow("no requisition") << 1 << 0;
    QTest::newRow("no patient") << 2 << 0;
    QTest::newRow("no doctor") << 3 << 0;
    QTest::newRow("no user for CONCRESP") << 4 << 0;
}

void TstSchema::examHelperBuildsWhatTheExportJoins()
{
    QFETCH(int, leftOut);
    QFETCH(int, rows);
    TempDatabase db;
    testing::ExamRows exam;
    exam.withRequisition = leftOut != 1;
    exam.withPatient = leftOut != 2;
    exam.withDoctor = leftOut != 3;
    exam.withSigner = leftOut != 4;
    exam.pieces.push_back(testing::PieceRows{});
    testing::insertExam(db.connection(), exam);
    // These are inner joins, so any one missing related row drops the exam from the result
    // entirely.
    const db::ResultSet found = db.query(QStringLiteral(
        "select e.NUMEXAME, r.CONVENIOUSUARIOCOD, u.NOME   from exames e  inner join requisicoes r on "
        "(e.numexame=r.numexame)  inner join pacientes p on (r.PACIENTEID=p.PACI_NR_PACIENTE)  inner join medicos m "
        "on (r.medicorequisitante=m.CRM)  inner join segusuarios u on (u.usuarioid = e.concresp)  where "
        "r.numexame IN ('AP24/00001')  order by e.NUMEXAME "));
    QCOMPARE(int(found.size()), rows);
    if (rows)
        QCOMPARE(found.at(0, u"CONVENIOUSUARIOCOD").toString().size(), 17);
    // Whatever row was left out, the macroscopy, microscopy and conclusion rows must pair up on
    // exam and piece twice.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from MACROSCOPIAS m join MICROSCOPIAS i on i.NUMEXAME = "
                                      "m.NUMEXAME and i.PECA = m.PECA join CONCLUSOES c on c.NUMEXAME = m.NUMEXAME "
                                      "and c.PECA = m.PECA")).toInt(), 2);
    // The exam's procedure must reach its procedure code through the shared SIGLA.
    QCOMPARE(db.scalar(QStringLiteral("select PROS_CD_AMB from PROCEDIMENTO p join PROCEDIMENTOS s on s.SIGLA = p.SIGLA "
                                      "where p.NUMEXAME = 'AP24/00001'")).toString(), QStringLiteral("40.60.101-0"));
}

// Generates a main() that runs the tests without creating a GUI application; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
