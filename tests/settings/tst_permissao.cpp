// The permission check against Talvora's security tables in a real database file.
#include "SettingsFixture.h"

#include "settings/Permissao.h"

using namespace corvelle;
using namespace corvelle::settings;
using namespace Qt::Literals::StringLiterals;

// Each slot builds its own SettingsFixture, so the security rows that one data row inserts never
// reach another data row or another slot.
class TstPermissao : public QObject {
    Q_OBJECT
private slots:
    void grantedThroughAdministradorsGroups_data();
    void grantedThroughAdministradorsGroups();
    void unreachableDatabase();
    void failedQueryIsRolledBack();
    void actionTable();
};

// A membership string is split at its first slash into user id and group id, and a permission
// string into group id and action id. The expected result is true only where a group of the
// Administrador user holds the asked action. A grant through another user's group, or a grant of
// another action, counts for nothing, and empty tables deny.
void TstPermissao::grantedThroughAdministradorsGroups_data()
{
    QTest::addColumn<QStringList>("membros");    // "user/group"
    QTest::addColumn<QStringList>("permissoes"); // "group/action id"
    QTest::addColumn<int>("acao");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("two groups, one holds it")
        << QStringList{u"Administrador/Recepcao"_s, u"Administrador/Laudos"_s}
        << QStringList{u"Laudos/RelAltCmd"_s, u"Recepcao/ExaRecCmd"_s} << acao::RelAltCmd << true;
    QTest::newRow("both groups hold it")
        << QStringList{u"Administrador/Recepcao"_s, u"Administrador/Laudos"_s}
        << QStringList{u"Laudos/HabilitarTrocaModeloCmd"_s, u"Recepcao/HabilitarTrocaModeloCmd"_s}
        << acao::HabilitarTrocaModeloCmd << true;
    QTest::newRow("only another user's group")
        << QStringList{u"Administrador/Recepcao"_s, u"maria/Gerencia"_s}
        << QStringList{u"Gerencia/VisualizaLaudoAntesEntregaCmd"_s} << acao::VisualizaLaudoAntesEntregaCmd
        << false;
    QTest::newRow("another action only")
        << QStringList{u"Administrador/Laudos"_s} << QStringList{u"Laudos/RelAltCmd"_s}
        << acao::HabilitarTrocaModeloCmd << false;
    QTest::newRow("no security rows") << QStringList{} << QStringList{} << acao::RelAltCmd << false;
}

void TstPermissao::grantedThroughAdministradorsGroups()
{
    QFETCH(QStringList, membros);
    QFETCH(QStringList, permissoes);
    QFETCH(int, acao);
    QFETCH(bool, esperado);
    SettingsFixture f;
    // section(u'/', 0, 0) takes the text before the first slash and section(u'/', 1) takes
    // everything after it, so "Administrador/Laudos" gives 'Administrador' and 'Laudos'.
    for (const QString &m : membros)
        f.execute(u"insert into segusuariosgrupos (usuarioid, grupoid) values ('%1', '%2')"_s.arg(
            m.section(u'/', 0, 0), m.section(u'/', 1)));
    for (const QString &p : permissoes)
        f.execute(u"insert into segpermissoes (grupoid, acaoid) values ('%1', '%2')"_s.arg(
            p.section(u'/', 0, 0), p.section(u'/', 1)));
    // The check takes the data module, the box sink and an action number, and it answers with a
    // plain bool.
    QCOMPARE(TemPermissao(f.dm, f.boxes, acao), esperado);
    QCOMPARE(TemPermissao(f.dm, f.boxes, acao), esperado); // asked again, asked the database again
    // A successful check shows no box; when one does appear, its texts are printed as the failure
    // message.
    QVERIFY2(f.boxes.boxes().empty(), qPrintable(f.boxes.texts().join('\n')));
    // Whether the answer is a grant or a denial, the shared transaction must be closed again
    // afterwards.
    QVERIFY(!f.dm.trMultiUso.inTransaction());
}

void TstPermissao::unreachableDatabase()
{
    // With no reachable database, the check denies and shows exactly one box with the caption Erro
    // and an error icon, rather than throwing.
    SettingsFixture f(false);
    QCOMPARE(TemPermissao(f.dm, f.boxes, acao::RelAltCmd), false);
    QCOMPARE(f.boxes.texts(), QStringList{u"Não foi possível identificar permissão!"_s});
    QCOMPARE(f.boxes.boxes()[0].caption, u"Erro"_s);
    QCOMPARE(f.boxes.boxes()[0].icon, platform::MessageIcon::Error);
}

void TstPermissao::failedQueryIsRolledBack()
{
    // The extra script drops segpermissoes, so the membership row can be inserted but the
    // permission query then fails inside the shared transaction.
    SettingsFixture f(true, u"\nDROP TABLE segpermissoes;\n"_s);
    f.execute(u"insert into segusuariosgrupos (usuarioid, grupoid) values ('Administrador', 'Laudos')"_s);
    // A failed query counts as a denial and shows the same box as an unreachable database.
    QCOMPARE(TemPermissao(f.dm, f.boxes, acao::RelAltCmd), false);
    QCOMPARE(f.boxes.texts(), QStringList{u"Não foi possível identificar permissão!"_s});
    QVERIFY(!f.dm.trMultiUso.inTransaction());
    // the shared transaction is usable again by the next caller
    QCOMPARE(f.dm.ConsultaMultiUso(u"select grupoid from segusuariosgrupos"_s).size(), 1);
}

// securityActions() holds 88 entries, each numbered by its position from 0 to 87. Each id is
// non-empty and has no apostrophe, because an apostrophe would end a quoted SQL literal such as
// the '%2' used in the inserts above.
void TstPermissao::actionTable()
{
    const auto acoes = securityActions();
    QCOMPARE(acoes.size(), size_t(88));
    QSet<QString> ids;
    for (size_t i = 0; i < acoes.size(); ++i) {
        QCOMPARE(acoes[i].number, int(i));
        QVERIFY(!acoes[i].id.isEmpty() && !acoes[i].id.contains(u'\''));
        ids.insert(acoes[i].id);
    }
    // Reaching 88 distinct ids after 88 inserts proves that no id is repeated.
    QCOMPARE(ids.size(), 88);
    QCOMPARE(securityAction(0).id, u"BackFazCmd"_s);
    QCOMPARE(securityAction(3).id, u"ROLE_PODER_SER_CITOTECNICO"_s);
    QCOMPARE(securityAction(5).id, u"VisualizaLaudoAntesEntregaCmd"_s);
    QCOMPARE(securityAction(5).description, u"Exame: Visualizar Impressão antes da liberação"_s);
    QCOMPARE(securityAction(11).id, u"HabilitarTrocaModeloCmd"_s);
    QCOMPARE(securityAction(11).description, u"Relatório: habilitar troca de modelo"_s);
    QCOMPARE(securityAction(82).id, u"RelAltCmd"_s);
    QCOMPARE(securityAction(82).description, u"Relatório: Alterar"_s);
    QCOMPARE(securityAction(87).id, u"FabricaRelatorioCmd"_s);
    // Number 88 is one past the end. It throws std::out_of_range and is never clamped to the last
    // entry.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, securityAction(88));
}

QTEST_GUILESS_MAIN(TstPermissao)
#include "tst_permissao.moc"
