/*
 * Turns a piece number into its report label in the style read from the settings store, and fills
 * the calculated field nfPeca on the rows of the per-piece sources. Every calculation event here
 * starts with setPeca; two of them also fill a second field (the representation phrase or the
 * recut mark). pieceLabelCaption builds a section caption from the same label. The caption is
 * empty for a one-piece exam and the label followed by ")" otherwise.
 */
#include "reports/data/PieceLabels.h"

#include "settings/Registro.h"
#include "db/Dataset.h"
#include "reports/data/CalcHandlers.h"
#include "reports/data/ReportDataSources.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {
constexpr int rcIndPecas = 173;

// Reads the style again for each row, so a changed option takes effect without rebuilding the
// sources; a NULL label is stored as NULL in nfPeca.
void setPeca(db::Dataset &ds, ReportDataSources &sources)
{
    ds.setCalc(u"nfPeca", rotuloPeca(EstiloNumeracaoPeca(sources.services().registro), ds.value(u"PECA").toInt64()));
}
} // namespace

int EstiloNumeracaoPeca(settings::TRegistro &registro)
{
    bool ok = false;
    // Spaces around the stored text are trimmed before conversion, so " 2 " gives 2; empty or
    // non-numeric text leaves ok false and yields -1.
    const int estilo = registro.LerOpcao(rcIndPecas).toString().trimmed().toInt(&ok);
    return ok ? estilo : -1;
}

std::optional<QString> pieceLabelCaption(ReportDataSources &data, settings::TRegistro &registro, QStringView pieces)
{
    // The one-piece check comes before the style is read, so a one-piece exam gets an empty
    // caption even under a style that names no piece.
    if (data.dataset(u"quRequisicoes").value(u"QTDPECAS").toInt64() == 1)
        return QString();
    // The label comes from the current row of the named pieces source; e.g. style 2 and PECA 3
    // give "C", so the caption is "C)".
    const db::Value piece = rotuloPeca(EstiloNumeracaoPeca(registro), data.dataset(pieces).value(u"PECA").toInt64());
    if (piece.isNull())
        return std::nullopt;
    return piece.toString() + u')';
}

db::Value rotuloPeca(int estilo, qint64 peca)
{
    // Adds base to the piece number and uses the sum as one UTF-16 code unit; e.g. style 1 and
    // piece 1 give 1 + 96 = 97, which is "a". A sum below 0x21 or above 0xFFFF gives NULL instead
    // of a character.
    auto letter = [peca](int base) -> db::Value {
        const qint64 code = peca + base;
        if (code < 0x21 || code > 0xFFFF)
            return {};
        return QString(QChar(char16_t(code)));
    };
    switch (estilo) {
    // Style 0 never gives NULL: any number, including zero and negative ones, prints as its
    // digits.
    case 0: return QString::number(peca);
    case 1: return letter(96);
    case 2: return letter(64);
    default: return {};
    }
}

QString fraseRepresentacao(const QString &representacao)
{
    // The match is exact and case-sensitive, so "s", " S" and empty text all fall through to the
    // not-informed phrase.
    if (representacao == u"S")
        return u"(Secções representativas incluídas)"_s;
    if (representacao == u"T")
        return u"(Todo material incluído)"_s;
    return u"Representatividade Não Informada"_s;
}

QString marcaRecorte(const QString &recorte)
{
    return recorte == u"X" ? u"R"_s : u" "_s;
}

void quMacroscopiasCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setPeca(ds, sources);
    ds.setCalc(u"nfRepresentacao", fraseRepresentacao(ds.text(u"REPRESENTACAO")));
}

void quMicroscopiasCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setPeca(ds, sources);
}

void quConclusoesCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setPeca(ds, sources);
}

void quDescricaoPorPecaCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setPeca(ds, sources);
}

void quLotesCalcFields(db::Dataset &ds, ReportDataSources &sources)
{
    setPeca(ds, sources);
    ds.setCalc(u"nfRecorte", marcaRecorte(ds.text(u"RECORTE")));
}

} // namespace corvelle::reports
