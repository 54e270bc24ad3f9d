/*
 * Fills a temporary lab database with test rows and hands out a data module opened on the same
 * file, created on the first request. An exam and its optional request row go in together in one
 * transaction, while send records are written directly through the shared test helpers. listedBy
 * runs a statement on the data module's multi-use query inside its transaction and reads back the
 * exam numbers in result order, so a test can compare searches by what they list.
 */
#include "SearchDatabase.h"

#include "db/Transaction.h"
#include "search/ExamQuery.h"
#include "support/LabRows.h"

using namespace corvelle;

namespace {
// An invalid time, such as a default-constructed QDateTime, is stored as NULL; this is how an
// unreleased or unreceived exam is modelled.
db::Value timestampOrNull(const QDateTime &t)
{
    return t.isValid() ? db::Value(t) : db::Value();
}

// Only a null QString becomes NULL. An empty but non-null string is stored as empty text, and
// ExamRow fields left unset stay null.
db::Value textOrNull(const QString &s)
{
    return s.isNull() ? db::Value() : db::Value(s);
}
} // namespace

SearchDatabase::SearchDatabase() = default;

SearchDatabase::~SearchDatabase()
{
    // The data module's attachment goes first, so the database can be dropped.
    m_dm.reset();
}

void SearchDatabase::addExam(const ExamRow &row)
{
    // The commit comes only after both inserts, so an exam and its request row are written as a
    // pair.
    db::Transaction tx(m_database.connection());
    testing::insertRow(tx, QStringLiteral("EXAMES"),
                       {{"NUMEXAME", row.numexame}, {"ESTADO", textOrNull(row.estado)},
                        {"DATALIBERACAO", timestampOrNull(row.released)}, {"SIGLA", textOrNull(row.sigla)}});
    // With request false the exam gets no REQUISICOES row, so the search's inner join drops it.
    if (row.request)
        testing::insertRow(tx, QStringLiteral("REQUISICOES"),
                           {{"NUMEXAME", row.numexame}, {"RECEPCAODATA", timestampOrNull(row.received)},
                            {"CONVENIO", textOrNull(row.convenio)}, {"PROCEDENCIA", textOrNull(row.procedencia)},
                            {"MEDICOREQUISITANTE", textOrNull(row.medico)}});
    tx.commit();
}

void SearchDatabase::addSendRow(const QString &numexame, const QString &tipo, const QString &ferramenta)
{
    testing::insertExportRecord(m_database.connection(), numexame, QDateTime::currentDateTime(), ferramenta, tipo);
}

void SearchDatabase::execute(const QString &sql)
{
    m_database.execute(sql);
}

db::TdmCorvelle &SearchDatabase::dataModule()
{
    // Built on the first call only, and later calls return the same module. Its connection is
    // opened on this database's own path.
    if (!m_dm) {
        m_dm = std::make_unique<db::TdmCorvelle>(m_boxes, m_database.folder());
        m_dm->dbFBTalvora = db::Connection::open(m_database.path());
    }
    return *m_dm;
}

QDateTime at(QDate day, int hour, int minute, int second, int msec)
{
    return QDateTime(day, QTime(hour, minute, second, msec));
}

QStringList listedBy(db::TdmCorvelle &dm, const search::ExamQuery &query)
{
    QStringList exams;
    try {
        // The multi-use transaction is started before the query opens, so the whole read runs
        // inside it. It is committed only after every row has been read.
        dm.trMultiUso.ensureStarted();
        search::assignExamQuery(dm.quMultiUso, query);
        dm.quMultiUso.open();
        for (dm.quMultiUso.first(); !dm.quMultiUso.eof(); dm.quMultiUso.next())
            exams << dm.quMultiUso.text(u"NumExame");
        dm.trMultiUso.commit();
    } catch (...) {
        if (dm.trMultiUso.inTransaction())
            dm.trMultiUso.rollback();
        throw;
    }
    dm.quMultiUso.close();
    return exams;
}

QStringList listedBy(db::TdmCorvelle &dm, const QString &sql)
{
    // A literal statement is wrapped with an empty parameter list.
    return listedBy(dm, search::ExamQuery{sql, {}});
}
