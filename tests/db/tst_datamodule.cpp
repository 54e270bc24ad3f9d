// The data module on real databases made from the lab schema: start-up, ExecutaSQL and the
// small file and text services.
#include "db/DataModule.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <functional>
#include <QTest>

using namespace corvelle;
using namespace corvelle::db;

namespace {
void writeIni(const QString &folder, const QString &database)
{
    platform::IniFile(folder + QStringLiteral("/TALVORA.INI")).writeString("GERAL", "CAMINHOBANCO", database);
}

// A program folder whose TALVORA.INI points at a database made from the lab schema (plus
// extra DDL), and the data module created on it.
struct StartedModule {
    // The member initialiser builds the database first. The body then closes it and points the INI
    // at it before `DataModuleCreate`, so the module opens the file through its own connection.
    explicit StartedModule(const QString &extraDdl = {}) : db(extraDdl)
    {
        prepare();
        dm.DataModuleCreate();
    }
    // For tests that need rows in place before the module starts.
    StartedModule(const QString &extraDdl, const std::function<void(Connection &)> &fill) : db(extraDdl)
    {
        // Rows go in through the helper's connection while it is still open, before `prepare()`
        // closes it and the module starts.
        fill(db.connection());
        prepare();
        dm.DataModuleCreate();
    }
    void prepare()
    {
        // The helper's connection is closed before the module starts. Rows the fill callback
        // committed are already on disk when the module opens the file.
        db.close();
        writeIni(program.path(), db.path());
    }
    testing::TempDatabase db;
    QTemporaryDir program;
    platform::RecordingMessageService boxes;
    // `dm` is built from `boxes` and `program.path()`. C++ initialises members in declaration
    // order, so those two must stay declared above `dm`.
    TdmCorvelle dm{boxes, program.path()};
};
} // namespace

class TstDataModule : public QObject {
    Q_OBJECT
private slots:
    void emptyDatabasePathReportsConnectionOnly();
    void openFailureNamesTheFile_data();
    void openFailureNamesTheFile();
    void opensEveryStartupDataset();
    void missingEmpresaReportsOnlyQuEmpresa();
    void executaSqlComposesErrorAndCommitsNothing();
    void executaSqlBindsValuesWhole();
    void somenteNumeros_data();
    void somenteNumeros();
    void fileServices();
};

// With no INI at all, exactly one error box appears, and it lacks the per-component "Não foi
// possível abrir o componente:" text: only the connection failure is reported.
void TstDataModule::emptyDatabasePathReportsConnectionOnly()
{
    QTemporaryDir program;
    platform::RecordingMessageService boxes;
    TdmCorvelle dm(boxes, program.path());
    dm.DataModuleCreate(); // no TALVORA.INI at all: the path reads as empty
    QVERIFY(!dm.connected());
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QVERIFY(!boxes.boxes()[0].text.contains("Não foi possível abrir o componente:"));
    QCOMPARE(boxes.boxes()[0].icon, platform::MessageIcon::Error);
}

void TstDataModule::openFailureNamesTheFile_data()
{
    // Each row sets up the folder differently: a blank path, a name with no file behind it, or a
    // file of 20000 'x' bytes that the engine cannot read as a database.
    QTest::addColumn<QString>("file");    // below the program folder; empty: CaminhoBanco blank
    QTest::addColumn<QByteArray>("bytes"); // what the file holds; null: no file
    QTest::addColumn<QString>("reason");
    QTest::newRow("blank path") << QString() << QByteArray() << "O caminho do banco de dados não está preenchido";
    QTest::newRow("missing file") << "nao-existe.fdb" << QByteArray()
                                  << "o arquivo não existe, não pode ser lido ou está aberto";
    QTest::newRow("not a database") << "texto.fdb" << QByteArray(20000, 'x')
                                    << "o arquivo não é um banco de dados Firebird";
}

// The box names the file and the setting, says in Portuguese what is wrong, then gives the
// engine's words; what needs the database later repeats why it is not there.
void TstDataModule::openFailureNamesTheFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir program;
    // An empty file column gives an empty path, so the INI gets a blank CaminhoBanco.
    const QString path = file.isEmpty() ? QString() : program.filePath(file);
    // A default-constructed `QByteArray` is null, so no file is written. `QByteArray(20000, 'x')`
    // is not null and is written whole.
    if (!bytes.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    writeIni(program.path(), path);
    platform::RecordingMessageService boxes;
    TdmCorvelle dm(boxes, program.path());
    dm.DataModuleCreate();
    QVERIFY(!dm.connected());
    QCOMPARE(boxes.texts().size(), 1);
    const QString text = boxes.texts().first();
    QVERIFY2(text.contains(reason), qPrintable(text));
    // The box must quote the INI's full path, as in "(CaminhoBanco em <folder>/TALVORA.INI)", so
    // the setting can be found.
    QVERIFY2(text.contains(QStringLiteral("(CaminhoBanco em ") + program.filePath("TALVORA.INI") + u')'), qPrintable(text));
    // With a blank path there is no file name to quote, so the opening sentence is checked only
    // when a path exists.
    if (!path.isEmpty())
        QVERIFY2(text.startsWith(QStringLiteral("Não foi possível abrir o banco de dados \"") + path + u'"'), qPrintable(text));
    // The engine's own text comes after ours.
    QVERIFY(text.indexOf(u"\r\r") > text.indexOf(reason));

    // After the failed start, a `Transaction` on the unconnected `dbFBTalvora` must throw. Its
    // text is "Sem conexão com o banco de dados. " plus the start-up box text, ending in the
    // engine's "Database not assigned".
    try {
        Transaction tx(dm.dbFBTalvora);
        QFAIL("a transaction without a connection");
    } catch (const Error &e) {
        QVERIFY2(e.text().startsWith(QStringLiteral("Sem conexão com o banco de dados. ") + text), qPrintable(e.text()));
        QVERIFY(e.text().endsWith(QStringLiteral("Database not assigned")));
    }
}

void TstDataModule::opensEveryStartupDataset()
{
    // One EMPRESA row goes in before start-up, so `quEmpresa` has a record to read back. The
    // commit matters because `prepare()` closes this connection right after.
    StartedModule m({}, [](Connection &c) {
        Transaction tx(c);
        execute(tx, "insert into EMPRESA (EMPR_NR_CNPJ, EMPR_TX_RAZAO_SOCIAL, EMPR_TX_CAMPO4) values "
                    "('12.345.678/0001-90', 'Laboratório', '1')");
        tx.commit();
    });
    auto &dm = m.dm;
    QVERIFY2(m.boxes.boxes().empty(), qPrintable(m.boxes.texts().join('\n')));
    QVERIFY(dm.connected());
    // Every dataset the module lists as opened at start-up must be open. A failure prints that
    // dataset's name.
    for (Dataset *d : dm.startupDatasets())
        QVERIFY2(d->isOpen(), qPrintable(d->name()));
    QCOMPARE(dm.quEmpresa.text(u"EMPR_TX_RAZAO_SOCIAL"), QString("Laboratório"));
    QVERIFY(dm.dtsExame.isEmpty());
}

void TstDataModule::missingEmpresaReportsOnlyQuEmpresa()
{
    // Dropping EMPRESA makes only `quEmpresa` fail. The module still opens the rest, as
    // `quProcedencias` shows, and reports one "Erro" box: component name and engine message,
    // separated by "\r".
    StartedModule m("\nDROP TABLE EMPRESA;\n");
    auto &dm = m.dm;
    QCOMPARE(m.boxes.boxes().size(), size_t(1));
    const auto &box = m.boxes.boxes()[0];
    QCOMPARE(box.caption, QString("Erro"));
    QVERIFY2(box.text.startsWith("Não foi possível abrir o componente:\rquEmpresa\rMensagem: "), qPrintable(box.text));
    QVERIFY(dm.quProcedencias.isOpen());
    QVERIFY(!dm.quEmpresa.isOpen());
}

void TstDataModule::executaSqlComposesErrorAndCommitsNothing()
{
    StartedModule m;
    auto &dm = m.dm;
    // The first run inserts the row; the same insert again breaks the OPCOES key.
    const QString ok = "insert into OPCOES (CHAVE, VALOR) values ('rcModLaud', 'Padrão')";
    QVERIFY(dm.ExecutaSQL(ok));
    try {
        dm.ExecutaSQL(ok);
        QFAIL("duplicate key accepted");
    } catch (const Error &e) {
        // The thrown text is "Erro ExecutaSQL - Acção: " + statement + " - Erro: " + engine text,
        // so the engine's own "PRIMARY or UNIQUE KEY" wording survives.
        QVERIFY2(e.text().startsWith("Erro ExecutaSQL - Acção: " + ok + " - Erro: "), qPrintable(e.text()));
        QVERIFY(e.text().contains("PRIMARY or UNIQUE KEY"));
    }
    // After the failure `trMultiUso` holds no open transaction. A count through `ConsultaMultiUso`
    // still finds just the one row from the first run.
    QVERIFY(!dm.trMultiUso.inTransaction());
    const ResultSet rs = dm.ConsultaMultiUso("select count(*) from OPCOES");
    QCOMPARE(rs.rows()[0][0].toInt(), 1);
}

void TstDataModule::executaSqlBindsValuesWhole()
{
    StartedModule m;
    auto &dm = m.dm;
    // The value holds a quote and a second statement. Bound as a parameter it is stored and read
    // back as one string, and the row is still there to read.
    const QString value = "D'Ávila'; delete from OPCOES";
    QVERIFY(dm.ExecutaSQL("insert into OPCOES (CHAVE, VALOR) values (:CHAVE, :VALOR)",
                          {{"CHAVE", QString("rcX")}, {"VALOR", value}}));
    const ResultSet rs = dm.ConsultaMultiUso("select VALOR from OPCOES where CHAVE = :C", {{"C", QString("rcX")}});
    QCOMPARE(rs.rows()[0][0].toString(), value);
}

void TstDataModule::somenteNumeros_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // `SomenteNumeros` keeps only the characters '0' to '9'. For example "12.345.678/0001-90"
    // gives "12345678000190", while "abc" and "" give "".
    QTest::newRow("cnpj") << "12.345.678/0001-90" << "12345678000190";
    QTest::newRow("procedure") << "40.60.101-0" << "40601010";
    QTest::newRow("cnes") << "123456-7" << "1234567";
    QTest::newRow("no digits") << "abc" << "";
    QTest::newRow("empty") << "" << "";
    // Digit characters outside ASCII are dropped too; only the ASCII 3 remains.
    QTest::newRow("other digits dropped") << "١٢3" << "3";
}

void TstDataModule::somenteNumeros()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(TdmCorvelle::SomenteNumeros(in), out);
}

void TstDataModule::fileServices()
{
    QTemporaryDir dir;
    const QString abc = dir.filePath("abc.bin"), empty = dir.filePath("empty.bin");
    QFile f(abc);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    QFile e(empty);
    QVERIFY(e.open(QIODevice::WriteOnly));
    e.close();
    // `ArquivoParaBase64` encodes the file's bytes: "abc" gives "YWJj". An empty file and a
    // missing file both return the literal "Error", not an empty string.
    QCOMPARE(TdmCorvelle::ArquivoParaBase64(abc), QString("YWJj"));
    QCOMPARE(TdmCorvelle::ArquivoParaBase64(empty), QString("Error"));
    QCOMPARE(TdmCorvelle::ArquivoParaBase64(dir.filePath("missing")), QString("Error"));
    // `TamanhoArquivo` returns the byte count: 3, then 0 for the empty file and -1 for a missing
    // one, which is how absence differs from emptiness.
    QCOMPARE(TdmCorvelle::TamanhoArquivo(abc), qint64(3));
    QCOMPARE(TdmCorvelle::TamanhoArquivo(empty), qint64(0));
    QCOMPARE(TdmCorvelle::TamanhoArquivo(dir.filePath("missing")), qint64(-1));
}

QTEST_GUILESS_MAIN(TstDataModule)
#include "tst_datamodule.moc"
