#pragma once
// The catalogue of stored layouts (TEMPLATES) as the report form's template list edits it,
// with the very statements Talvora's own program uses on the same rows; every change is
// committed at once, keeping the transaction's context so the open lists stay open.
#include <QString>
#include <QStringList>

namespace corvelle::db { class TdmCorvelle; }

namespace corvelle::reports {

struct TemplateStatements {
    static const QString select;
    static const QString insert;
    static const QString update;
    static const QString remove;
    static const QString refresh;
};

class TemplateCatalogue {
public:
    explicit TemplateCatalogue(db::TdmCorvelle &dm) : m_dm(dm) {}

    // Each throws db::Error when the database refuses (a name already there, among others);
    // nothing is committed then.
    void insert(const QString &name, int kind);
    void update(const QString &oldName, int oldKind, const QString &name, int kind);
    void remove(const QString &name, int kind);
    // Whether the row is there (the refresh statement).
    bool exists(const QString &name, int kind);
    // The names of one kind, in the list's order.
    QStringList names(int kind);

private:
    db::TdmCorvelle &m_dm;
};

} // namespace corvelle::reports
