#pragma once
// Declared fields of a dataset: what layouts and templates may rely on by name, type and width.
#include "db/ResultSet.h"

#include <QString>

namespace corvelle::db {

class Dataset;

enum class FieldKind { Data, Calculated, Lookup };

enum class FieldType { Text, Fixed, SmallInt, Integer, Int64, Double, Decimal, Currency,
                       Timestamp, Date, Time, Memo, Blob, Boolean };

struct LookupSpec {
    Dataset *source = nullptr;
    QString keyFields;     // field of this dataset
    QString sourceKey;     // field of the source compared with keyFields
    QString resultField;   // field of the source whose value this field takes
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;              // characters for Text/Fixed (0: 20 as the default width)
    QString displayFormat;     // e.g. "dd/mm/yy"
    FieldKind kind = FieldKind::Data;
    bool required = false;
    LookupSpec lookup;
    int scale = 0;             // for Decimal

    static FieldDef make(QString n, FieldType t, int size = 0, QString format = {})
    {
        FieldDef f;
        f.name = std::move(n);
        f.type = t;
        f.size = size;
        f.displayFormat = std::move(format);
        return f;
    }
    static FieldDef text(QString n, int size) { return make(std::move(n), FieldType::Text, size); }
    static FieldDef fixed(QString n, int size) { return make(std::move(n), FieldType::Fixed, size); }
    static FieldDef of(QString n, FieldType t, QString format = {}) { return make(std::move(n), t, 0, std::move(format)); }
    FieldDef &calculated() { kind = FieldKind::Calculated; return *this; }
    FieldDef &format(QString f) { displayFormat = std::move(f); return *this; }
};

// The width a text field is cut to: declared size, or 20 where none is declared.
int textWidth(const FieldDef &f);

} // namespace corvelle::db
