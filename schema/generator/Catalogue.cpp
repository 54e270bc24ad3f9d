/*
 * Fills the demo lab's reference tables inside one open transaction: the company, doctors,
 * origins, insurers, exam types, procedures and their prices, users, security groups and grants,
 * settings and templates, extra techniques, and workflow stages, materials and coded texts. Each
 * writer opens a TableWriter with a column list and inserts value lists in that same column order,
 * then adds the writer's row count to a per-table map. All random values come from one shared
 * DemoRandom in the order they are drawn, so moving a call or a draw changes what later tables
 * receive. writeCatalogue returns a Catalogue of the keys, names and ids that later generation
 * steps use.
 */
#include "schema/generator/Catalogue.h"

#include "schema/generator/DemoImages.h"
#include "schema/generator/Documents.h"
#include "schema/generator/TableWriter.h"
#include "schema/generator/Vocabulary.h"

#include "db/Transaction.h"

#include <QDate>
#include <QDateTime>

namespace corvelle::schema {

using db::Value;

namespace {

// Used for literals with accented characters, which are written as UTF-16 so they reach the
// database unchanged; ASCII-only literals are passed as plain strings.
Value text(const char16_t *s) { return QString::fromUtf16(s); }

// Adds to the total rather than assigning, so two writers on one table sum their rows; QMap's
// operator[] starts a missing table at zero.
void count(QMap<QString, qint64> &rows, const TableWriter &w) { rows[w.table()] += w.rows(); }

// Built over separate statements so the pick from the first list always happens before the pick
// from the second; a single expression would leave the order of the two draws unspecified.
QString twoWords(DemoRandom &random, const QStringList &first, const QStringList &second)
{
    QString s = random.pick(first);
    s += u' ';
    s += random.pick(second);
    return s;
}

// Gives a street from the vocabulary followed by a number drawn from 10 up to highestNumber, for
// example "street, 345"; the street is drawn before the number.
QString address(DemoRandom &random, int highestNumber)
{
    QString s = random.pick(vocabulary::streets());
    s += QStringLiteral(", ");
    s += QString::number(random.between(10, highestNumber));
    return s;
}

// Seven random digits, a hyphen and one more digit, drawn in that order.
QString cnes(DemoRandom &random)
{
    QString s = random.digits(7);
    s += u'-';
    s += random.digits(1);
    return s;
}

// Writes two company rows whose values follow the column list one for one, so adding a column
// means adding a value at the same position in both rows.
void writeCompany(db::Transaction &tx, QMap<QString, qint64> &rows)
{
    TableWriter w(tx, QStringLiteral("EMPRESA"),
                  {"EMPR_TX_RAZAO_SOCIAL", "EMPR_TX_NOME_FANTASIA", "EMPR_NR_CNPJ", "EMPR_TX_ENDERECO",
                   "EMPR_NR_TELEFONE", "EMPR_NR_TELFAX", "EMPR_TX_CIDADE", "EMPR_TX_ESTADO", "EMPR_TX_CAMPO1",
                   "EMPR_TX_CAMPO2", "EMPR_TX_CAMPO3", "EMPR_TX_CAMPO4", "EMPR_NR_CNES", "EMPR_TX_PATRESP_CPF",
                   "EMPR_TX_PATRESP_NOME", "EMPR_TX_PATRESP_CRM", "EMPR_TX_PATRESP_CRMUF"});
    // The row in use ("1") and a second unit of the same group that the program must ignore.
    w.insert(tx, {text(u"Laboratório de Anatomia Patológica Vale Sereno Ltda."), text(u"Patologia Vale Sereno"),
                  cnpjFormatted(QStringLiteral("12345678"), QStringLiteral("0001")),
                  text(u"Rua Esteves Júnior, 160 - sala 804\r\nCentro - Florianópolis - SC\r\nCEP 88015-130"),
                  "4832221234", "4832221235", text(u"Florianópolis"), "SC",
                  text(u"Rua Esteves Júnior, 160 - sala 804"), "www.patologiavalesereno.com.br",
                  text(u"Responsável técnica: Dra. Helena M. Tavares"), "1", "2691841-3", "52998224725",
                  text(u"Dra. Helena Magalhães Tavares"), "9876", "SC"});
    // The second unit shares the group's legal name, differs in its trade name, branch suffix,
    // phone, city and CNES, and passes nullptr for the fax and the third free field, which the
    // first row fills.
    w.insert(tx, {text(u"Laboratório de Anatomia Patológica Vale Sereno Ltda."),
                  text(u"Patologia Vale Sereno - Itajaí"),
                  cnpjFormatted(QStringLiteral("12345678"), QStringLiteral("0002")),
                  text(u"Rua Hercílio Luz, 455\r\nCentro - Itajaí - SC\r\nCEP 88301-001"), "4733481200", nullptr,
                  text(u"Itajaí"), "SC", text(u"Rua Hercílio Luz, 455"), "www.patologiavalesereno.com.br", nullptr,
                  "2", "7045123-0", "52998224725", text(u"Dra. Helena Magalhães Tavares"), "9876", "SC"});
    count(rows, w);
}

// Returns the CRM numbers in insertion order, one per doctor, so later steps can pick requesting
// doctors from them.
QStringList writeDoctors(db::Transaction &tx, DemoRandom &random, int doctors, QMap<QString, qint64> &rows)
{
    // Local static, built on the first call and reused on later calls.
    static const QStringList specialities = {
        QStringLiteral("Ginecologia e Obstetrícia"), QStringLiteral("Cirurgia Geral"),
        QStringLiteral("Dermatologia"), QStringLiteral("Gastroenterologia"), QStringLiteral("Mastologia"),
        QStringLiteral("Urologia"), QStringLiteral("Coloproctologia"), QStringLiteral("Endocrinologia"),
        QStringLiteral("Cirurgia de Cabeça e Pescoço"), QStringLiteral("Clínica Médica")};
    TableWriter w(tx, QStringLiteral("MEDICOS"),
                  {"CRM", "NOME", "EMAIL", "ENDERECO", "TELRES", "TELCOM", "TELCEL", "ESPECIALIDADE", "OBSERVACOES",
                   "RECEBER", "MEDI_NM_CHAVE_SLINE", "MEDI_IN_VISIVEL", "MEDI_IN_INTERNET", "MEDI_IN_SYNCSITE",
                   "MEDI_TX_CRMSIGLA", "MEDI_TX_CRMUF", "MEDI_TX_CPF", "MEDI_IN_CBOS",
                   "MEDI_TX_CODIGO_NA_OPERADORA", "SENHA", "MEDI_DT_CLIENTE_DESDE"});
    QStringList crms;
    for (int i = 0; i < doctors; ++i) {
        const bool female = random.chance(0.5);
        const QString first = random.pick(female ? vocabulary::femaleNames() : vocabulary::maleNames());
        const QString last = random.pick(vocabulary::surnames());
        // Three name draws: first name, the surname that goes last, then a middle surname inside
        // this expression; the e-mail handle below uses only the first name and the last surname.
        const QString name = (female ? QStringLiteral("Dra. ") : QStringLiteral("Dr. ")) + first + u' '
            + random.pick(vocabulary::surnames()) + u' ' + last;
        // Each doctor gets a block of 29 numbers starting at 4000 + 29 × i, so as long as
        // below(29) stays under 29 the CRMs are unique and rising: i = 0 gives 4000 to 4028, i = 1
        // gives 4029 to 4057.
        const QString crm = QString::number(4000 + i * 29 + random.below(29));
        // Drawn one by one: the order of arguments in one call is the compiler's choice.
        const QString street = address(random, 2500);
        // Days stop at 28 so that every month drawn gives a valid date.
        const int year = 2005 + random.below(18);
        const int month = random.between(1, 12);
        const QDate since(year, month, random.between(1, 28));
        // About one doctor in twenty is a dentist, which switches the speciality, the council
        // acronym to CRO and the occupation code.
        const bool dentist = random.chance(0.05);
        const QString speciality = dentist ? QStringLiteral("Cirurgia Bucomaxilofacial") : random.pick(specialities);
        crms << crm;
        // Many draws happen inside this braced list; its elements are evaluated left to right, so
        // phones, flags, CPF, codes and password keep a fixed draw order after the street and date
        // drawn above.
        w.insert(tx, {crm, name,
                      asciiHandle(first) + u'.' + asciiHandle(last) + QStringLiteral("@clinica.med.br"),
                      street,
                      phoneNumber(random, "48 3"),
                      phoneNumber(random, "48 3"),
                      QStringLiteral("489") + random.digits(8),
                      speciality,
                      random.chance(0.1) ? Value(QStringLiteral("Prefere receber laudos por e-mail.")) : Value(),
                      random.chance(0.7) ? "T" : "F", random.digits(6), "T", random.chance(0.6) ? "T" : "F", "F",
                      dentist ? "CRO" : "CRM", "SC", cpfDigits(random),
                      random.chance(0.8) ? Value(dentist ? QStringLiteral("223208") : QStringLiteral("225250")) : Value(),
                      random.chance(0.5) ? Value(QString::number(100000 + i)) : Value(),
                      random.digits(6), since});
    }
    count(rows, w);
    return crms;
}

// Returns the origin names in table order for later steps to pick from.
QStringList writeOrigins(db::Transaction &tx, DemoRandom &random, QMap<QString, qint64> &rows)
{
    // partner marks the one partner laboratory and sets the partner-lab flag column to "T".
    struct Origin { const char16_t *name; const char *sigla; const char16_t *city; bool partner; };
    static const Origin origins[] = {
        {u"Clínica D'Ávila", "DA", u"Florianópolis", false},
        {u"Hospital São José", "SJ", u"São José", false},
        {u"Hospital Universitário Ernani de São Thiago", "HU", u"Florianópolis", false},
        {u"Maternidade Carmela Dutra", "MC", u"Florianópolis", false},
        {u"Clínica de Gastroenterologia Beira-Mar", "GB", u"Florianópolis", false},
        {u"Centro de Diagnóstico Santa Catarina", "CD", u"Palhoça", false},
        {u"Ambulatório Municipal do Estreito", "AE", u"Florianópolis", false},
        {u"Clínica da Mulher Conceição", "CM", u"Biguaçu", false},
        {u"Hospital Regional de São José", "HR", u"São José", false},
        {u"Consultório Dr. Túlio Magalhães", "TM", u"Tijucas", false},
        // Exactly the width of the column, as some Talvora users type them.
        {u"Policlínica Municipal de Especialidades Médicas SJ", "PM", u"São José", false},
        {u"Laboratório Parceiro Itajaí", "LP", u"Itajaí", true},
        {u"Particular - Balcão", "PB", u"Florianópolis", false},
    };
    TableWriter w(tx, QStringLiteral("PROCEDENCIAS"),
                  {"NOME", "SIGLA", "EMAIL", "ENDERECO", "TELCOM", "TELFAX", "PESSOARESPONSAVEL", "CNPJ",
                   "OBSERVACOES", "RECEBER", "PROC_IN_VISIVEL", "PROC_NM_LOGRADOURO", "PROC_NM_NUMERO",
                   "PROC_NM_BAIRRO", "PROC_NM_CEP", "UF", "CIDADE", "PROC_IN_TIPOPESSOA", "PROC_NM_RAZAOSOCIAL",
                   "PROC_NM_SITE", "PROC_NM_INSCMUNICIPAL", "PROC_NM_CLIENTEEM", "PROC_NM_STATUSCONTRATO",
                   "PROC_NM_MOTIVOSUSPENCAO", "PROC_NM_LABPARCEIRO", "PROC_NM_CHAVE_SLINE", "PROC_IN_COBRARDE",
                   "PROC_NR_CNES", "PROC_IN_INTERNET", "PROC_IN_SYNCSITE"});
    QStringList names;
    // Counts the origins to spread their client-since dates: 2010 + i % 12 on 1 March at 09:00, so
    // with thirteen origins the last one wraps back to 2010.
    int i = 0;
    for (const Origin &o : origins) {
        // The same name fills NOME and the corporate-name column, and its ASCII handle, cut to 20
        // characters, forms the contact e-mail.
        const QString name = QString::fromUtf16(o.name);
        // One street serves both the full address and the street column, but each gets its own
        // number draw, so the two numbers can differ.
        const QString street = random.pick(vocabulary::streets());
        names << name;
        w.insert(tx, {name, o.sigla, QStringLiteral("contato@%1.com.br").arg(asciiHandle(name).left(20)),
                      street + QStringLiteral(", ") + QString::number(random.between(10, 3000)),
                      phoneNumber(random, "48 3"), Value(),
                      twoWords(random, vocabulary::femaleNames(), vocabulary::surnames()),
                      cnpjFormatted(random.digits(8), QStringLiteral("0001")), Value(), "T", "T", street,
                      QString::number(random.between(10, 3000)), random.pick(vocabulary::neighbourhoods()),
                      QStringLiteral("880") + random.digits(5), "SC", QString::fromUtf16(o.city), "J", name,
                      Value(), random.digits(8), QDateTime(QDate(2010 + i % 12, 3, 1), QTime(9, 0)), "A", Value(),
                      o.partner ? "T" : "F", random.digits(6), "C",
                      cnes(random), "T", "F"});
        ++i;
    }
    count(rows, w);
    return names;
}

// Appends each insurer's weight to weights in the same order as the returned names, so weights[i]
// belongs to names[i].
QStringList writeInsurers(db::Transaction &tx, DemoRandom &random, QMap<QString, qint64> &rows,
                          std::vector<int> &weights)
{
    // An empty ans marks a payer with no registry code, which gets no e-mail, address, CNPJ,
    // provider code or required fields; a ch of 0 leaves the CH value null.
    struct Insurer { const char16_t *name; const char *sigla; const char *ans; int weight; double ch; };
    static const Insurer insurers[] = {
        {u"Unimed", "UN", "344036", 55, 0.42},
        {u"Particular", "PA", "", 10, 0},
        {u"SUS", "SU", "", 12, 0},
        {u"Bradesco Saúde", "BS", "005711", 5, 0.38},
        {u"SulAmérica Saúde", "SA", "006246", 5, 0.38},
        {u"Cassi", "CA", "346659", 5, 0.40},
        {u"Amil", "AM", "326305", 4, 0.36},
        {u"Agemed", "AG", "339920", 2, 0.35},
        {u"Saúde Caixa", "SC", "", 2, 0.36},
    };
    TableWriter w(tx, QStringLiteral("CONVENIOS"),
                  {"NOME", "SIGLA", "EMAIL", "ENDERECO", "TELCOM", "TELFAX", "PESSOARESPONSAVEL", "CNPJ",
                   "TABELAUTILIZADA", "OBSERVACOES", "CONV_NR_LIMITE_DIAS_ENTREGA", "CONV_NR_PRAZO",
                   "CONV_FM_VALOR_LIQUIDO", "CONV_VL_CH", "CONV_IN_MANUAL", "CONV_IN_VISIVEL",
                   "CONV_NR_ULTIMAGUIAUSADA", "CONV_NR_MAXGUIA", "CONV_CD_CODIGODOPRESTADOR", "CONV_CD_REGISTROANS",
                   "CONV_IN_OP1314", "CONV_IN_OP30", "CONV_IN_OP40A", "CONV_CD_NAOP_MEDEXE",
                   "CONV_LT_CAMPOSOBRIGATORIOS", "CONV_IN_CAMPOSOBRIGATORIOS", "CONV_IN_OP3031"});
    QStringList names;
    for (const Insurer &ins : insurers) {
        const QString name = QString::fromUtf16(ins.name);
        // Three of the nine entries have an empty ans and take the non-health branch on every
        // conditional column below.
        const bool health = ins.ans[0] != '\0';
        names << name;
        weights.push_back(ins.weight);
        // Non-health payers get "Tabela própria" instead of TUSS, "N" for the two option columns
        // and "F" for the required-fields flag; every payer gets a 30-day delivery limit, a term
        // of 15 and zero guide counters.
        w.insert(tx, {name, ins.sigla,
                      health ? Value(QStringLiteral("faturamento@%1.com.br").arg(asciiHandle(name))) : Value(),
                      health ? Value(address(random, 900)) : Value(),
                      phoneNumber(random, "48 3"), Value(),
                      twoWords(random, vocabulary::maleNames(), vocabulary::surnames()),
                      health ? Value(cnpjFormatted(random.digits(8), QStringLiteral("0001"))) : Value(),
                      health ? Value(QStringLiteral("TUSS")) : Value(QStringLiteral("Tabela própria")), Value(),
                      30, 15, Value(), ins.ch > 0 ? Value(ins.ch) : Value(), "F", "T", 0, 0,
                      health ? Value(QStringLiteral("000") + random.digits(7)) : Value(),
                      health ? Value(QString::fromLatin1(ins.ans)) : Value(), "L", health ? "O" : "N",
                      health ? "O" : "N", health ? Value(random.digits(8)) : Value(),
                      health ? Value(QStringLiteral("CONVENIOUSUARIOCOD;CONVENIOGUIANUM")) : Value(),
                      health ? "T" : "F", "1"});
    }
    count(rows, w);
    return names;
}

// Returns, for each exam type, the procedure codes it uses; each code must exist in the procedure
// table written by writeProcedures, where "01" to "07" are defined.
std::vector<ExamTypeInfo> writeExamTypes(db::Transaction &tx, QMap<QString, qint64> &rows)
{
    TableWriter w(tx, QStringLiteral("TIPOSEXAME"), {"SIGLA", "NOME"});
    w.insert(tx, {"AP", text(u"Anatomopatológico")});
    w.insert(tx, {"CV", text(u"Citopatológico Cérvico-Vaginal")});
    w.insert(tx, {"PA", text(u"Punção Aspirativa por Agulha Fina")});
    w.insert(tx, {"IH", text(u"Imuno-histoquímica")});
    w.insert(tx, {"CG", text(u"Exame Transoperatório (Congelação)")});
    count(rows, w);
    return {{QStringLiteral("AP"), {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("02")}},
            {QStringLiteral("CV"), {QStringLiteral("04")}},
            {QStringLiteral("PA"), {QStringLiteral("05")}},
            {QStringLiteral("IH"), {QStringLiteral("06")}},
            {QStringLiteral("CG"), {QStringLiteral("07"), QStringLiteral("01")}}};
}

// Writes one catalogue row per procedure and one price row per procedure and insurer, so the eight
// procedures and nine insurers here give 72 price rows.
void writeProcedures(db::Transaction &tx, DemoRandom &random, const QStringList &insurers,
                     QMap<QString, qint64> &rows)
{
    struct Procedure { const char *sigla; const char16_t *name; const char *code; double price; };
    // Codes as Talvora users type them: mostly dotted TUSS codes, one without punctuation and
    // one made of letters only (a fee, not a procedure the insurer's service accepts).
    static const Procedure procedures[] = {
        {"01", u"Procedimento diagnóstico em peça anatômica ou cirúrgica simples", "40.60.111-0", 98.0},
        {"02", u"Procedimento diagnóstico em peça cirúrgica ou anatômica complexa", "40.60.114-5", 176.0},
        {"03", u"Procedimento diagnóstico em biópsia simples (por frasco)", "40.60.113-7", 72.5},
        {"04", u"Procedimento diagnóstico em citologia oncótica cérvico-vaginal", "40.60.132-3", 24.9},
        {"05", u"Procedimento diagnóstico em punção aspirativa por agulha fina", "40.60.128-5", 85.0},
        {"06", u"Procedimento diagnóstico por imuno-histoquímica (por marcador)", "40601200", 120.0},
        {"07", u"Procedimento diagnóstico em congelação ou parafina (por peça)", "40.60.101-0", 210.0},
        {"08", u"Taxa de urgência", "URGENCIA", 50.0},
    };
    TableWriter cat(tx, QStringLiteral("PROCEDIMENTOS"), {"SIGLA", "NOME", "PROS_CD_AMB", "CM"});
    TableWriter prices(tx, QStringLiteral("PROCEDIMENTOSCONVENIOS"),
                       {"PROCEDIMENTO", "CONVENIO", "VALOR", "CM", "PRCO_CD_TABELA"});
    for (const Procedure &p : procedures) {
        cat.insert(tx, {p.sigla, QString::fromUtf16(p.name), p.code, "R$"});
        for (qsizetype i = 0; i < insurers.size(); ++i) {
            // Two insurers, matched by name, are priced in fee units: round(price / 0.42), so 98.0
            // becomes 233 CH. The others pay price × factor rounded to cents, where factor runs
            // from 0.80 upward in steps of 0.01; 98.0 × 1.05 gives 102.9.
            const bool feeUnits = insurers[i] == u"Unimed" || insurers[i] == u"Cassi";
            // Drawn for every price row, even those priced in fee units, so each row consumes
            // exactly one draw.
            const double factor = 0.8 + random.below(50) / 100.0;
            const double value = feeUnits ? double(qRound(p.price / 0.42)) : qRound(p.price * factor * 100) / 100.0;
            // The private-pay entry is tagged with table code "00" and every other insurer with
            // "22".
            prices.insert(tx, {p.sigla, insurers[i], value, feeUnits ? "CH" : "R$",
                               insurers[i] == u"Particular" ? "00" : "22"});
        }
    }
    count(rows, cat);
    count(rows, prices);
}

// One login of the demo; an empty crm means the user is not a doctor, and an empty acronym leaves
// the council acronym column null.
struct User {
    const char *id;
    const char16_t *name;
    const char *crm;      // empty: none
    const char *acronym;  // empty: none
    const char *role;
};

// Shared by writeUsers and writeSecurity, so both walk the same users in the same order with the
// same roles.
const User kUsers[] = {
    {"Administrador", u"Administrador do Sistema", "", "", "admin"},
    {"HELENA", u"Dra. Helena Magalhães Tavares", "9876", "CRM", "pathologist"},
    {"ROGERIO", u"Dr. Rogério Schmitt Araújo", "11234", "CRM", "pathologist"},
    {"CECILIA", u"Dra. Cecília Brandão Falcão", "13570", "CRM", "pathologist"},
    {"OTAVIO", u"Dr. Otávio D'Ávila Guimarães", "8642", "CRM", "pathologist"},
    {"LUIZA", u"Dra. Luíza Conceição Müller", "15023", "CRM", "pathologist"},
    // Registered before Talvora asked for the council acronym: his signature line comes out empty.
    {"SEBASTIAO", u"Dr. Sebastião Romão", "7311", "", "pathologist"},
    {"CITO.INES", u"Inês Patrício", "", "", "cytotechnician"},
    {"CITO.JOANA", u"Joana Sant'Anna", "", "", "cytotechnician"},
    {"TEC.ANDRE", u"André Hoffmann", "", "", "technician"},
    {"TEC.VANIA", u"Vânia Zanella", "", "", "technician"},
    {"RECEP.MARCIA", u"Márcia Estêvão", "", "", "receptionist"},
    {"RECEP.TULIO", u"Túlio Assunção", "", "", "receptionist"},
};

void writeUsers(db::Transaction &tx, DemoRandom &random, Catalogue &c, QMap<QString, qint64> &rows)
{
    TableWriter w(tx, QStringLiteral("SEGUSUARIOS"),
                  {"USUARIOID", "NOME", "SENHA", "CRM", "IMAGEM_ASSINATURA", "SEGU_TX_CPF", "SEGU_TX_OBSERVACAO",
                   "USUA_TX_CRMSIGLA", "USUA_TX_CRMUF"});
    // Starts at 7 and rises by one for each doctor, so each doctor's signature image gets its own
    // seed.
    std::uint64_t signatureSeed = 7;
    for (const User &u : kUsers) {
        const QString id = QString::fromLatin1(u.id);
        const QString role = QString::fromLatin1(u.role);
        // Doctor status drives the CRM, signature, note and state columns; a doctor with no
        // acronym still gets those but a null acronym.
        const bool doctor = u.crm[0] != '\0';
        w.insert(tx, {id, QString::fromUtf16(u.name), random.digits(6),
                      doctor ? Value(QString::fromLatin1(u.crm)) : Value(),
                      doctor ? Value(signaturePng(signatureSeed++)) : Value(), cpfDigits(random),
                      doctor ? Value(QStringLiteral("Médico(a) patologista - RQE ") + random.digits(4)) : Value(),
                      u.acronym[0] ? Value(QString::fromLatin1(u.acronym)) : Value(), doctor ? Value("SC") : Value()});
        // Sorts user ids into the Catalogue by role; the admin matches none of these and is
        // recorded in no list.
        if (role == u"pathologist") {
            c.pathologists << id;
            c.pathologistNames << QString::fromUtf16(u.name);
        } else if (role == u"cytotechnician") {
            c.cytotechnicians << id;
        } else if (role == u"technician") {
            c.technicians << id;
        } else if (role == u"receptionist") {
            c.receptionists << id;
        }
    }
    count(rows, w);
}

void writeSecurity(db::Transaction &tx, QMap<QString, qint64> &rows)
{
    TableWriter members(tx, QStringLiteral("segusuariosgrupos"), {"usuarioid", "grupoid"});
    TableWriter grants(tx, QStringLiteral("segpermissoes"), {"grupoid", "acaoid"});
    for (const User &u : kUsers) {
        const QString role = QString::fromLatin1(u.role);
        const QString id = QString::fromLatin1(u.id);
        // The admin belongs to two groups. Any role that is not admin, pathologist, cytotechnician
        // or technician falls into RECEPCAO.
        if (role == u"admin") {
            members.insert(tx, {id, "ADMINISTRADORES"});
            members.insert(tx, {id, "PATOLOGISTAS"});
        } else if (role == u"pathologist") {
            members.insert(tx, {id, "PATOLOGISTAS"});
        } else if (role == u"cytotechnician") {
            members.insert(tx, {id, "CITOTECNICOS"});
        } else if (role == u"technician") {
            members.insert(tx, {id, "TECNICOS"});
        } else {
            members.insert(tx, {id, "RECEPCAO"});
        }
    }
    // Administrators may do everything except act as a cytotechnician or sign for another user,
    // which Talvora reserves to the groups that hold those roles.
    for (const QString &action : securityActions())
        if (action != u"ROLE_PODER_SER_CITOTECNICO" && action != u"AssinarPorOutroCmd")
            grants.insert(tx, {"ADMINISTRADORES", action});
    // Group grants listed by hand; PATOLOGISTAS holds the sign-for-another action and CITOTECNICOS
    // the cytotechnician role, the two actions left out of the administrators' grants above.
    const std::pair<const char *, QStringList> groups[] = {
        {"PATOLOGISTAS", {"VisualizaLaudoAntesEntregaCmd", "HabilitarTrocaModeloCmd", "ExaLibCmd", "ExaAssinarCmd",
                          "AssinarPorOutroCmd", "IrParaMacroCmd", "IrParaMicroCmd", "IrParaConcCmd", "PesquisarCmd",
                          "ExaVisCmd", "ExaImpCmd", "DescCodModCmd"}},
        {"CITOTECNICOS", {"ROLE_PODER_SER_CITOTECNICO", "IrParaMicroCmd", "PesquisarCmd", "ExaVisCmd"}},
        {"TECNICOS", {"IrParaMacroCmd", "FragModCmd", "LoteNovoCmd", "LoteEditarCmd", "LoteFecharCmd",
                      "PesquisarCmd"}},
        {"RECEPCAO", {"ExaNovCmd", "ExaRecCmd", "IrParaRecepCmd", "PesquisarCmd", "TabAuxPacCmd", "TabAuxMedCmd",
                      "EnviarLaudoEmailCmd", "ExaImpCmd"}},
    };
    // Structured bindings over the pairs; the group literal and each action become one row of the
    // grants table.
    for (const auto &[group, actions] : groups)
        for (const QString &action : actions)
            grants.insert(tx, {group, action});
    count(rows, members);
    count(rows, grants);
}

// Records the breast report model name in the Catalogue; it matches the "Laudo Mama" row written
// below as a kind-3 template.
void writeSettings(db::Transaction &tx, Catalogue &c, QMap<QString, qint64> &rows)
{
    c.breastModel = QStringLiteral("Laudo Mama");
    TableWriter options(tx, QStringLiteral("OPCOES"), {"CHAVE", "VALOR"});
    // The model keys take empty strings, and the CH value uses a decimal comma for the same 0.42
    // that writeProcedures uses to price fee units.
    const std::pair<const char *, Value> values[] = {
        // The laudo model of two exam types; the others print with the default model.
        {"CV", text(u"Laudo Citologia")},
        {"IH", text(u"Laudo Imuno-histoquímica")},
        {"rcModLaud", ""},
        {"rcModProt", ""},
        {"rcModRasc", ""},
        {"rcModDaGe", ""},
        {"rcModGuia", ""},
        {"rcIndPecas", "0"},
        {"rcUsarPDF", "0"},
        {"rcCertificadoDigital", "0"},
        {"rcRelPdf_RtfAsTexto", "0"},
        {"rcRelPdf_CompactarImagem", "1"},
        {"rcSabadoUtil", "0"},
        {"rcQtdCapsLote", "30"},
        {"rcValorCH", "0,42"},
        {"rcSiteTalvora", "www.patologiavalesereno.com.br"},
        {"rcControleQualidade", "1"},
        {"rcPercentualCitoCQ", "10"},
        {"rcTextoDadosClinicos", text(u"Dados clínicos:")},
        {"rcTextoDiagClinico", text(u"Diagnóstico clínico:")},
        {"rcTextoMatEspecificado", text(u"Material especificado:")},
        {"rcTextoMatRecebido", text(u"Material recebido:")},
        {"rcEmail", "laudos@patologiavalesereno.com.br"},
        {"rcArquivarCorvelle", "1"},
    };
    for (const auto &[key, value] : values)
        options.insert(tx, {key, value});
    count(rows, options);

    TableWriter templates(tx, QStringLiteral("TEMPLATES"), {"NOME", "TIPO"});
    // "-Padrão-" appears for kinds 1, 2 and 3, so names repeat across kinds while each name and
    // kind pair is unique; the CV and IH option values above name kind-3 templates from this list.
    const std::pair<const char16_t *, int> names[] = {
        {u"-Padrão-", 1}, {u"Protocolo Recepção", 1}, {u"-Padrão-", 2}, {u"Rascunho Macroscopia", 2},
        {u"-Padrão-", 3}, {u"Laudo Citologia", 3}, {u"Laudo Imuno-histoquímica", 3}, {u"Laudo Mama", 3},
        {u"Dados Gerais", 4}, {u"Etiqueta Lâmina", 5},
    };
    for (const auto &[name, kind] : names)
        templates.insert(tx, {QString::fromUtf16(name), kind});
    count(rows, templates);
}

void writeTechniques(db::Transaction &tx, Catalogue &c, QMap<QString, qint64> &rows)
{
    // clone is null for non-antibody techniques and a dilution of 0 means none; both become null
    // column values.
    struct T { const char16_t *name; const char16_t *clone; int dilution; char kind; };
    static const T techniques[] = {
        {u"Ki-67", u"MIB-1", 100, 'A'},
        {u"p53", u"DO-7", 50, 'A'},
        {u"HER2", u"4B5", 0, 'A'},
        {u"Receptor de Estrógeno", u"SP1", 100, 'A'},
        {u"Receptor de Progesterona", u"PgR 636", 200, 'A'},
        {u"Citoqueratina 7", u"OV-TL 12/30", 100, 'A'},
        {u"Citoqueratina 20", u"Ks20.8", 50, 'A'},
        {u"CD20", u"L26", 200, 'A'},
        {u"CD3", u"F7.2.38", 100, 'A'},
        {u"PAS", nullptr, 0, 'C'},
        {u"Tricrômico de Masson", nullptr, 0, 'C'},
        {u"Ziehl-Neelsen", nullptr, 0, 'C'},
        {u"Grocott", nullptr, 0, 'C'},
        {u"Giemsa", nullptr, 0, 'C'},
        {u"Hibridização in situ para HPV", nullptr, 0, 'O'},
        {u"Revisão de lâminas externas", nullptr, 0, 'O'},
    };
    TableWriter w(tx, QStringLiteral("TEC_ADI_TECNICA"),
                  {"TECN_NR_ID", "TECN_TX_NOME", "TECN_TX_CLONE", "TECN_TX_DILUICAO", "TECN_TX_TIPO"});
    // Ids are numbered from 1 in table order, and the Catalogue keeps each id with its kind letter
    // ('A', 'C' or 'O').
    int id = 1;
    for (const T &t : techniques) {
        w.insert(tx, {id, QString::fromUtf16(t.name), t.clone ? Value(QString::fromUtf16(t.clone)) : Value(),
                      t.dilution ? Value(t.dilution) : Value(), QString(QLatin1Char(t.kind))});
        c.techniques.push_back({id, QLatin1Char(t.kind)});
        ++id;
    }
    count(rows, w);
}

void writeWorkflow(db::Transaction &tx, Catalogue &c, QMap<QString, qint64> &rows)
{
    // Stage ids run from 1 in list order.
    TableWriter stages(tx, QStringLiteral("SUBETAPAS"), {"SUBE_NR_ID", "SUBE_TX_DESCRICAO"});
    const char16_t *names[] = {u"Recepção", u"Macroscopia", u"Processamento técnico", u"Microscopia",
                               u"Revisão", u"Conclusão", u"Liberação"};
    int id = 1;
    for (const char16_t *n : names)
        stages.insert(tx, {id++, QString::fromUtf16(n)});
    // After the loop id is one past the last id written, so this is the stage count: 7 with the
    // list above.
    c.subStages = id - 1;
    count(rows, stages);

    TableWriter materials(tx, QStringLiteral("MATERIAL"), {"MATE_MATERIAL"});
    // The same list is kept in the Catalogue and written, so generated exams can only name
    // materials that exist in the table.
    c.materials = {QStringLiteral("Peça cirúrgica"), QStringLiteral("Biópsia"), QStringLiteral("Lâmina"),
                   QStringLiteral("Bloco de parafina"), QStringLiteral("Material de punção")};
    for (const QString &m : c.materials)
        materials.insert(tx, {m});
    count(rows, materials);

    // Three coded texts, each keyed by field, group and code.
    TableWriter coded(tx, QStringLiteral("DESCCOD"), {"CAMPO", "GRUPO", "CODIGO", "DESCRICAO"});
    coded.insert(tx, {"CONCLUSAO", "MAMA", "01", text(u"Carcinoma invasivo de mama, tipo não especial.")});
    coded.insert(tx, {"CONCLUSAO", "PELE", "01", text(u"Carcinoma basocelular nodular.")});
    coded.insert(tx, {"MACRO", "CV", "01", text(u"Recebida 01 lâmina de esfregaço cérvico-vaginal.")});
    count(rows, coded);
}

} // namespace

// Function-local static built on the first call; writeSecurity grants every entry here to
// administrators except the two it excludes.
const QStringList &securityActions()
{
    static const QStringList actions = {
        "BackFazCmd", "EnviarLaudoEmailCmd", "EnviarSMSCmd", "ROLE_PODER_SER_CITOTECNICO", "RemarcacaoCmd",
        "VisualizaLaudoAntesEntregaCmd", "RetiradaEstoqueCmd", "BalancoCmd", "SolicitacaoEmRetiradaCmd",
        "CadProdutosCmd", "CadComprasCmd", "HabilitarTrocaModeloCmd", "ComunicadoEmailCmd",
        "IrParaControleQualidade", "OpcoesGeraisCmd", "BackResCmd", "CompactCmd", "DescCodModCmd",
        "DescEstrModCmd", "ExaBloCmd", "ExaNovCmd", "ExaArqCmd", "ExaDelCmd", "ExaImpCmd", "ExaRecCmd",
        "ExaVisCmd", "ExaVolCmd", "ExaAltAntCmd", "ExaLibCmd", "ExaAltEntCmd", "ExaEnvVariosCmd", "FragModCmd",
        "IrParaConcCmd", "IrParaConteCmd", "IrParaEntreCmd", "IrParaFatuCmd", "IrParaMacroCmd", "IrParaMicroCmd",
        "IrParaRecepCmd", "OpcoesCmd", "PesquisarCmd", "SegCmd", "TabAuxCidCmd", "TabAuxConCmd", "TabAuxCorCmd",
        "TabAuxFixCmd", "TabAuxFraCmd", "TabAuxMedCmd", "TabAuxPacCmd", "TabAuxPCoCmd", "TabAuxPrcCmd",
        "TabAuxPrmCmd", "TabAuxTExCmd", "HomeOfficeExpCmd", "HomeOfficeImpCmd", "PostoColetaExpCmd",
        "PostoColetaImpCmd", "TransportarExpCmd", "TransportarImpCmd", "PelvaroCmd", "ServicoEntregaCmd",
        "LoteNovoCmd", "LoteEditarCmd", "LoteFecharCmd", "LoteReabrirCmd", "LoteEncerrarCmd", "LoteRecuperarCmd",
        "LoteDelCmd", "LoteVincularCmd", "FatControlarCmd", "GerPontoCmd", "AssinarPorOutroCmd",
        "FatAlterarValorParticularCmd", "FatEditarParticularCmd", "FatApagarParticularCmd",
        "FatAlterarConvPartCmd", "FatAlterarContaPartCmd", "ExaAssinarCmd", "IntegracaoImpCmd",
        "IntegracaoExpCmd", "AtualizaNetCmd", "NomePacienteCmd", "RelAltCmd", "DiarioApagarCmd",
        "PacienteAltDadosCmd", "PacienteDesassociarCmd", "LoteControlarCmd", "FabricaRelatorioCmd",
    };
    return actions;
}

// Order matters: writeProcedures needs the insurer names, the first insurer written becomes
// c.unimed, and all steps share one random stream, so moving a call changes the data every later
// table receives.
Catalogue writeCatalogue(db::Transaction &transaction, DemoRandom &random, int doctors, QMap<QString, qint64> &rows)
{
    Catalogue c;
    writeCompany(transaction, rows);
    c.doctorCrms = writeDoctors(transaction, random, doctors, rows);
    c.origins = writeOrigins(transaction, random, rows);
    c.insurers = writeInsurers(transaction, random, rows, c.insurerWeights);
    c.unimed = c.insurers.first();
    c.examTypes = writeExamTypes(transaction, rows);
    writeProcedures(transaction, random, c.insurers, rows);
    // "08" is the procedure whose code is letters only.
    c.textOnlyProcedure = QStringLiteral("08");
    writeUsers(transaction, random, c, rows);
    writeSecurity(transaction, rows);
    writeSettings(transaction, c, rows);
    writeTechniques(transaction, c, rows);
    writeWorkflow(transaction, c, rows);
    return c;
}

} // namespace corvelle::schema
