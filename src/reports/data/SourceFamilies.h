#pragma once
// Texts several data sources share: the technique, signature, diary and image families.
#include <QChar>
#include <QString>

namespace corvelle::reports {

// The techniques of one type ("A" antibodies, "C" special stains, "O" other techniques),
// hidden ones left out, in requesting order.
QString tecnicasSql(QChar tipo);
// Their fields in the order of the select list, with the place declared narrow: the fields
// of the special stains and the other techniques.
QString tecnicasFields();

// The signers of the exam joined to their users; tail is the order clause or the order filter.
QString assinaturasSql(const QString &tail);
QString assinaturaFields(int nameWidth);

// The twelve DIARIO columns.
QString diarioFields();

// A per-piece image source; number is its picture-number column.
QString imagemFields(const QString &number);

} // namespace corvelle::reports
