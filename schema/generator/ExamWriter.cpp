/*
 * For each planned exam, context draws the decisions that all the writers share: quirks, texts,
 * insurer, origin, doctor, signer and stage timestamps. write then appends rows table by table, in
 * a fixed order, through TableWriters made in the constructor, and ends with m_sections. Every
 * value comes from the one DemoRandom, so the order of the calls, and of the values in each
 * insert, fixes the output for a seed; reordering them changes every later value. m_barcode,
 * m_nextMaterial, m_nextEntry, m_nextNote and m_nextMessage persist across exams and hand out
 * sequential keys.
 */
#include "schema/generator/ExamWriter.h"

#include "schema/generator/RtfText.h"

#include "db/Transaction.h"

#include <QHash>

namespace corvelle::schema {

using db::Decimal;
using db::Value;

namespace {

// A Talvora user removed after signing old exams: CONCRESP still names him.
const QString kRemovedUser = QStringLiteral("DRANTIGO");
// A CRM that was never registered: the requesting doctor is missing from MEDICOS.
const QString kUnknownDoctor = QStringLiteral("00000");

double basePrice(const QString &procedure)
{
    static const QHash<QString, double> prices = {
        {QStringLiteral("01"), 98.0}, {QStringLiteral("02"), 176.0}, {QStringLiteral("03"), 72.5},
        {QStringLiteral("04"), 24.9}, {QStringLiteral("05"), 85.0}, {QStringLiteral("06"), 120.0},
        {QStringLiteral("07"), 210.0}, {QStringLiteral("08"), 50.0}};
    // Any procedure code missing from the table is priced at 60.0.
    return prices.value(procedure, 60.0);
}

Decimal money(double value, int decimals)
{
    qint64 factor = 1;
    for (int i = 0; i < decimals; ++i) factor *= 10;
    // The amount becomes a scaled integer with a negative exponent. For example, money(72.5, 2)
    // gives 7250 with exponent -2, and qRound64 rounds to the nearest unit.
    return Decimal{qRound64(value * double(factor)), -decimals};
}

// An empty string or a null time is stored as SQL null rather than as an empty value.
Value orNull(const QString &s) { return s.isEmpty() ? Value() : Value(s); }
Value orNull(const QDateTime &t) { return t.isNull() ? Value() : Value(t); }

QString webPassword(DemoRandom &random)
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString p;
    // Eight characters, each taking one draw over the 36 symbols.
    for (int i = 0; i < 8; ++i) p += alphabet[random.below(int(alphabet.size()))];
    return p;
}

QString hexDigits(DemoRandom &random, int count)
{
    static const QString hex = QStringLiteral("0123456789abcdef");
    QString s;
    for (int i = 0; i < count; ++i) s += hex[random.below(16)];
    return s;
}

// Clamps a derived moment so it never goes past limit, for example a delivery that would otherwise
// fall after today.
QDateTime atMost(const QDateTime &t, const QDateTime &limit) { return t > limit ? limit : t; }

} // namespace

ExamWriter::ExamWriter(db::Transaction &tx, const Catalogue &catalogue, const std::vector<PatientInfo> &patients,
                       ImagesFolder &images, QDate today)
    : m_catalogue(catalogue), m_patients(patients), m_today(today), m_sections(tx, catalogue, images)
{
    // m_all owns every TableWriter. Each column list must match, position for position, the values
    // its later insert calls pass.
    auto make = [&](const char *table, QStringList columns) {
        m_all.push_back(std::make_unique<TableWriter>(tx, QString::fromLatin1(table), std::move(columns)));
        return m_all.back().get();
    };
    m_exams = make("EXAMES",
                   {"NUMEXAME", "SIGLA", "ESTADO", "DATALIBERACAO", "RESPONSAVELLIBERACAO", "RECEPUSU", "MACROUSU",
                    "MACRORESP", "MACROAUX", "CONCUSU", "CONCRESP", "ENTRUSU", "ENTRRESP", "ENTRDATA", "ENTRA",
                    "MATDEV", "FATSITUACAO", "FATMEDICO", "ABERTO", "MODELOIMPRESSO", "EXAM_IN_PENDENTE",
                    "EXAM_TX_OBSERVACAO", "EXAM_NM_PENDENTERESP", "EXAM_IN_ASSINADO", "EXAM_IN_IMPRIMIR",
                    "EXAM_TX_LOCAL", "EXAM_IN_BLOQUEADO", "EXAM_IN_INTERNET", "EXAM_NM_NUMEXAME_LABORIGEM",
                    "EXAM_NM_LABORIGEM", "EXAM_NM_BLOQUEIORESP", "RESPONSAVELLIBERACAO2", "CONCRESP2",
                    "FATCONFERIDO", "EXAM_IN_PACQUERSITE", "EXAM_IN_PACQUEREMAIL", "EX_NR_CODIGO_BARRA",
                    "SUBE_NR_ID", "EXAM_TX_SENHA_INTERNET", "HASH_DATA_CRIACAO", "HASH", "EXAM_NR_TEMPO_RECEP",
                    "EXAM_NR_TEMPO_MACRO", "EXAM_NR_TEMPO_MICRO", "EXAM_NR_TEMPO_CONC", "CITOTECNICO", "DUVIDA"});
    m_requests = make("REQUISICOES",
                      {"NUMEXAME", "MEDICOREQUISITANTE", "RECEPCAODATA", "PACIENTEID", "ENTREGADATA", "CONVENIO",
                       "PROCEDENCIA", "PRONTUARIO", "REQUISICAODATA", "RETIRADAMATERIALDATA",
                       "RETIRADAMATERIALHORA", "QTDPECAS", "FIXADOR", "DADOSCLINICOS", "DIAGNOSTICOCLINICO",
                       "MATERIALESPECIFICADO", "MATERIALRECEBIDO", "CONVENIOUSUARIOCOD", "REQU_VL_TOTAL_PAGAR",
                       "REQU_TX_CID", "REQU_DT_VALIDADE_CARTAO", "CONVENIOGUIANUM", "REQU_IN_COBRARDE",
                       "REQU_TX_NOMEPLANO", "REQU_DT_AUTORIZACAO", "REQU_DT_VALIDADE_SENHA", "REQU_IN_OP1314",
                       "REQU_IN_OP3031", "REQU_IN_TIPO_ATENDIMENTO", "REQU_TX_SENHA", "MEDICOAUXILIAR", "IDADE1",
                       "IDADE1MEDIDA"});
    m_procedures = make("PROCEDIMENTO", {"NUMEXAME", "SIGLA", "QTD", "PROC_NM_MEDICO", "VALOR_PAGO",
                                         "VALOR_GLOSADO", "VALOR_COBRADO", "QTD_AUTORIZADA", "COD_AUTORIZACAO"});
    m_signers = make("ASSINATURA_MULTIPLA", {"NUMEXAME", "ORDEM", "CONCRESP"});
    // The key is left to the database, as the program's own insert does.
    m_events = make("EXAMES_IMPO_EXPO", {"NUMEXAME", "DATA", "TIPO", "FERRAMENTA", "TIPO_DESTINATARIO",
                                         "DESTINATARIO", "USUARIOID"});
    m_materials = make("MATERIAIS", {"MATE_NR_ID", "NUMEXAME", "MATE_MATERIAL", "MATE_QTD", "MATE_IDENTIFICACAO",
                                     "MATE_STATUS", "MATE_ARQLOCAL", "MATE_ARQDATA", "MATE_QTD_BLOCOS",
                                     "MATE_QTD_LAMINAS"});
    m_entries = make("LANCAMENTOS", {"LANC_CD_LANCAMENTO", "LANC_DT_LANCAMENTO", "LANC_VL_LANCAMENTO",
                                     "LANC_IN_ESTADO", "LANC_IN_OPERACAO", "LANC_NM_ENVOLVIDO", "LANC_TX_OBSERVACAO",
                                     "AGRU_TX_GRUPO", "CONT_NM_CONTA", "NUMEXAME", "SIGLA", "LANC_TX_SUBCATEGORIA"});
    m_diary = make("DIARIO", {"NUMEXAME", "DIAR_NR_ID", "DIAR_TX_RESUMO", "DIAR_TX_DESCRICAO", "DIAR_TX_USUARIO",
                              "DIAR_DT_DATA", "DIAR_IN_EXIBIR_ALERTA", "DIAR_TX_CONCRESP", "DIAR_IN_STATUS",
                              "DIAR_IN_EXIBIR_NO_LAUDO"});
    m_messages = make("EXAMES_MENSAGEM", {"EXAMES_MENSAGEM_ID", "NUMEXAME", "DATA", "MENSAGEM", "USUARIOID"});
    m_moves = make("EXAME_SUBETAPA", {"NUMEXAME", "EXSU_NR_SUBE_ANTERIOR", "EXSU_NR_SUBE_ATUAL", "EXSU_DATA_ENVIO",
                                      "EXSU_TX_USUARIO"});
}

void ExamWriter::collectRows(QMap<QString, qint64> &rows) const
{
    // Counts are added with +=, so a table name that also appears among the section writers
    // accumulates rather than being overwritten.
    for (const auto &w : m_all)
        rows[w->table()] += w->rows();
    m_sections.collectRows(rows);
}

qint64 ExamWriter::rows() const
{
    qint64 n = m_sections.rows();
    for (const auto &w : m_all)
        n += w->rows();
    return n;
}

ExamContext ExamWriter::context(DemoRandom &random, const ExamPlan &plan) const
{
    ExamContext c;
    c.plan = &plan;
    c.patient = &m_patients[size_t(plan.patient)];
    c.quirks = quirksFor(plan.index);
    c.texts = makeExamTexts(random, plan.sigla, plan.pieces);
    // An exam with a wrongCard quirk always gets the unimed insurer, so its bad card meets the
    // checks for that insurer. The modulo keeps a weighted index inside a shorter insurer list.
    c.insurer = c.quirks.wrongCard >= 0 ? m_catalogue.unimed
        : m_catalogue.insurers[random.weighted({55, 10, 12, 5, 5, 5, 4, 2, 2}) % int(m_catalogue.insurers.size())];
    c.origin = m_catalogue.origins[random.weighted({12, 14, 10, 8, 9, 8, 6, 7, 8, 3, 4, 5, 6})
                                   % int(m_catalogue.origins.size())];
    c.doctor = c.quirks.missingDoctor ? kUnknownDoctor : random.pick(m_catalogue.doctorCrms);
    const int rank = stageRank(plan.stage);
    if (rank >= stageRank(u'I')) {
        if (c.quirks.missingSigner) {
            c.signer = kRemovedUser;
        } else {
            // The pathologist without council acronym signs rarely.
            c.signerIndex = random.weighted({22, 20, 20, 18, 17, 3});
            c.signer = m_catalogue.pathologists[c.signerIndex];
        }
    }
    // For a released exam, the stages are spread over the span from reception to release. For
    // example, with 100 hours between them, macroscopy falls at hour 15, microscopy at hour 50,
    // and the conclusion 1 to 5 hours before release.
    if (plan.release.isValid()) {
        const qint64 span = plan.reception.secsTo(plan.release);
        c.macroAt = plan.reception.addSecs(span * 15 / 100);
        c.microAt = plan.reception.addSecs(span * 50 / 100);
        c.conclusionAt = plan.release.addSecs(-random.between(1, 5) * 3600);
    } else {
        // An unreleased exam only gets the timestamps of the stages it has reached, and each is
        // set relative to reception.
        if (rank >= stageRank(u'A'))
            c.macroAt = plan.reception.addSecs(random.between(3, 20) * 3600);
        if (rank >= stageRank(u'I'))
            c.microAt = plan.reception.addDays(1).addSecs(random.between(1, 8) * 3600);
        if (rank >= stageRank(u'C'))
            c.conclusionAt = plan.reception.addDays(2).addSecs(random.between(1, 8) * 3600);
    }
    return c;
}

void ExamWriter::write(db::Transaction &tx, DemoRandom &random, const ExamPlan &plan)
{
    // The context is drawn first, because every writer below reads the same decisions from it.
    const ExamContext exam = context(random, plan);
    writeExam(tx, random, exam);
    writeRequest(tx, random, exam);
    writeBilling(tx, random, exam);
    writeSigners(tx, random, exam);
    writeEvents(tx, random, exam);
    writeNotes(tx, random, exam);
    m_sections.write(tx, random, exam);
}

void ExamWriter::writeExam(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    const bool released = isReleased(plan.stage);
    const bool delivered = plan.stage == u'T';
    const int rank = stageRank(plan.stage);
    const bool cytology = plan.sigla == u"CV" || plan.sigla == u"PA";
    // A catalogue pathologist is shown by full name; any other signer, such as kRemovedUser, is
    // stored as it stands.
    const QString signerName = exam.signerIndex >= 0 ? m_catalogue.pathologistNames[exam.signerIndex] : exam.signer;
    // Delivery falls 1 to 4 days after release, but never later than 17:30 today.
    const QDateTime deliveredAt = delivered
        ? atMost(plan.release.addDays(random.between(1, 4)), QDateTime(m_today, QTime(17, 30)))
        : QDateTime();
    QString password;
    if (released) {
        // One exam in twenty gets the legacy marker and one gets no password; the rest get a
        // random eight-character password.
        const int r = random.below(20);
        password = r == 0 ? QStringLiteral("MET. ANTIGO") : r == 1 ? QString() : webPassword(random);
    }
    QString second;
    // The second signer is the next pathologist in catalogue order, wrapping to the first one
    // after the last.
    if (exam.signerIndex >= 0 && random.chance(0.1))
        second = m_catalogue.pathologists[(exam.signerIndex + 1) % m_catalogue.pathologists.size()];
    bool breast = false;
    for (const PieceTexts &p : exam.texts.pieces)
        breast = breast || p.breast;
    const bool partner = exam.origin.startsWith(QStringLiteral("Laboratório Parceiro"));
    static const QStringList pickups = {
        QStringLiteral("Retirado pela própria paciente."), QStringLiteral("Retirado por familiar mediante protocolo."),
        QStringLiteral("Enviado por malote à origem."), QStringLiteral("Entregue ao médico requisitante.")};
    static const QStringList observations = {
        QStringLiteral("Paciente informa alergia a látex."), QStringLiteral("Material recebido sem identificação do frasco; confirmado por telefone."),
        QStringLiteral("Prioridade: paciente oncológica."), QStringLiteral("Solicitar lâminas de revisão ao laboratório de origem.")};

    m_exams->insert(tx, {
        plan.number, plan.sigla, QString(plan.stage), orNull(plan.release), released ? Value(signerName) : Value(),
        random.pick(m_catalogue.receptionists),
        rank >= 1 ? Value(random.pick(m_catalogue.technicians)) : Value(),
        rank >= 1 && !cytology ? Value(m_catalogue.pathologists[random.below(5)]) : Value(),
        rank >= 1 && !cytology ? Value(random.pick(m_catalogue.technicians)) : Value(),
        rank >= stageRank(u'C') ? orNull(exam.signer) : Value(), orNull(exam.signer),
        delivered ? Value(random.pick(m_catalogue.receptionists)) : Value(),
        delivered ? Value(random.pick(m_catalogue.receptionists)) : Value(), orNull(deliveredAt),
        delivered ? Value(random.pick(pickups)) : Value(),
        random.chance(0.02) ? Value(QStringLiteral("Lâminas e blocos devolvidos ao paciente")) : Value(),
        delivered ? "F" : "P", Value(), "F",
        breast ? Value(m_catalogue.breastModel) : random.chance(0.2) ? Value("") : Value(),
        "F", random.chance(0.08) ? Value(random.pick(observations)) : Value(), Value(),
        released ? "T" : "F", "T", Value(), "F", released ? "T" : "F",
        partner ? Value(QStringLiteral("IT") + random.digits(8)) : Value(),
        partner ? Value(exam.origin) : Value(), Value(),
        second.isEmpty() ? Value() : Value(m_catalogue.pathologistNames[m_catalogue.pathologists.indexOf(second)]),
        orNull(second), delivered ? "T" : "F", random.chance(0.6) ? "T" : "F", random.chance(0.3) ? "T" : "F",
        m_barcode++, qMax(1, qMin(7, rank + 1 + (rank >= 3 ? 2 : 0))),
        released ? orNull(password) : Value(),
        released ? Value(plan.release) : Value(), released ? Value(hexDigits(random, 32)) : Value(),
        random.between(60, 600), rank >= 1 ? Value(random.between(120, 1800)) : Value(),
        rank >= 2 ? Value(random.between(300, 3600)) : Value(), rank >= 3 ? Value(random.between(120, 1800)) : Value(),
        plan.sigla == u"CV" && rank >= 2 ? Value(random.pick(m_catalogue.cytotechnicians)) : Value(), "F"});
}

QString ExamWriter::card(DemoRandom &random, const ExamContext &exam) const
{
    // A quirk card has a length or shape that is deliberately wrong and overrides the insurer's
    // usual format. Otherwise the unimed insurer gets 17 characters and SUS gets 15.
    switch (exam.quirks.wrongCard) {
    case 0: return QStringLiteral("0032") + random.digits(12);        // 16 characters
    case 1: return QStringLiteral("0032") + random.digits(14);        // 18 characters
    case 2: return QString();                                         // none given
    case 3: return QStringLiteral("0032") + random.digits(13) + u' '; // 17 digits and a blank
    case 4: return random.digits(13);                                 // an old card
    default: break;
    }
    const QString &insurer = exam.insurer;
    if (insurer == m_catalogue.unimed)
        return QStringLiteral("0032") + random.digits(13);
    if (insurer == u"Particular")
        return QString();
    if (insurer == u"SUS")
        return QStringLiteral("7") + random.digits(14);
    if (insurer == u"Cassi")
        return random.digits(17);
    if (insurer == u"SulAmérica Saúde")
        return random.digits(20);
    // Any other insurer gets a card of 9 to 14 random digits.
    return random.digits(9 + random.below(6));
}

void ExamWriter::writeRequest(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    const bool health = exam.insurer != u"Particular" && exam.insurer != u"SUS";
    const bool unimed = exam.insurer == m_catalogue.unimed;
    // The request is dated 0 to 10 days before reception.
    const QDate asked = plan.reception.date().addDays(-random.between(0, 10));
    QStringList specified;
    for (size_t i = 0; i < exam.texts.pieces.size(); ++i)
        specified << QStringLiteral("%1) %2").arg(i + 1).arg(exam.texts.pieces[i].material);
    const QString fixative = plan.sigla == u"CV" || plan.sigla == u"PA" ? QStringLiteral("Álcool 95%")
                             : plan.sigla == u"CG"                        ? QStringLiteral("A fresco")
                                                                          : QStringLiteral("Formol a 10%");
    static const QStringList cids = {QStringLiteral("K80.2"), QStringLiteral("K35.8"), QStringLiteral("C44.3"),
                                     QStringLiteral("K29.5"), QStringLiteral("C50.4"), QStringLiteral("D12.5"),
                                     QStringLiteral("D25.9"), QStringLiteral("E04.1"), QStringLiteral("Z12.4")};
    static const QStringList plans = {QStringLiteral("Unimed Estilo Nacional"), QStringLiteral("Unimed Pleno Estadual"),
                                      QStringLiteral("Unimed Ágil Regional"), QStringLiteral("Unimed Empresarial")};
    // Age counts whole blocks of 365 days; for example, 10,000 days gives 27.
    const int age = exam.patient->birth.daysTo(plan.reception.date()) / 365;
    // A "Particular" exam is charged the price of procedure 01 times the number of pieces, rounded
    // to cents. For example, 2 pieces give 196.0.
    m_requests->insert(tx, {
        plan.number, exam.doctor, plan.reception, exam.patient->id,
        QDateTime(plan.reception.date().addDays(random.between(5, 12)), QTime(15, 0)), exam.insurer, exam.origin,
        random.chance(0.5) ? Value(random.digits(6)) : Value(), QDateTime(asked, QTime(0, 0)),
        QDateTime(asked, QTime(0, 0)), QStringLiteral("%1:%2").arg(random.between(7, 17), 2, 10, QLatin1Char('0'))
                                           .arg(random.below(4) * 15, 2, 10, QLatin1Char('0')),
        plan.pieces, fixative,
        random.chance(0.9) ? memo(random, exam.texts.clinicalData) : Value(),
        random.chance(0.92) ? memo(random, exam.texts.clinicalDiagnosis) : Value(),
        memo(random, specified),
        memo(random, {QStringLiteral("Recebido(s) %1 frasco(s) identificado(s), em %2.")
                          .arg(plan.pieces).arg(fixative.toLower())}),
        orNull(card(random, exam)),
        exam.insurer == u"Particular" ? Value(qRound(basePrice(QStringLiteral("01")) * plan.pieces * 100) / 100.0) : Value(),
        random.chance(0.6) ? Value(random.pick(cids)) : Value(),
        unimed ? Value(QDateTime(m_today.addYears(1 + random.below(3)), QTime(0, 0))) : Value(),
        health ? Value(random.digits(9 + random.below(4))) : Value(), exam.insurer == u"Particular" ? "P" : "C",
        unimed ? Value(random.pick(plans)) : Value(), health ? Value(asked) : Value(),
        health ? Value(asked.addDays(30)) : Value(), QString(QChar(u"MLNCP"[random.weighted({10, 40, 20, 10, 20})])),
        "1", "05", unimed ? Value(random.digits(9)) : Value(),
        random.chance(0.05) ? Value(random.pick(m_catalogue.doctorCrms)) : Value(), age, "Anos"});
}

void ExamWriter::writeBilling(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    // A noProcedure exam gets no PROCEDIMENTO row at all.
    if (exam.quirks.noProcedure)
        return;
    QStringList billed;
    if (exam.quirks.textOnlyProcedure) {
        billed << m_catalogue.textOnlyProcedure;
    } else {
        // A CG exam bills every procedure of its type. Any other exam bills one procedure, and the
        // modulo keeps the weighted pick inside a list shorter than three.
        for (const ExamTypeInfo &t : m_catalogue.examTypes) {
            if (t.sigla != plan.sigla)
                continue;
            if (plan.sigla == u"CG")
                billed = t.procedures; // the frozen section and the paraffin follow-up
            else
                billed << t.procedures[random.weighted({60, 25, 15}) % int(t.procedures.size())];
        }
        if (random.chance(0.01))
            billed << m_catalogue.textOnlyProcedure; // an urgency fee beside the procedure
    }
    // Payment values are filled only for a delivered exam whose insurer is not "Particular".
    const bool paid = plan.stage == u'T' && exam.insurer != u"Particular";
    for (const QString &procedure : billed) {
        // For example, an IH exam with 2 pieces bills a quantity of 4. Procedure 08 is always
        // billed once.
        const int quantity = plan.sigla == u"IH" ? plan.pieces + 2 : procedure == u"08" ? 1 : plan.pieces;
        const double charged = basePrice(procedure) * quantity;
        // A denial cuts 20% of the charge; for example, a charge of 196.0 is paid as 156.8, with
        // 39.2 denied.
        const double denied = paid && random.chance(0.05) ? charged * 0.2 : 0.0;
        // The charged value is kept with four decimals, while the paid and denied values use two.
        m_procedures->insert(tx, {plan.number, procedure, quantity, orNull(exam.signer),
                                  paid ? Value(money(charged - denied, 2)) : Value(),
                                  paid ? Value(money(denied, 2)) : Value(), money(charged, 4), quantity,
                                  exam.insurer == m_catalogue.unimed ? Value(random.digits(9)) : Value()});
    }
}

void ExamWriter::writeSigners(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    // The chance is only drawn for an exam at stage C that has a signer, because || stops at a
    // released stage and && stops at an empty signer.
    if (exam.signer.isEmpty() || !(isReleased(plan.stage) || (plan.stage == u'C' && random.chance(0.5))))
        return;
    m_signers->insert(tx, {plan.number, 0, exam.signer});
    // The offset of 1 to 4 around a list of six or more pathologists never lands back on the first
    // signer.
    if (exam.signerIndex >= 0 && random.chance(0.15))
        m_signers->insert(tx, {plan.number, 1,
                               m_catalogue.pathologists[(exam.signerIndex + 1 + random.below(4))
                                                        % m_catalogue.pathologists.size()]});
}

void ExamWriter::writeEvents(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    const QDateTime now(m_today, QTime(18, 0));
    const bool partner = exam.origin.startsWith(QStringLiteral("Laboratório Parceiro"));
    // A partner-lab exam gets an import event 30 minutes before its reception, whatever stage it
    // has reached.
    if (partner)
        m_events->insert(tx, {plan.number, plan.reception.addSecs(-1800), "E", "INTEGRACAO LABORATORIO",
                              "IMPORTADO", exam.origin, "INTERNO"});
    if (!isReleased(plan.stage))
        return;
    // Exams sent to Unimed by this program in earlier runs; archived ones more often.
    const bool unimed = exam.insurer == m_catalogue.unimed;
    // old is true when the release is at least two days before today.
    const bool old = plan.release.date().daysTo(m_today) >= 2;
    // A sentTwice exam from the unimed insurer is always sent once it is old; otherwise delivered
    // exams are sent 45% of the time and the others 20%.
    if (unimed && old && (exam.quirks.sentTwice || random.chance(plan.stage == u'T' ? 0.45 : 0.2))) {
        // Export times are clamped to 18:00 today, so no event lies in the future.
        const QDateTime sent = atMost(plan.release.addDays(1).addSecs(random.between(0, 8) * 3600), now);
        m_events->insert(tx, {plan.number, sent, "S", "CORVELLE UNIMED", "EXPORTADO UNIMED", "", "INTERNO"});
        if (exam.quirks.sentTwice)
            m_events->insert(tx, {plan.number, atMost(sent.addDays(1), now), "S", "CORVELLE UNIMED",
                                  "EXPORTADO UNIMED", "", "INTERNO"});
    }
    if (random.chance(0.3))
        m_events->insert(tx, {plan.number, atMost(plan.release.addSecs(600), now), "S", "TALVORA WEB", "SITE",
                              "www.patologiavalesereno.com.br", orNull(exam.signer)});
    if (random.chance(0.1))
        m_events->insert(tx, {plan.number, atMost(plan.release.addSecs(1200), now), "S", "TALVORA EMAIL",
                              "EMAIL MEDICO", QStringLiteral("medico%1@clinica.med.br").arg(exam.doctor),
                              random.pick(m_catalogue.receptionists)});
}

void ExamWriter::writeNotes(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    const bool released = isReleased(plan.stage);
    // Only released exams get archived material, and also a cash entry when the insurer is
    // "Particular".
    if (released) {
        m_materials->insert(tx, {m_nextMaterial++, plan.number,
                                 m_catalogue.materials[plan.sigla == u"CV" ? 2 : plan.sigla == u"PA" ? 4
                                                       : plan.pieces > 1 ? 0 : 1],
                                 plan.pieces, plan.number, plan.stage == u'T' ? "A" : "L",
                                 QStringLiteral("Arquivo %1 - gaveta %2").arg(random.between(1, 4)).arg(random.between(1, 40)),
                                 plan.release, plan.pieces * random.between(1, 3), plan.pieces * random.between(1, 4)});
        if (exam.insurer == u"Particular")
            m_entries->insert(tx, {m_nextEntry++, plan.reception, money(basePrice("01") * plan.pieces, 2),
                                   plan.stage == u'T' ? "Q" : "A", "C", exam.patient->name,
                                   QStringLiteral("Exame ") + plan.number, QStringLiteral("Receitas de exames"),
                                   "Caixa", plan.number, plan.sigla, QStringLiteral("Particular")});
    }
    if (random.chance(0.03)) {
        // The note is only shown on the laudo for a released exam whose signer is a catalogue
        // pathologist, and then only half the time.
        const bool onLaudo = released && exam.signerIndex >= 0 && random.chance(0.5);
        m_diary->insert(tx, {plan.number, m_nextNote++, QStringLiteral("Contato com o médico requisitante"),
                             talvoraRtf({QStringLiteral("Médico informado por telefone sobre o resultado.")}),
                             random.pick(m_catalogue.receptionists), plan.reception.addDays(1), "F",
                             onLaudo ? Value(exam.signer) : Value(""), "C", onLaudo ? "T" : "F"});
    }
    if (random.chance(0.02))
        m_messages->insert(tx, {m_nextMessage++, plan.number, plan.reception.addSecs(3600),
                                QStringLiteral("Aguardando autorização do convênio."),
                                random.pick(m_catalogue.receptionists)});
    if (random.chance(0.1)) {
        // Moves run from sub-stage 1 up to last, one every two hours after reception. For example,
        // stage I (rank 2) with enough sub-stages gives 1→2, 2→3 and 3→4.
        const int last = qMin(m_catalogue.subStages, stageRank(plan.stage) + 2);
        for (int s = 1; s < last; ++s)
            m_moves->insert(tx, {plan.number, s, s + 1, plan.reception.addSecs(s * 7200),
                                 random.pick(m_catalogue.technicians)});
    }
}

} // namespace corvelle::schema
