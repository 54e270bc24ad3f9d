// The option table: its counts per type, the rows Talvora defines in full, and the rules every
// row keeps.
#include "settings/TabelaOpcoes.h"

#include <QSet>
#include <QtTest>

using namespace corvelle::settings;
using namespace Qt::Literals::StringLiterals;

namespace {
// This is the root registry path. Every path in the table equals it or lies below it.
const QString Base = uR"(\SOFTWARE\Brovane\Talvora)"_s;
}

class TstTabelaOpcoes : public QObject {
    Q_OBJECT
private slots:
    void countsPerType_data();
    void countsPerType();
    void talvoraRows_data();
    void talvoraRows();
    void everyRowKeepsTheRules();
    void everySubKeyIsUsed_data();
    void everySubKeyIsUsed();
    void outsideNumbersAreRefused();
};

// The five counts add up to 125+55+31+27+1 = 239, which is the table's size. Every row, the
// reserved ones included, therefore carries exactly one of these five types.
void TstTabelaOpcoes::countsPerType_data()
{
    QTest::addColumn<char>("tipo");
    QTest::addColumn<int>("quantos");
    QTest::newRow("G") << 'G' << 125;
    QTest::newRow("B") << 'B' << 55;
    QTest::newRow("I") << 'I' << 31;
    QTest::newRow("S") << 'S' << 27;
    QTest::newRow("H") << 'H' << 1;
}

void TstTabelaOpcoes::countsPerType()
{
    QFETCH(char, tipo);
    QFETCH(int, quantos);
    QCOMPARE(TabelaOpcoes().size(), size_t(239));
    int n = 0;
    for (const Opcao &o : TabelaOpcoes())
        n += char(o.tipo) == tipo;
    QCOMPARE(n, quantos);
}

void TstTabelaOpcoes::talvoraRows_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<char>("tipo");
    QTest::addColumn<QString>("padrao");
    // Each path is relative to Base. An empty path means Base itself, and "-" means the option has
    // no registry path at all.
    QTest::addColumn<QString>("caminho");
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
    // Each data row is named after its number. "-" becomes a null QString, so it compares equal to
    // an option with no path, while "" becomes Base.
    for (const auto &l : linhas) {
        const QString caminho = QString::fromLatin1(l[4]);
        QTest::newRow(l[0]) << QByteArray(l[0]).toInt() << QString::fromLatin1(l[1]) << l[2][0]
                            << QString::fromLatin1(l[3]) << (caminho == u"-"_s ? QString() : Base + caminho);
    }
}

void TstTabelaOpcoes::talvoraRows()
{
    QFETCH(int, numero);
    QFETCH(QString, chave);
    QFETCH(char, tipo);
    QFETCH(QString, padrao);
    QFETCH(QString, caminho);
    // opcao(numero) must return the row whose own number is numero, so the table is indexed by
    // option number.
    const Opcao &o = opcao(numero);
    QCOMPARE(o.numero, numero);
    QCOMPARE(o.chave, chave);
    QCOMPARE(char(o.tipo), tipo);
    QCOMPARE(o.padrao, padrao);
    QCOMPARE(o.caminho, caminho);
    QVERIFY(!o.derivada);
    QVERIFY(!o.reservada);
}

// Number 36 and number 37 are reserved rows with empty keys, and they skip every other rule. Each
// remaining row needs a unique key starting with "rc" that is at most 50 characters long and holds
// no apostrophe. Any path must lie under Base. Each type then adds its own rules for the default
// and the path.
void TstTabelaOpcoes::everyRowKeepsTheRules()
{
    QSet<QString> chaves;
    int talvora = 0;
    for (const Opcao &o : TabelaOpcoes()) {
        const QByteArray onde = QByteArray::number(o.numero) + ' ' + o.chave.toLatin1();
        if (o.numero == 36 || o.numero == 37) {
            QVERIFY2(o.reservada && o.chave.isEmpty(), onde);
            continue;
        }
        QVERIFY2(!o.reservada && o.chave.startsWith(u"rc"_s), onde);
        // Keys are compared through toLower, so two keys that differ only in case also fail.
        QVERIFY2(!chaves.contains(o.chave.toLower()), onde);
        chaves.insert(o.chave.toLower());
        talvora += !o.derivada;
        QVERIFY2(o.chave.size() <= 50, onde); // OPCOES.CHAVE
        if (!o.caminho.isEmpty())
            QVERIFY2(o.caminho == Base || o.caminho.startsWith(Base + u'\\'), onde);
        switch (o.tipo) {
        case TipoOpcao::B:
            QVERIFY2(o.padrao == u"0"_s || o.padrao == u"1"_s, onde);
            QVERIFY2(!o.caminho.isEmpty(), onde);
            break;
        case TipoOpcao::I: {
            bool ok = false;
            o.padrao.toInt(&ok);
            QVERIFY2(ok, onde);
            QVERIFY2(!o.caminho.isEmpty(), onde);
            break;
        }
        case TipoOpcao::S:
            QVERIFY2(!o.caminho.isEmpty(), onde);
            break;
        case TipoOpcao::G:
            // only the four report models keep a registry path
            QVERIFY2(o.caminho.isEmpty() || (o.numero >= 178 && o.numero <= 181), onde);
            QVERIFY2(o.padrao.size() <= 50, onde); // OPCOES.VALOR
            break;
        case TipoOpcao::H:
            QVERIFY2(o.caminho.isEmpty() && o.padrao.isEmpty(), onde);
            break;
        }
        QVERIFY2(!o.chave.contains(u'\'') && !o.padrao.contains(u'\''), onde);
    }
    // 239 rows less the 2 reserved rows leaves 237 distinct keys. The 41 rows that are not derived
    // are exactly the 41 listed in talvoraRows_data.
    QCOMPARE(chaves.size(), 237);
    QCOMPARE(talvora, 41);
}

// The empty subkey stands for the root path, and its data row is given a readable name instead of
// an empty one.
void TstTabelaOpcoes::everySubKeyIsUsed_data()
{
    QTest::addColumn<QString>("subchave");
    for (const char *s : {"", "Forms", "Forms\\Relatorios", "Citologia", "Cogos", "Migos", "Magos", "DescCod",
                          "Topografia", "INTERNET", "IMPRESSAO\\PROTOCOLO", "IMPRESSAO\\RASCUNHO",
                          "IMPRESSAO\\LAUDO", "IMPRESSAO\\DADOSGERAIS", "IMPRESSAO\\RECIBO",
                          "ASSINATURAELETRONICA", "ETIQUETAS", "FRAGMENTO", "LOTES", "EXIGIR", "PROXIMAETAPA",
                          "IMPRIMELOGO"})
        QTest::newRow(*s ? s : "Talvora") << QString::fromLatin1(s);
}

// Each listed subkey must be the path of at least one option, so a subkey that no option uses
// fails.
void TstTabelaOpcoes::everySubKeyIsUsed()
{
    QFETCH(QString, subchave);
    const QString caminho = subchave.isEmpty() ? Base : Base + u'\\' + subchave;
    bool usado = false;
    for (const Opcao &o : TabelaOpcoes())
        usado = usado || o.caminho == caminho;
    QVERIFY(usado);
}

// The valid numbers run from 0 to 238. Both ends are checked by key, and one step past either end
// throws.
void TstTabelaOpcoes::outsideNumbersAreRefused()
{
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, opcao(239));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, opcao(-1));
    QCOMPARE(opcao(238).chave, u"rcExigirLotes"_s);
    QCOMPARE(opcao(0).chave, u"rcNAOImportarRequisicao"_s);
}

QTEST_APPLESS_MAIN(TstTabelaOpcoes)
#include "tst_tabelaopcoes.moc"
