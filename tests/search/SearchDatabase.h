#pragma once
// The shared temporary lab database with the few rows a search case needs, and a data module
// attached to it as the program attaches it.
#include "db/DataModule.h"
#include "platform/MessageService.h"
#include "support/TempDatabase.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

struct ExamRow {
    QString numexame;
    QString estado = QStringLiteral("E");
    QDateTime released;  // DATALIBERACAO, NULL when invalid
    QDateTime received;  // REQUISICOES.RECEPCAODATA, NULL when invalid
    QString sigla;
    QString convenio;
    QString procedencia;
    QString medico;      // REQUISICOES.MEDICOREQUISITANTE (a CRM)
    bool request = true; // without it the exam has no REQUISICOES row
};

class SearchDatabase {
public:
    SearchDatabase();
    ~SearchDatabase();
    SearchDatabase(const SearchDatabase &) = delete;
    SearchDatabase &operator=(const SearchDatabase &) = delete;

    QString path() const { return m_database.path(); }

    void addExam(const ExamRow &row);
    void addSendRow(const QString &numexame, const QString &tipo = QStringLiteral("S"),
                    const QString &ferramenta = QStringLiteral("CORVELLE UNIMED"));
    void execute(const QString &sql);

    // The data module, connected to this database (created on first use).
    corvelle::db::TdmCorvelle &dataModule();
    corvelle::platform::RecordingMessageService &boxes() { return m_boxes; }

private:
    corvelle::testing::TempDatabase m_database;
    corvelle::platform::RecordingMessageService m_boxes;
    std::unique_ptr<corvelle::db::TdmCorvelle> m_dm;
};

// Midnight plus seconds (and milliseconds) of a day, for release and reception times.
QDateTime at(QDate day, int hour, int minute = 0, int second = 0, int msec = 0);

namespace corvelle::search { struct ExamQuery; }

// Runs a search statement on the data module's multi-use query and returns the exam numbers
// in the order the statement gives them.
QStringList listedBy(corvelle::db::TdmCorvelle &dm, const corvelle::search::ExamQuery &query);
// The same for a literal statement without parameters.
QStringList listedBy(corvelle::db::TdmCorvelle &dm, const QString &sql);
