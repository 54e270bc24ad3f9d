/*
 * Builds the whole demo laboratory in one pass. Fixed tables and patients go into a first
 * transaction. Exam plans are then drawn, sorted by reception and numbered, and ExamWriter writes
 * each exam in transactions committed about every rowsPerCommit rows; the SIGLAS counters come
 * last. The main DemoRandom is consumed in a fixed order (catalogue, patients, plans), so an extra
 * draw early on shifts everything after it, while each exam draws from its own stream. Per-table
 * row counts accumulate in DemoSummary::rows as each writer finishes.
 */
#include "schema/generator/DemoLab.h"

#include "schema/generator/Catalogue.h"
#include "schema/generator/DemoImages.h"
#include "schema/generator/DemoRandom.h"
#include "schema/generator/Documents.h"
#include "schema/generator/ExamPlan.h"
#include "schema/generator/ExamWriter.h"
#include "schema/generator/TableWriter.h"
#include "schema/generator/Vocabulary.h"

#include "db/Transaction.h"

#include <QElapsedTimer>
#include <algorithm>

namespace corvelle::schema {

using db::Value;

qint64 DemoSummary::totalRows() const
{
    qint64 n = 0;
    for (qint64 r : rows)
        n += r;
    return n;
}

namespace {

std::vector<PatientInfo> writePatients(db::Transaction &tx, DemoRandom &random, int count, QDate today,
                                       QMap<QString, qint64> &rows)
{
    TableWriter w(tx, QStringLiteral("PACIENTES"),
                  {"PACI_NR_PACIENTE", "NOME", "RG", "CPF", "SEXO", "IDADE1", "IDADE1MEDIDA", "IDADEIGNORADA",
                   "ESTADOCIVIL", "ENDERECO", "PROFISSAO", "TELEFONE1", "TELEFONE2", "EMAIL", "DATANASCIMENTO",
                   "NATURALIDADE", "COR", "RECEBER", "PACI_NM_LOGRADOURO", "PACI_NM_NUMERO", "PACI_NM_BAIRRO",
                   "PACI_NM_CEP", "PACI_NM_UF", "PACI_NM_MAE", "PACI_NR_CNS"});
    std::vector<PatientInfo> patients;
    patients.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        PatientInfo p;
        // Patient ids run from 1001 in vector order, so patients[i] has id 1001 + i.
        p.id = 1001 + i;
        p.female = random.chance(0.62);
        QString name = random.pick(p.female ? vocabulary::femaleNames() : vocabulary::maleNames());
        name += u' ';
        name += random.pick(vocabulary::surnames());
        name += u' ';
        name += random.pick(vocabulary::surnames());
        p.name = name;
        const int years = random.between(1, 92);
        const bool ageOnly = random.chance(0.02); // birth date unknown, age told at reception
        if (!ageOnly)
            p.birth = today.addYears(-years).addDays(-random.below(365));
        const QString street = random.pick(vocabulary::streets());
        const QString number = QString::number(random.between(1, 4000));
        const QString bairro = random.pick(vocabulary::neighbourhoods());
        const QString city = random.pick(vocabulary::cities());
        QString mother = random.pick(vocabulary::femaleNames());
        mother += u' ';
        mother += random.pick(vocabulary::surnames());
        const QString cpf = cpfDigits(random);
        // Values follow the column list above. ESTADOCIVIL takes one of four letters with weights
        // 40/45/10/5. TELEFONE2, EMAIL and PACI_NR_CNS are null in about 70%, 60% and 30% of rows.
        // Age-only patients get a null DATANASCIMENTO and IDADEIGNORADA "T".
        w.insert(tx, {p.id, p.name, random.digits(7), cpf, p.female ? "F" : "M", years, "Anos",
                      ageOnly ? "T" : "F", QString(QChar(u"SCVD"[random.weighted({40, 45, 10, 5})])),
                      street + QStringLiteral(", ") + number + QStringLiteral("\r\n") + bairro + QStringLiteral(" - ") + city,
                      random.pick(vocabulary::professions()), phoneNumber(random, "48 9"),
                      random.chance(0.3) ? Value(phoneNumber(random, "48 3")) : Value(),
                      random.chance(0.4) ? Value(asciiHandle(name).left(20) + QStringLiteral("@email.com.br")) : Value(),
                      ageOnly ? Value() : Value(QDateTime(p.birth, QTime(0, 0))), city,
                      random.pick(vocabulary::colours()), random.chance(0.5) ? "T" : "F", street, number, bairro,
                      QStringLiteral("880") + random.digits(5), "SC", mother,
                      random.chance(0.7) ? Value(QStringLiteral("7") + random.digits(14)) : Value()});
        patients.push_back(p);
    }
    // The count is added rather than assigned, so several writers can feed one table's total.
    rows[w.table()] += w.rows();
    return patients;
}

QDateTime at(QDate day, DemoRandom &random, int fromHour, int toHour)
{
    const int hour = random.between(fromHour, toHour);
    const int minute = random.below(60);
    return QDateTime(day, QTime(hour, minute, random.below(60)));
}

std::vector<ExamPlan> planExams(DemoRandom &random, const DemoOptions &options,
                                const std::vector<PatientInfo> &patients)
{
    static const QString stages = QStringLiteral("RAICET");
    static const QStringList types = {QStringLiteral("AP"), QStringLiteral("CV"), QStringLiteral("PA"),
                                      QStringLiteral("IH"), QStringLiteral("CG")};
    // These are positions in patients, not ids, for picking CV patients.
    std::vector<int> women;
    for (size_t i = 0; i < patients.size(); ++i)
        if (patients[i].female)
            women.push_back(int(i));

    std::vector<ExamPlan> plans(size_t(options.exams));
    for (int i = 0; i < options.exams; ++i) {
        ExamPlan &p = plans[size_t(i)];
        p.index = i;
        // The first exams cover every stage and type, so even a tiny database has each.
        p.stage = stages[i < 6 ? i : random.weighted({4, 4, 5, 5, 47, 35})];
        p.sigla = types[i < 5 ? i : random.weighted({55, 30, 6, 5, 4})];
        // AP gets 1 + weighted({60, 28, 12}) pieces and CG 1 or 2; other types get one.
        p.pieces = p.sigla == u"AP" ? 1 + random.weighted({60, 28, 12})
                   : p.sigla == u"CG" ? random.between(1, 2) : 1;
        // Released exams have a release in roughly the last 60 days, between 8 and 18 h, and a
        // reception 2 to 20 days before it, between 7 and 17 h.
        if (isReleased(p.stage)) {
            p.release = at(options.today.addDays(-random.below(60)), random, 8, 18);
            p.reception = at(p.release.date().addDays(-random.between(2, 20)), random, 7, 17);
        } else {
            // Far enough back for the sections its stage already has.
            const int rank = stageRank(p.stage);
            // For rank 2 this places reception 2 to 11 days before today, in the morning between 7
            // and 12 h.
            p.reception = at(options.today.addDays(-random.between(rank, rank + 4 * rank + 1)), random, 7, 12);
        }
        // CV exams go to women only; any patient is used when there are none.
        p.patient = p.sigla == u"CV" && !women.empty() ? random.pick(women)
                                                      : random.below(int(patients.size()));
    }
    // The stable sort keeps plan order for equal receptions, so numbering repeats run to run.
    // index keeps the pre-sort position, which seeds each exam's own stream.
    std::stable_sort(plans.begin(), plans.end(),
                     [](const ExamPlan &a, const ExamPlan &b) { return a.reception < b.reception; });
    return plans;
}

// Numbers exams per type and year in reception order ("AP24/00017"), as Talvora's SIGLAS
// counters do, and returns the last number given per type in the latest year.
QMap<QString, std::pair<int, int>> numberExams(std::vector<ExamPlan> &plans)
{
    // This relies on plans being sorted by reception, so a sigla's year never goes back; a new
    // year restarts the counter. The third AP received in 2024 becomes "AP24/00003".
    QMap<QString, std::pair<int, int>> last; // sigla -> (year, number)
    for (ExamPlan &p : plans) {
        const int year = p.reception.date().year();
        auto &counter = last[p.sigla];
        if (counter.first != year)
            counter = {year, 0};
        ++counter.second;
        p.number = QStringLiteral("%1%2/%3").arg(p.sigla).arg(year % 100, 2, 10, QLatin1Char('0'))
                       .arg(counter.second, 5, 10, QLatin1Char('0'));
    }
    return last;
}

void writeCounters(db::Transaction &tx, const QMap<QString, std::pair<int, int>> &last, QMap<QString, qint64> &rows)
{
    static const QMap<QString, QString> names = {
        {QStringLiteral("AP"), QStringLiteral("Anatomopatológico")},
        {QStringLiteral("CV"), QStringLiteral("Citopatológico")},
        {QStringLiteral("PA"), QStringLiteral("Punção")},
        {QStringLiteral("IH"), QStringLiteral("Imuno-histoquímica")},
        {QStringLiteral("CG"), QStringLiteral("Congelação")}};
    TableWriter w(tx, QStringLiteral("SIGLAS"), {"SIGLA", "NOME", "ULTIMONUMERO", "ULTIMOANO", "SIGLA_TIPOSEXAME"});
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // A type with no exam gets number 0 and the clock's current year, not options.today.
        const auto counter = last.value(it.key(), {QDate::currentDate().year(), 0});
        w.insert(tx, {it.key(), it.value(), counter.second, QString::number(counter.first), it.key()});
    }
    rows[w.table()] += w.rows();
}

} // namespace

DemoSummary fillDemoLab(db::Connection &connection, const DemoOptions &options, const DemoProgress &progress)
{
    // Progress lines are dropped when no callback is given.
    auto say = [&](const QString &line) { if (progress) progress(line); };
    QElapsedTimer clock;
    clock.start();
    DemoSummary summary;
    DemoRandom random(options.seed);
    ImagesFolder images(options.imagesDir);
    // The constructor above has already created the folder or thrown, before any transaction
    // opens.
    images.writeLogo();

    db::Transaction tx(connection);
    // For example, 300 exams give 40 doctors and 100000 give 80; the cap of 300 is reached at
    // 650000 exams.
    const int doctors = std::min(300, 40 + options.exams / 2500);
    const Catalogue catalogue = writeCatalogue(tx, random, doctors, summary.rows);
    // For 300 exams this gives 225 patients, and never fewer than 20.
    const int patientCount = std::max(20, options.exams * 3 / 4);
    const std::vector<PatientInfo> patients = writePatients(tx, random, patientCount, options.today, summary.rows);
    tx.commit();
    summary.patients = patientCount;
    say(QStringLiteral("fixed tables and %1 patients written").arg(patientCount));

    // Plans draw from the same stream after the catalogue and patients, so they depend on
    // everything written above.
    std::vector<ExamPlan> plans = planExams(random, options, patients);
    const auto counters = numberExams(plans);

    tx = db::Transaction(connection);
    ExamWriter writer(tx, catalogue, patients, images, options.today);
    qint64 committedRows = 0;
    // Progress is reported every 1000 exams or every twentieth of them, whichever is larger;
    // 100000 exams report every 5000.
    const int step = std::max(1000, options.exams / 20);
    QElapsedTimer examClock;
    examClock.start();
    for (const ExamPlan &plan : plans) {
        // Each exam draws from its own stream, so its rows do not depend on the ones before.
        DemoRandom examRandom(options.seed * 0x9E3779B97F4A7C15ull + quint64(plan.index) + 1);
        writer.write(tx, examRandom, plan);
        ++summary.exams;
        // The check runs only after a whole exam, so a transaction can run past rowsPerCommit by
        // up to one exam's rows.
        if (writer.rows() - committedRows >= options.rowsPerCommit) {
            tx.commit();
            tx = db::Transaction(connection);
            committedRows = writer.rows();
        }
        if (summary.exams % step == 0) {
            // The 1 ms floor avoids dividing by zero on a very fast first step.
            const double secs = std::max(0.001, examClock.elapsed() / 1000.0);
            say(QStringLiteral("%1 of %2 exams, %3 rows, %4 rows/s")
                    .arg(summary.exams).arg(options.exams).arg(writer.rows()).arg(qRound64(writer.rows() / secs)));
        }
    }
    // The counters ride in the last exam transaction, after every exam number is known.
    writeCounters(tx, counters, summary.rows);
    tx.commit();
    // ExamWriter's per-table counts join the catalogue and patient counts only once everything is
    // committed.
    writer.collectRows(summary.rows);
    summary.imageFiles = images.filesWritten();
    summary.seconds = clock.elapsed() / 1000.0;
    return summary;
}

} // namespace corvelle::schema
