// The option table: the rows Talvora defines in full and the rules every row keeps. Its size
// and its counts per type are checked when it is compiled.
#include "settings/OptionTable.h"

#include <QSet>
#include <QTest>

using namespace corvelle::settings;
using namespace Qt::Literals::StringLiterals;

namespace {
// Every non-empty registry path in the table must equal this key or lie below it.
const QString Base = uR"(\SOFTWARE\Brovane\Talvora)"_s;
}

class TstOptionTable : public QObject {
    Q_OBJECT
private slots:
    void talvoraRows_data();
    void talvoraRows();
    void everyRowKeepsTheRules();
    void everySubKeyIsUsed_data();
    void everySubKeyIsUsed();
    void outsideNumbersAreRefused();
};

void TstOptionTable::talvoraRows_data()
{
    // Each of the 41 rows that the table takes in full from Talvora is checked field by field.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("key");
    QTest::addColumn<char>("type");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("registryPath");
    // number, key, type, default, registry path below the Talvora key ("-" for none)
    const char *const linhas[][5] = {
        {"56", "rcUsarPDF", "G", "0", R"(-)"},
        {"57", "rcZoom", "I", "100", R"()"},
        {"58", "rcTipoZoom", "I", "1", R"()"},
        {"65", "rcCertificadoDigital", "G", "0", R"(-)"},
        {"66", "rcRelPdf_RtfAsTexto", "G", "0", R"(-)"},
        {"67", "rcRelPdf_CompactarImagem", "G", "1", R"(-)"},
        {"125", "rcRelPreviewMode", "I", "1", R"(\Forms\Relatorios)"},
        {"126", "rcSalvarPosicaoLaudo", "B", "0", R"()"},
        {"149", "rcRelPreviewEstado", "I", "0", R"(\Forms\Relatorios)"},
        {"150", "rcRelPreviewTop", "I", "1", R"(\Forms\Relatorios)"},
        {"151", "rcRelPreviewHeight", "I", "480", R"(\Forms\Relatorios)"},
        {"152", "rcRelPreviewLeft", "I", "135", R"(\Forms\Relatorios)"},
        {"153", "rcRelPreviewWidth", "I", "505", R"(\Forms\Relatorios)"},
        {"154", "rcRelPreviewZoom", "I", "100", R"(\Forms\Relatorios)"},
        {"173", "rcIndPecas", "G", "0", R"(-)"},
        {"174", "rcImprProt", "S", "Default", R"(\IMPRESSAO\PROTOCOLO)"},
        {"175", "rcImprRasc", "S", "Default", R"(\IMPRESSAO\RASCUNHO)"},
        {"176", "rcImprLaudo", "S", "Default", R"(\IMPRESSAO\LAUDO)"},
        {"177", "rcImprDaGe", "S", "Default", R"(\IMPRESSAO\DADOSGERAIS)"},
        {"178", "rcModProt", "G", "", R"(\IMPRESSAO\PROTOCOLO)"},
        {"179", "rcModRasc", "G", "", R"(\IMPRESSAO\RASCUNHO)"},
        {"180", "rcModLaud", "G", "", R"(\IMPRESSAO\LAUDO)"},
        {"181", "rcModDaGe", "G", "", R"(\IMPRESSAO\DADOSGERAIS)"},
        {"182", "rcNumCopiasProt", "I", "1", R"(\IMPRESSAO\PROTOCOLO)"},
        {"183", "rcNumCopiasRasc", "I", "1", R"(\IMPRESSAO\RASCUNHO)"},
        {"184", "rcNumCopiasLaud", "I", "1", R"(\IMPRESSAO\LAUDO)"},
        {"185", "rcNumCopiasDaGe", "I", "1", R"(\IMPRESSAO\DADOSGERAIS)"},
        {"186", "rcAgrProt", "B", "0", R"(\IMPRESSAO\PROTOCOLO)"},
        {"187", "rcAgrRasc", "B", "0", R"(\IMPRESSAO\RASCUNHO)"},
        {"188", "rcAgrLaud", "B", "0", R"(\IMPRESSAO\LAUDO)"},
        {"189", "rcAgrDaGe", "B", "0", R"(\IMPRESSAO\DADOSGERAIS)"},
        {"190", "rcMostraCaixaProt", "B", "1", R"(\IMPRESSAO\PROTOCOLO)"},
        {"191", "rcMostraCaixaRasc", "B", "1", R"(\IMPRESSAO\RASCUNHO)"},
        {"192", "rcMostraCaixaLaud", "B", "1", R"(\IMPRESSAO\LAUDO)"},
        {"193", "rcMostraCaixaDaGe", "B", "1", R"(\IMPRESSAO\DADOSGERAIS)"},
        {"222", "rcImprimeLogo", "B", "0", R"(\IMPRIMELOGO)"},
        {"223", "rcEtiqNaoImprimirRegiao", "B", "0", R"(\ETIQUETAS)"},
        {"224", "rcEtiqImpressora", "S", "0", R"(\ETIQUETAS)"},
        {"226", "rcFragmentoGrupo", "S", "", R"(\FRAGMENTO)"},
        {"227", "rcFragmentoRegiao", "S", "", R"(\FRAGMENTO)"},
        {"237", "rcModGuia", "G", "", R"(-)"},
    };
    // Each row is named after its number. "-" stands for no registry path and is expected as an
    // empty string, while an empty path means the Talvora key itself.
    for (const auto &l : linhas) {
        const QString registryPath = QString::fromLatin1(l[4]);
        QTest::newRow(l[0]) << QByteArray(l[0]).toInt() << QString::fromLatin1(l[1]) << l[2][0]
                            << QString::fromLatin1(l[3]) << (registryPath == u"-"_s ? QString() : Base + registryPath);
    }
}

void TstOptionTable::talvoraRows()
{
    QFETCH(int, number);
    QFETCH(QString, key);
    QFETCH(char, type);
    QFETCH(QString, defaultText);
    QFETCH(QString, registryPath);
    // Rows from this list must be neither inferred nor reserved, which sets them apart from the
    // rest of the table.
    const Option &o = option(number);
    QCOMPARE(o.number, number);
    QCOMPARE(o.key, key);
    QCOMPARE(char(o.type), type);
    QCOMPARE(o.defaultText, defaultText);
    QCOMPARE(o.registryPath, registryPath);
    QVERIFY(!o.inferred);
    QVERIFY(!o.reserved);
}

void TstOptionTable::everyRowKeepsTheRules()
{
    // Keys are collected in lower case, so two keys that differ only in case count as duplicates.
    QSet<QString> chaves;
    int talvora = 0;
    for (const Option &o : optionTable()) {
        const QByteArray onde = QByteArray::number(o.number) + ' ' + o.key.toLatin1();
        // Numbers 36 and 37 are the only reserved rows and have no key; they are exempt from every
        // other rule.
        if (o.number == 36 || o.number == 37) {
            QVERIFY2(o.reserved && o.key.isEmpty(), onde);
            continue;
        }
        QVERIFY2(!o.reserved && o.key.startsWith(u"rc"_s), onde);
        QVERIFY2(!chaves.contains(o.key.toLower()), onde);
        chaves.insert(o.key.toLower());
        talvora += !o.inferred;
        QVERIFY2(o.key.size() <= 50, onde); // OPCOES.CHAVE
        if (!o.registryPath.isEmpty())
            QVERIFY2(o.registryPath == Base || o.registryPath.startsWith(Base + u'\\'), onde);
        switch (o.type) {
        case OptionType::B:
            QVERIFY2(o.defaultText == u"0"_s || o.defaultText == u"1"_s, onde);
            QVERIFY2(!o.registryPath.isEmpty(), onde);
            break;
        case OptionType::I: {
            bool ok = false;
            o.defaultText.toInt(&ok);
            QVERIFY2(ok, onde);
            QVERIFY2(!o.registryPath.isEmpty(), onde);
            break;
        }
        case OptionType::S:
            QVERIFY2(!o.registryPath.isEmpty(), onde);
            break;
        case OptionType::G:
            // only the four report models keep a registry path
            QVERIFY2(o.registryPath.isEmpty() || (o.number >= 178 && o.number <= 181), onde);
            QVERIFY2(o.defaultText.size() <= 50, onde); // OPCOES.VALOR
            break;
        case OptionType::H:
            // An H row carries neither a path nor a default.
            QVERIFY2(o.registryPath.isEmpty() && o.defaultText.isEmpty(), onde);
            break;
        }
        // Neither the key nor the default may contain a single quote.
        QVERIFY2(!o.key.contains(u'\'') && !o.defaultText.contains(u'\''), onde);
    }
    // 237 distinct keys plus the two reserved rows make 239 rows. 41 of them are not inferred, the
    // same count as the rows listed in talvoraRows.
    QCOMPARE(chaves.size(), 237);
    QCOMPARE(talvora, 41);
}

void TstOptionTable::everySubKeyIsUsed_data()
{
    QTest::addColumn<QString>("subchave");
    // The empty name stands for the Talvora key itself and gets the row name "Talvora".
    for (const char *s : {"", "Forms", "Forms\\Relatorios", "Citologia", "Cogos", "Migos", "Magos", "DescCod",
                          "Topografia", "INTERNET", "IMPRESSAO\\PROTOCOLO", "IMPRESSAO\\RASCUNHO",
                          "IMPRESSAO\\LAUDO", "IMPRESSAO\\DADOSGERAIS", "IMPRESSAO\\RECIBO",
                          "ASSINATURAELETRONICA", "ETIQUETAS", "FRAGMENTO", "LOTES", "EXIGIR", "PROXIMAETAPA",
                          "IMPRIMELOGO"})
        QTest::newRow(*s ? s : "Talvora") << QString::fromLatin1(s);
}

void TstOptionTable::everySubKeyIsUsed()
{
    QFETCH(QString, subchave);
    // A subkey counts as used when at least one option has exactly this path; being a prefix of a
    // longer path does not count.
    const QString registryPath = subchave.isEmpty() ? Base : Base + u'\\' + subchave;
    bool usado = false;
    for (const Option &o : optionTable())
        usado = usado || o.registryPath == registryPath;
    QVERIFY(usado);
}

void TstOptionTable::outsideNumbersAreRefused()
{
    // option throws std::out_of_range on both sides of the table. The first and last numbers that
    // do exist are checked by their keys.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, option(239));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, option(-1));
    QCOMPARE(option(238).key, u"rcExigirLotes"_s);
    QCOMPARE(option(0).key, u"rcNAOImportarRequisicao"_s);
}

// No application object is needed, because the table is plain data with no widgets.
QTEST_APPLESS_MAIN(TstOptionTable)
#include "tst_optiontable.moc"
