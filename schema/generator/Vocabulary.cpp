/*
 * Holds fixed word lists for building fictitious demo people and addresses, each a function-local
 * static list built on the first call and returned by reference for the rest of the run. The
 * functions share nothing and need no call order, and C++ guarantees each static is initialised
 * once even if several threads call at the same time.
 */
#include "schema/generator/Vocabulary.h"

namespace corvelle::schema::vocabulary {

const QStringList &femaleNames()
{
    // Thirty entries, none empty, so an index drawn as a random number modulo the size is always
    // in range; inserting or reordering entries changes which name a given seed yields wherever
    // names are picked by position.
    static const QStringList names = {
        QStringLiteral("Maria"), QStringLiteral("Ana"), QStringLiteral("Conceição"),
        QStringLiteral("Lúcia"), QStringLiteral("Ângela"), QStringLiteral("Márcia"),
        QStringLiteral("Inês"), QStringLiteral("Fátima"), QStringLiteral("Cecília"),
        QStringLiteral("Letícia"), QStringLiteral("Patrícia"), QStringLiteral("Beatriz"),
        QStringLiteral("Júlia"), QStringLiteral("Helena"), QStringLiteral("Rosângela"),
        QStringLiteral("Vânia"), QStringLiteral("Sônia"), QStringLiteral("Luíza"),
        QStringLiteral("Simone"), QStringLiteral("Cláudia"), QStringLiteral("Débora"),
        QStringLiteral("Glória"), QStringLiteral("Irene"), QStringLiteral("Joana"),
        QStringLiteral("Mônica"), QStringLiteral("Natália"), QStringLiteral("Regina"),
        QStringLiteral("Tânia"), QStringLiteral("Valéria"), QStringLiteral("Zélia"),
    };
    return names;
}

const QStringList &maleNames()
{
    // Twenty-four entries; the accented letters come out as written only if the source is compiled
    // as UTF-8, which QStringLiteral relies on.
    static const QStringList names = {
        QStringLiteral("João"), QStringLiteral("José"), QStringLiteral("Antônio"),
        QStringLiteral("Sebastião"), QStringLiteral("Luís"), QStringLiteral("Márcio"),
        QStringLiteral("André"), QStringLiteral("Cássio"), QStringLiteral("Fábio"),
        QStringLiteral("Jéferson"), QStringLiteral("Vinícius"), QStringLiteral("Otávio"),
        QStringLiteral("Rogério"), QStringLiteral("Sérgio"), QStringLiteral("Túlio"),
        QStringLiteral("Carlos"), QStringLiteral("Pedro"), QStringLiteral("Paulo"),
        QStringLiteral("Raul"), QStringLiteral("Élio"), QStringLiteral("Ícaro"),
        QStringLiteral("Nélson"), QStringLiteral("Osvaldo"), QStringLiteral("Renê"),
    };
    return names;
}

const QStringList &surnames()
{
    // Thirty-three entries; some hold an apostrophe or a space, so code that splices them into SQL
    // text or splits a full name on spaces must allow for that, and one entry also appears in the
    // female name list.
    static const QStringList names = {
        QStringLiteral("Silva"), QStringLiteral("Souza"), QStringLiteral("Gonçalves"),
        QStringLiteral("Magalhães"), QStringLiteral("Simões"), QStringLiteral("Araújo"),
        QStringLiteral("Brandão"), QStringLiteral("Guimarães"), QStringLiteral("Falcão"),
        QStringLiteral("Conceição"), QStringLiteral("Assunção"), QStringLiteral("Romão"),
        QStringLiteral("Estêvão"), QStringLiteral("Patrício"), QStringLiteral("Bastião"),
        QStringLiteral("Pereira"), QStringLiteral("Oliveira"), QStringLiteral("Costa"),
        QStringLiteral("Rodrigues"), QStringLiteral("Martins"), QStringLiteral("Fernandes"),
        QStringLiteral("Schmitt"), QStringLiteral("Müller"), QStringLiteral("Hoffmann"),
        QStringLiteral("Zanella"), QStringLiteral("Dal Pozzo"), QStringLiteral("D'Ávila"),
        QStringLiteral("Sant'Anna"), QStringLiteral("Cardoso"), QStringLiteral("Machado"),
        QStringLiteral("Vieira"), QStringLiteral("Ribeiro"), QStringLiteral("Lopes"),
    };
    return names;
}

const QStringList &streets()
{
    // Fourteen street names with no house number; any number must be added by the caller.
    static const QStringList names = {
        QStringLiteral("Rua Felipe Schmidt"), QStringLiteral("Avenida Beira-Mar Norte"),
        QStringLiteral("Rua Almirante Lamego"), QStringLiteral("Rua Bocaiúva"),
        QStringLiteral("Avenida Mauro Ramos"), QStringLiteral("Rua Conselheiro Mafra"),
        QStringLiteral("Rua Lauro Linhares"), QStringLiteral("Servidão São João"),
        QStringLiteral("Rua Desembargador Vítor Lima"), QStringLiteral("Rodovia Amaro Antônio Vieira"),
        QStringLiteral("Rua Frei Caneca"), QStringLiteral("Avenida Rio Branco"),
        QStringLiteral("Rua São José"), QStringLiteral("Travessa Ângelo Laporta"),
    };
    return names;
}

const QStringList &neighbourhoods()
{
    // Twelve neighbourhoods that are not tied to any particular city in cities(), so every pairing
    // of the two lists is possible.
    static const QStringList names = {
        QStringLiteral("Centro"), QStringLiteral("Trindade"), QStringLiteral("Agronômica"),
        QStringLiteral("Itacorubi"), QStringLiteral("Santa Mônica"), QStringLiteral("Córrego Grande"),
        QStringLiteral("Estreito"), QStringLiteral("Coqueiros"), QStringLiteral("Saco dos Limões"),
        QStringLiteral("Pântano do Sul"), QStringLiteral("Ribeirão da Ilha"), QStringLiteral("Jurerê"),
    };
    return names;
}

const QStringList &cities()
{
    // Fifteen cities; an address drawn independently from this list, the neighbourhoods and the
    // streets has 15 × 12 × 14 = 2520 combinations.
    static const QStringList names = {
        QStringLiteral("Florianópolis"), QStringLiteral("São José"), QStringLiteral("Palhoça"),
        QStringLiteral("Biguaçu"), QStringLiteral("Tijucas"), QStringLiteral("Itajaí"),
        QStringLiteral("Balneário Camboriú"), QStringLiteral("Blumenau"), QStringLiteral("Joinville"),
        QStringLiteral("Criciúma"), QStringLiteral("Tubarão"), QStringLiteral("Lages"),
        QStringLiteral("Chapecó"), QStringLiteral("Brusque"), QStringLiteral("Laguna"),
    };
    return names;
}

const QStringList &professions()
{
    // Twelve entries, some in a gendered form and one with "(a)" for either sex, so this list does
    // not match a profession to a person's sex.
    static const QStringList names = {
        QStringLiteral("Professora"), QStringLiteral("Comerciante"), QStringLiteral("Aposentado(a)"),
        QStringLiteral("Do lar"), QStringLiteral("Pescador"), QStringLiteral("Engenheiro civil"),
        QStringLiteral("Técnica de enfermagem"), QStringLiteral("Agricultor"), QStringLiteral("Estudante"),
        QStringLiteral("Funcionário público"), QStringLiteral("Vendedora"), QStringLiteral("Motorista"),
    };
    return names;
}

const QStringList &colours()
{
    // Five entries in feminine form, which do not change with the patient's sex.
    static const QStringList names = {
        QStringLiteral("Branca"), QStringLiteral("Parda"), QStringLiteral("Preta"),
        QStringLiteral("Amarela"), QStringLiteral("Indígena"),
    };
    return names;
}

} // namespace corvelle::schema::vocabulary
