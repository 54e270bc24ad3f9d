#pragma once
// The declared fields of a report data source, written compactly so that a source's whole
// field list reads in a line or two:
//
//   "NUMEXAME t14 req; PECA i; MACR_DT_EXAME ts 'dd/mm/yy hh:nn:ss'; nfPeca t20 calc;
//    RECEPUSU, MACROUSU t15; nfLoteNome t20 lookup(LoteNome in quLotesDet by NumExame)"
//
// Types: t<n> text(n) (t alone: 20), f<n> fixed(n), si smallint, i integer, i64 int64,
// dbl double, dec<s> decimal(18,s), cur currency, ts timestamp, d date, memo, blob.
// A quoted text is the display format; "calc" marks a calculated field, "req" a required
// one, lookup(RESULT in SOURCE by KEY) a lookup field whose KEY is a field of this source
// and of SOURCE alike. Several names before one type share it.
#include "db/Field.h"

#include <QString>
#include <vector>

namespace corvelle::reports {

// A lookup field as declared: the source is named, and resolved once every source exists.
struct LookupDecl {
    QString field;
    QString source;
    QString key;
    QString result;
};

struct FieldList {
    std::vector<db::FieldDef> fields;
    std::vector<LookupDecl> lookups;
};

// Throws std::invalid_argument naming the entry it cannot read.
FieldList parseFieldList(const QString &text);

} // namespace corvelle::reports
