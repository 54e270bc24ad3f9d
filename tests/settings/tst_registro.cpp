// The settings store on real database files and a registry file in a temporary folder.
#include "SettingsFixture.h"
#include "support/FileBytes.h"

#include "settings/Registro.h"
#include "db/Error.h"
#include "platform/Clock.h"
#include "platform/RegistryFile.h"

using namespace corvelle;
using namespace corvelle::settings;
using corvelle::testing::readBytes;
using namespace Qt::Literals::StringLiterals;

namespace {
// This is the registry path, as TRegistro and RegistryFile take it, of the print options for the
// report kind that the tests use most. It has a leading backslash and no hive name.
const QString Laudo = uR"(\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO)"_s;
} // namespace

// Every slot builds its own SettingsFixture, with its own database and registry file paths.
// SettingsFixture(false) leaves the database unreachable.
class TstRegistro : public QObject {
    Q_OBJECT
private slots:
    void freshUserGetsLaudoKeyWithOneCopy();
    void missingRegistryValueStoresDefault_data();
    void missingRegistryValueStoresDefault();
    void registryValueAlreadyStoredIsReturned();
    void gravarOpcaoWritesRegistryByType_data();
    void gravarOpcaoWritesRegistryByType();
    void registryValueOfAnotherTypeIsRaised();
    void missingOpcoesRowInsertedEmptyAndFoundAgain();
    void storedOpcoesValueIsReturned();
    void nullValorIsNullAndNotOverwritten();
    void timeOptionDefaultsToTimeOfDay();
    void apostropheRoundTrips_data();
    void apostropheRoundTrips();
    void unreachableDatabase();
    void unreachableDatabaseOnWrite();
    void tooLongValueRaisesExecutaSqlText();
    void reservedAndOutsideNumbersAreRefused();
    void modelTextForTheWindow();
};

// The first read of a registry option creates both the file and the key, and it stores the default
// from the option table before returning that default.
void TstRegistro::freshUserGetsLaudoKeyWithOneCopy()
{
    SettingsFixture f;
    QVERIFY(!QFile::exists(f.registryPath));
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    const db::Value v = registro.LerOpcao(op::rcNumCopiasLaud);
    QVERIFY(v.isInteger());
    QCOMPARE(v.toInt(), 1);

    // RegistryFile reopens the file that TRegistro wrote, so what is checked here is what was
    // persisted, not a cached value.
    platform::RegistryFile reg(f.registryPath);
    QVERIFY(reg.keyExists(Laudo));
    QVERIFY(reg.openKey(Laudo, false));
    QCOMPARE(reg.readInteger(u"rcNumCopiasLaud"_s), 1);
    // The file is in REGEDIT4 text form. The key is written under HKEY_CURRENT_USER, and integers
    // are written as dword with eight hex digits.
    const QByteArray text = readBytes(f.registryPath);
    QVERIFY(text.startsWith("REGEDIT4"));
    QVERIFY(text.contains(R"([HKEY_CURRENT_USER\SOFTWARE\Brovane\Talvora\IMPRESSAO\LAUDO])"));
    QVERIFY(text.contains(R"("rcNumCopiasLaud"=dword:00000001)"));
    QVERIFY2(f.boxes.boxes().empty(), qPrintable(f.boxes.texts().join('\n')));
    QVERIFY(!f.dm.trMultiUso.inTransaction());
}

// Each row names an option number, the registry path and value name it maps to, the default
// expected back, and the exact line the file must then hold. As a worked number, 480 is written as
// dword:000001e0 and 100 as dword:00000064. Booleans are written as dword 0 or 1.
void TstRegistro::missingRegistryValueStoresDefault_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("registryPath");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("esperado");
    QTest::addColumn<QByteArray>("linha");
    QTest::newRow("B true") << 192 << Laudo << "rcMostraCaixaLaud" << QVariant(true)
                            << QByteArray(R"("rcMostraCaixaLaud"=dword:00000001)");
    QTest::newRow("B false") << 222 << uR"(\SOFTWARE\Brovane\Talvora\IMPRIMELOGO)"_s << "rcImprimeLogo"
                             << QVariant(false) << QByteArray(R"("rcImprimeLogo"=dword:00000000)");
    QTest::newRow("I 480") << 151 << uR"(\SOFTWARE\Brovane\Talvora\Forms\Relatorios)"_s << "rcRelPreviewHeight"
                           << QVariant(480) << QByteArray(R"("rcRelPreviewHeight"=dword:000001e0)");
    QTest::newRow("S Default") << 176 << Laudo << "rcImprLaudo" << QVariant(u"Default"_s)
                               << QByteArray(R"("rcImprLaudo"="Default")");
    QTest::newRow("S empty") << 226 << uR"(\SOFTWARE\Brovane\Talvora\FRAGMENTO)"_s << "rcFragmentoGrupo"
                             << QVariant(QString()) << QByteArray(R"("rcFragmentoGrupo"="")");
    // Option 57 keeps its value at the root path itself, not in a subkey.
    QTest::newRow("root key") << 57 << uR"(\SOFTWARE\Brovane\Talvora)"_s << "rcZoom" << QVariant(100)
                              << QByteArray(R"("rcZoom"=dword:00000064)");
}

void TstRegistro::missingRegistryValueStoresDefault()
{
    QFETCH(int, number);
    QFETCH(QString, registryPath);
    QFETCH(QString, key);
    QFETCH(QVariant, esperado);
    QFETCH(QByteArray, linha);
    SettingsFixture f(false); // registry options need no database
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    const db::Value v = registro.LerOpcao(number);
    if (esperado.typeId() == QMetaType::Bool) {
        QVERIFY(v.isBool());
        QCOMPARE(v.toBool(), esperado.toBool());
    } else if (esperado.typeId() == QMetaType::Int) {
        QVERIFY(v.isInteger());
        QCOMPARE(v.toInt(), esperado.toInt());
    } else {
        QVERIFY(v.isText());
        QCOMPARE(v.toString(), esperado.toString());
    }
    platform::RegistryFile reg(f.registryPath);
    QVERIFY(reg.openKey(registryPath, false));
    QVERIFY(reg.valueExists(key));
    // On failure, the whole file is printed so that the wrong line can be seen.
    QVERIFY2(readBytes(f.registryPath).contains(linha), readBytes(f.registryPath).constData());
    QVERIFY(f.boxes.boxes().empty());
}

void TstRegistro::registryValueAlreadyStoredIsReturned()
{
    // The block ends before TRegistro reads, so RegistryFile is destroyed first. The values are
    // then already in the file when TRegistro opens it.
    SettingsFixture f(false);
    {
        platform::RegistryFile reg(f.registryPath);
        QVERIFY(reg.openKey(Laudo, true));
        reg.writeInteger(u"rcNumCopiasLaud"_s, 3);
        reg.writeBool(u"rcMostraCaixaLaud"_s, false);
        reg.writeString(u"rcImprLaudo"_s, u"Impressora da Recepção"_s);
    }
    // Stored registry values win over the defaults, and this includes a stored false for an option
    // whose default is 1.
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    QCOMPARE(registro.LerOpcao(184).toInt(), 3);
    QCOMPARE(registro.LerOpcao(192).toBool(), false);
    QCOMPARE(registro.LerOpcao(176).toString(), u"Impressora da Recepção"_s);
}

// The written value may arrive as text. The expected value is read back in the option's own type,
// so "True" turns into true and "640" turns into 640, which the file holds as dword:00000280.
void TstRegistro::gravarOpcaoWritesRegistryByType_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<QVariant>("lido");
    QTest::newRow("192 false") << 192 << QVariant(false) << QByteArray(R"("rcMostraCaixaLaud"=dword:00000000)")
                               << QVariant(false);
    QTest::newRow("188 true") << 188 << QVariant(true) << QByteArray(R"("rcAgrLaud"=dword:00000001)")
                              << QVariant(true);
    QTest::newRow("B from text") << 188 << QVariant(u"True"_s) << QByteArray(R"("rcAgrLaud"=dword:00000001)")
                                 << QVariant(true);
    QTest::newRow("184 as 2") << 184 << QVariant(2) << QByteArray(R"("rcNumCopiasLaud"=dword:00000002)")
                              << QVariant(2);
    QTest::newRow("I from text") << 153 << QVariant(u"640"_s) << QByteArray(R"("rcRelPreviewWidth"=dword:00000280)")
                                 << QVariant(640);
    QTest::newRow("S") << 174 << QVariant(u"Zebra"_s) << QByteArray(R"("rcImprProt"="Zebra")")
                       << QVariant(u"Zebra"_s);
}

void TstRegistro::gravarOpcaoWritesRegistryByType()
{
    QFETCH(int, number);
    QFETCH(QVariant, valor);
    QFETCH(QByteArray, linha);
    QFETCH(QVariant, lido);
    SettingsFixture f(false);
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    // For a registry option, GravarOpcao returns true, and it writes through to the file at once.
    QVERIFY(registro.GravarOpcao(number, db::Value::fromVariant(valor)));
    QVERIFY2(readBytes(f.registryPath).contains(linha), readBytes(f.registryPath).constData());
    // Integers read back from the registry come out of toVariant as a 64-bit integer. The expected
    // int is therefore widened to qint64 before the compare, while bools and texts are compared as
    // they are.
    QCOMPARE(registro.LerOpcao(number).toVariant(), lido.typeId() == QMetaType::Int ? QVariant(qint64(lido.toInt())) : lido);
    QVERIFY(f.boxes.boxes().empty());
}

// A value that has the option's name but the wrong stored kind, here text under an integer option,
// surfaces as a platform::RegistryError naming that value. It is not replaced by the default.
void TstRegistro::registryValueOfAnotherTypeIsRaised()
{
    SettingsFixture f(false);
    {
        platform::RegistryFile reg(f.registryPath);
        QVERIFY(reg.openKey(Laudo, true));
        reg.writeString(u"rcNumCopiasLaud"_s, u"dois"_s);
    }
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    try {
        registro.LerOpcao(184);
        QFAIL("no error raised");
    } catch (const platform::RegistryError &e) {
        QCOMPARE(e.text(), u"Invalid data type for 'rcNumCopiasLaud'"_s);
    }
    // the key is closed again: the next call opens its own path
    QCOMPARE(registro.LerOpcao(176).toString(), u"Default"_s);
}

// For a G option with no OPCOES row, the first read inserts the row with an empty VALOR that is
// not null, and it returns empty text.
void TstRegistro::missingOpcoesRowInsertedEmptyAndFoundAgain()
{
    SettingsFixture f;
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    QVERIFY(f.query(u"select * from OPCOES where CHAVE = 'rcModLaud'"_s).empty());

    const db::Value primeiro = registro.LerOpcao(op::rcModLaud);
    QVERIFY(primeiro.isText());
    QCOMPARE(primeiro.toString(), QString());
    auto rs = f.query(u"select VALOR from OPCOES where CHAVE = 'rcModLaud'"_s);
    QCOMPARE(rs.size(), 1);
    QVERIFY(!rs.at(0, u"VALOR").isNull());
    QCOMPARE(rs.at(0, u"VALOR").toString(), QString());
    // the G row still names its registry path, which is created
    QVERIFY(platform::RegistryFile(f.registryPath).keyExists(Laudo));

    // a second read finds the row: it returns what is stored now, inserting nothing
    f.execute(u"update OPCOES set VALOR = 'Laudo Padrão' where CHAVE = 'rcModLaud'"_s);
    QCOMPARE(registro.LerOpcao(op::rcModLaud).toString(), u"Laudo Padrão"_s);
    QCOMPARE(f.query(u"select * from OPCOES"_s).size(), 1);
    QVERIFY2(f.boxes.boxes().empty(), qPrintable(f.boxes.texts().join('\n')));
    QVERIFY(!f.dm.trMultiUso.inTransaction());
}

// A stored VALOR is returned as text, even where it differs from the default.
void TstRegistro::storedOpcoesValueIsReturned()
{
    SettingsFixture f;
    f.execute(u"insert into OPCOES (CHAVE, VALOR) values ('rcRelPdf_CompactarImagem', '0')"_s);
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    QCOMPARE(registro.LerOpcao(op::rcRelPdf_CompactarImagem).toString(), u"0"_s); // default is "1"
    // For an option with no row, the read returns the table default, "0" for rcUsarPDF, and
    // inserts a row holding it.
    QCOMPARE(registro.LerOpcao(op::rcUsarPDF).toString(), u"0"_s);
    QCOMPARE(f.query(u"select VALOR from OPCOES where CHAVE = 'rcUsarPDF'"_s).at(0, u"VALOR").toString(), u"0"_s);
}

// A NULL VALOR counts as a stored value. Each read returns null, and the default never replaces
// it.
void TstRegistro::nullValorIsNullAndNotOverwritten()
{
    SettingsFixture f;
    f.execute(u"insert into OPCOES (CHAVE, VALOR) values ('rcIndPecas', NULL)"_s);
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    QVERIFY(registro.LerOpcao(op::rcIndPecas).isNull());
    QVERIFY(registro.LerOpcao(op::rcIndPecas).isNull());
    const auto rs = f.query(u"select VALOR from OPCOES where CHAVE = 'rcIndPecas'"_s);
    QCOMPARE(rs.size(), 1);
    QVERIFY(rs.at(0, u"VALOR").isNull());
    QVERIFY(f.boxes.boxes().empty());
}

// The injected clock makes the time-of-day default predictable.
void TstRegistro::timeOptionDefaultsToTimeOfDay()
{
    SettingsFixture f;
    platform::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 35, 20)));
    TRegistro registro(f.dm, f.boxes, f.registryPath, clock);
    const int hora = 197;
    // Option 197 is the only H option in the table, and its default is the clock's time of day,
    // not a fixed text.
    QCOMPARE(option(hora).type, OptionType::H);
    const db::Value v = registro.LerOpcao(hora);
    QVERIFY(v.isTime());
    QCOMPARE(v.toString(), u"14:35:20"_s);
    // Moving the clock forward one hour shows that the second read returns the stored time.
    clock.advanceSecs(3600);
    QCOMPARE(registro.LerOpcao(hora).toString(), u"14:35:20"_s); // stored, not the clock again
    QCOMPARE(f.query(u"select VALOR from OPCOES where CHAVE = 'rcHrEmiRelLauLib'"_s).at(0, u"VALOR").toString(),
             u"14:35:20"_s);
}

// jaExiste chooses whether GravarOpcao has to insert a new rcModLaud row or update an existing
// one. The values hold apostrophes and SQL text that must be stored as plain data.
void TstRegistro::apostropheRoundTrips_data()
{
    QTest::addColumn<bool>("jaExiste");
    QTest::addColumn<QString>("valor");
    QTest::newRow("insert") << false << u"Laudo D'Ávila"_s;
    QTest::newRow("update") << true << u"O'Neil's 'modelo'"_s;
    QTest::newRow("statement inside") << true << u"x'); delete from OPCOES; --"_s;
}

void TstRegistro::apostropheRoundTrips()
{
    QFETCH(bool, jaExiste);
    QFETCH(QString, valor);
    SettingsFixture f;
    // The rcIndPecas row is a bystander. If a quoted value escaped its literal, for example into
    // the delete in the last data row, this row would be lost.
    f.execute(u"insert into OPCOES (CHAVE, VALOR) values ('rcIndPecas', '1')"_s);
    if (jaExiste)
        f.execute(u"insert into OPCOES (CHAVE, VALOR) values ('rcModLaud', 'antigo')"_s);
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    // The value that comes back from LerOpcao and the value in the table must both equal the
    // input, apostrophes included.
    QVERIFY(registro.GravarOpcao(op::rcModLaud, valor));
    QCOMPARE(registro.LerOpcao(op::rcModLaud).toString(), valor);
    QCOMPARE(f.query(u"select VALOR from OPCOES where CHAVE = 'rcModLaud'"_s).at(0, u"VALOR").toString(), valor);
    QCOMPARE(f.query(u"select * from OPCOES"_s).size(), 2); // the other row untouched
    QVERIFY2(f.boxes.boxes().empty(), qPrintable(f.boxes.texts().join('\n')));
}

// Without a database, reading a G option gives empty text, not null, along with one error box.
void TstRegistro::unreachableDatabase()
{
    SettingsFixture f(false);
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    const db::Value v = registro.LerOpcao(op::rcModLaud);
    QVERIFY(v.toString().isEmpty());
    QVERIFY(v.isText());
    QCOMPARE(f.boxes.boxes().size(), size_t(1));
    const auto &box = f.boxes.boxes()[0];
    QCOMPARE(box.caption, u"Erro"_s);
    QCOMPARE(box.icon, platform::MessageIcon::Error);
    // The box text is built from lines joined by carriage returns only. It names the select that
    // failed, and the engine's own message follows.
    const QString inicio = u"Não foi possível ler as configurações\rNão foi possível executar o script:\r"
                           "select Chave, Valor from Opcoes where Chave = 'rcModLaud'\rMensagem: "_s;
    QVERIFY2(box.text.startsWith(inicio), qPrintable(box.text));
    QVERIFY(box.text.size() > inicio.size()); // the engine's reason follows
    QVERIFY(!f.dm.trMultiUso.inTransaction());

    // registry options still work, with no further box
    QCOMPARE(registro.LerOpcao(op::rcNumCopiasLaud).toInt(), 1);
    QVERIFY(registro.GravarOpcao(op::rcMostraCaixaLaud, false));
    QCOMPARE(registro.LerOpcao(op::rcMostraCaixaLaud).toBool(), false);
    QCOMPARE(f.boxes.boxes().size(), size_t(1));
}

// A failed write both shows a box and throws db::Error. The failing statement is the update, so
// with no database the write fails before any insert is tried.
void TstRegistro::unreachableDatabaseOnWrite()
{
    SettingsFixture f(false);
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    try {
        registro.GravarOpcao(op::rcModLaud, u"Laudo"_s);
        QFAIL("no error raised");
    } catch (const db::Error &e) {
        QVERIFY2(e.text().startsWith(u"Erro ExecutaSQL - Acção: update OPCOES set VALOR ='Laudo' where Chave = "
                                     "'rcModLaud' - Erro: "_s),
                 qPrintable(e.text()));
    }
    QCOMPARE(f.boxes.texts(), QStringList{u"Não foi possível salvar as alterações!"_s});
    QCOMPARE(f.boxes.boxes()[0].caption, u"Erro"_s);
    QCOMPARE(f.boxes.boxes()[0].icon, platform::MessageIcon::Error);
}

// A 60-character value is longer than the 50 that OPCOES.VALOR holds. With the database reachable
// and no row, the statement that fails is the insert, and its full text appears in the error.
void TstRegistro::tooLongValueRaisesExecutaSqlText()
{
    SettingsFixture f;
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    const QString longo(60, u'x');
    try {
        registro.GravarOpcao(op::rcModGuia, longo);
        QFAIL("no error raised");
    } catch (const db::Error &e) {
        QVERIFY2(e.text().startsWith(u"Erro ExecutaSQL - Acção: insert into OPCOES (CHAVE,VALOR) values('rcModGuia','"_s
                                     + longo + u"') - Erro: "_s),
                 qPrintable(e.text()));
    }
    // Nothing is stored and the transaction is closed, so the failed insert leaves no partial
    // state.
    QVERIFY(f.query(u"select * from OPCOES"_s).empty());
    QVERIFY(!f.dm.trMultiUso.inTransaction());
}

// Numbers 36 and 37 are reserved rows and throw std::invalid_argument. Numbers outside 0 to 238
// throw std::out_of_range. A text that does not parse as an integer option's value also throws
// std::invalid_argument.
void TstRegistro::reservedAndOutsideNumbersAreRefused()
{
    SettingsFixture f(false);
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, registro.LerOpcao(36));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, registro.GravarOpcao(37, u"x"_s));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, registro.LerOpcao(239));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, registro.LerOpcao(-1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, registro.GravarOpcao(op::rcNumCopiasLaud, u"duas"_s));
    // The refused write must leave nothing behind: either there is no registry file, or the file
    // does not hold that value.
    QVERIFY(!QFile::exists(f.registryPath) || !readBytes(f.registryPath).contains("rcNumCopiasLaud"));
    QVERIFY(f.boxes.boxes().empty());
}

void TstRegistro::modelTextForTheWindow()
{
    SettingsFixture f;
    TRegistro registro(f.dm, f.boxes, f.registryPath);
    QVERIFY(!QFile::exists(f.registryPath)); // creating the store reads and writes nothing
    // defaultLaudoModelText reads rcModLaud, so the first call inserts that option's empty row, as
    // LerOpcao does.
    QCOMPARE(defaultLaudoModelText(registro), QString());
    QCOMPARE(f.query(u"select * from OPCOES where CHAVE = 'rcModLaud'"_s).size(), 1);
    f.execute(u"update OPCOES set VALOR = 'Modelo Unimed' where CHAVE = 'rcModLaud'"_s);
    QCOMPARE(defaultLaudoModelText(registro), u"Modelo Unimed"_s);
    // A NULL model reaches the window as an empty string.
    f.execute(u"update OPCOES set VALOR = NULL where CHAVE = 'rcModLaud'"_s);
    QCOMPARE(defaultLaudoModelText(registro), QString());
    QVERIFY(f.boxes.boxes().empty());

    // without a database the window's step goes on with no model, after the box
    SettingsFixture semBanco(false);
    // Without a database, the helper still returns an empty string, after the single error box.
    TRegistro semBancoRegistro(semBanco.dm, semBanco.boxes, semBanco.registryPath);
    QCOMPARE(defaultLaudoModelText(semBancoRegistro), QString());
    QCOMPARE(semBanco.boxes.boxes().size(), size_t(1));
}

QTEST_GUILESS_MAIN(TstRegistro)
#include "tst_registro.moc"
