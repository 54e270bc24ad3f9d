#pragma once
// How a piece is named on reports (option 173 rcIndPecas): 0 numbers (1, 2, 3), 1 lower-case
// letters (a, b, c), 2 upper-case letters (A, B, C); any other style names no piece.
#include "db/Value.h"

#include <QString>
#include <optional>

namespace corvelle::settings { class TRegistro; }

namespace corvelle::reports {

class ReportDataSources;

// Option 173, read afresh at every call; a value that is not a whole number gives -1 (a style
// that names no piece).
int EstiloNumeracaoPeca(settings::TRegistro &registro);
// The label of piece number peca in that style, or NULL.
db::Value rotuloPeca(int estilo, qint64 peca);

// The caption of a section row's piece label (the laudo's and the drafts'), for the current
// row of the pieces source: empty for an exam of one piece (QTDPECAS of quRequisicoes),
// "1)", "a)" or "A)" otherwise; nullopt, the caption left as it is, for a style that names no
// piece.
std::optional<QString> pieceLabelCaption(ReportDataSources &data, settings::TRegistro &registro, QStringView pieces);

// nfRepresentacao from REPRESENTACAO.
QString fraseRepresentacao(const QString &representacao);
// nfRecorte from RECORTE: "R" for a recut ("X"), else a blank.
QString marcaRecorte(const QString &recorte);

} // namespace corvelle::reports
