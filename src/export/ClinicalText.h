#pragma once
// The exam's report sections as plain text with Portuguese headings and numbered pieces: the
// findings ("AI") and the conclusion ("C") of the result message.
#include <QString>
#include <QStringView>
#include <optional>

namespace corvelle::db { class TdmCorvelle; }

namespace corvelle::exporting {

class RunLog;

// Which sections a selector names: "T" alone names all four; otherwise a section is named
// when its upper-case letter (D, A, I, C) occurs anywhere, so "IA" is "AI", "TA" is only
// the gross examination and "ai" names nothing.
struct ClinicalSections {
    bool clinicalData = false;    // D: DADOS CLÍNICOS
    bool gross = false;           // A: EXAME MACROSCÓPICO
    bool microscopic = false;     // I: EXAME MICROSCÓPICO
    bool conclusion = false;      // C: CONCLUSÃO

    static ClinicalSections fromSelector(QStringView selector);
    bool operator==(const ClinicalSections &) const = default;
};

// The text of the sections the selector names for exam n, every line followed by CR LF
// (empty when nothing is selected or filled). Runs quExamesExp and quDescricoes of the data
// module on trFBTalvora.
//
// When the exam cannot be read (a database error, a text that cannot be converted) the line
// "Erro ao pesquisar conclusão do exame numero:" + n + " - " + the error's text goes to the
// summary memo, unstamped, and the result is empty: the exam must then not be sent, since
// its message would lack a section without anyone noticing.
std::optional<QString> MontaTextoClinico(db::TdmCorvelle &dm, const QString &n, const QString &selector,
                                         RunLog &log);

} // namespace corvelle::exporting
