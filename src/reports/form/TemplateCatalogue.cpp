/*
 * Runs the TEMPLATES statements on the trFBTalvora transaction. Every change goes through
 * commitChange, which runs the statement and then either commits retaining the context or rolls
 * back and rethrows. The reads use the same transaction but commit nothing. The list of names
 * comes from the select statement, read column by column from the result rows.
 */
#include "reports/form/TemplateCatalogue.h"

#include "db/DataModule.h"
#include "db/ResultSet.h"
#include "db/Statement.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

const QString TemplateStatements::select = u"select NOME, TIPO from TEMPLATES where TIPO =:TIPO\norder by NOME"_s;
const QString TemplateStatements::insert = u"insert into TEMPLATES\n  (NOME, TIPO)\nvalues\n  (:NOME, :TIPO)"_s;
// The OLD_ parameters pick the row, so both the name and the kind can change in one statement.
const QString TemplateStatements::update = u"update TEMPLATES\nset\n  NOME = :NOME,\n  TIPO = :TIPO\nwhere\n"
                                           u"  NOME = :OLD_NOME and\n  TIPO = :OLD_TIPO"_s;
const QString TemplateStatements::remove = u"delete from TEMPLATES\nwhere\n  NOME = :OLD_NOME and\n  TIPO = :OLD_TIPO"_s;
const QString TemplateStatements::refresh = u"Select \n  NOME,\n  TIPO\nfrom TEMPLATES \nwhere\n  NOME = :NOME and\n"
                                            u"  TIPO = :TIPO"_s;

namespace {
// Runs one change on trFBTalvora and commits it keeping the context; a refused change is
// rolled back to the last commit, so no half change stays pending for the next one.
template <class Change> void commitChange(db::TdmCorvelle &dm, Change change)
{
    db::Transaction &tx = dm.trFBTalvora.ensureStarted();
    try {
        // Whatever the change throws is rethrown after the rollback, so callers see the database's
        // own error.
        change(tx);
    } catch (...) {
        dm.trFBTalvora.rollback();
        throw;
    }
    // Reached only when the change ran without throwing.
    dm.trFBTalvora.commitRetaining();
}
} // namespace

void TemplateCatalogue::insert(const QString &name, int kind)
{
    commitChange(m_dm, [&](db::Transaction &tx) {
        db::execute(tx, TemplateStatements::insert, {{u"NOME"_s, name}, {u"TIPO"_s, qint64(kind)}});
    });
}

void TemplateCatalogue::update(const QString &oldName, int oldKind, const QString &name, int kind)
{
    commitChange(m_dm, [&](db::Transaction &tx) {
        db::execute(tx, TemplateStatements::update,
                    {{u"NOME"_s, name}, {u"TIPO"_s, qint64(kind)}, {u"OLD_NOME"_s, oldName},
                     {u"OLD_TIPO"_s, qint64(oldKind)}});
    });
}

void TemplateCatalogue::remove(const QString &name, int kind)
{
    commitChange(m_dm, [&](db::Transaction &tx) {
        db::execute(tx, TemplateStatements::remove, {{u"OLD_NOME"_s, name}, {u"OLD_TIPO"_s, qint64(kind)}});
    });
}

bool TemplateCatalogue::exists(const QString &name, int kind)
{
    db::Transaction &tx = m_dm.trFBTalvora.ensureStarted();
    // Any returned row counts as present.
    return db::query(tx, TemplateStatements::refresh, {{u"NOME"_s, name}, {u"TIPO"_s, qint64(kind)}}).size() > 0;
}

QStringList TemplateCatalogue::names(int kind)
{
    db::Transaction &tx = m_dm.trFBTalvora.ensureStarted();
    QStringList out;
    const db::ResultSet rows = db::query(tx, TemplateStatements::select, {{u"TIPO"_s, qint64(kind)}});
    for (const auto &row : rows.rows())
        out << row[0].toString();
    return out;
}

} // namespace corvelle::reports
