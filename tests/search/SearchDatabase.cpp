#include "SearchDatabase.h"

#include "db/Script.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "search/ExamQuery.h"

#include <QFile>

using namespace corvelle;

namespace {
QString schemaText()
{
    QFile f(QStringLiteral(CORVELLE_SOURCE_DIR "/schema/talvora.sql"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("schema/talvora.sql missing");
    return QString::fromUtf8(f.readAll());
}

db::Value timestampOrNull(const QDateTime &t)
{
    return t.isValid() ? db::Value(t) : db::Value();
}

db::Value textOrNull(const QString &s)
{
    return s.isNull() ? db::Value() : db::Value(s);
}
} // namespace

SearchDatabase::SearchDatabase()
    : m_path(m_dir.filePath(QStringLiteral("talvora.fdb"))), m_connection(db::Connection::create(m_path))
{
    db::runScript(m_connection, schemaText());
}

SearchDatabase::~SearchDatabase()
{
    m_dm.reset();
    try {
        m_connection.drop();
    } catch (...) {
    }
}

void SearchDatabase::addExam(const ExamRow &row)
{
    db::Transaction tx(m_connection);
    db::execute(tx, QStringLiteral("insert into EXAMES (NUMEXAME, ESTADO, DATALIBERACAO, SIGLA) "
                                   "values (:NUMEXAME, :ESTADO, :LIBERACAO, :SIGLA)"),
                {{"NUMEXAME", row.numexame}, {"ESTADO", textOrNull(row.estado)},
                 {"LIBERACAO", timestampOrNull(row.released)}, {"SIGLA", textOrNull(row.sigla)}});
    if (row.request)
        db::execute(tx, QStringLiteral("insert into REQUISICOES (NUMEXAME, RECEPCAODATA, CONVENIO, PROCEDENCIA, "
                                       "MEDICOREQUISITANTE) values (:NUMEXAME, :RECEPCAO, :CONVENIO, "
                                       ":PROCEDENCIA, :MEDICO)"),
                    {{"NUMEXAME", row.numexame}, {"RECEPCAO", timestampOrNull(row.received)},
                     {"CONVENIO", textOrNull(row.convenio)}, {"PROCEDENCIA", textOrNull(row.procedencia)},
                     {"MEDICO", textOrNull(row.medico)}});
    tx.commit();
}

void SearchDatabase::addSendRow(const QString &numexame, const QString &tipo, const QString &ferramenta)
{
    db::Transaction tx(m_connection);
    db::execute(tx, QStringLiteral("insert into EXAMES_IMPO_EXPO (NUMEXAME, DATA, TIPO, FERRAMENTA) "
                                   "values (:NUMEXAME, current_timestamp, :TIPO, :FERRAMENTA)"),
                {{"NUMEXAME", numexame}, {"TIPO", tipo}, {"FERRAMENTA", ferramenta}});
    tx.commit();
}

void SearchDatabase::execute(const QString &sql)
{
    db::Transaction tx(m_connection);
    db::execute(tx, sql);
    tx.commit();
}

db::TdmCorvelle &SearchDatabase::dataModule()
{
    if (!m_dm) {
        m_dm = std::make_unique<db::TdmCorvelle>(m_boxes, m_dir.path());
        m_dm->dbFBTalvora = db::Connection::open(m_path);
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
    return listedBy(dm, search::ExamQuery{sql, {}});
}
