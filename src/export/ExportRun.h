#pragma once
// The export run behind "Executar Geração": for every chosen exam it checks the beneficiary
// card and the procedure, gathers the clinical texts, obtains the laudo PDF, writes the result
// message, hands it to the sender, judges the reply and records the accepted exam; every step
// is a line in the summary or error memo, and both memos end up in log files.
//
// The run holds no widget. Its inputs and outputs go through ExportInputs and ExportOutputs;
// the window binds them with ExportPanel (export/ExportPanel.h), the command line with plain
// values. An exam counts as accepted only when the sender ran, exited 0 and its output has no
// "<ns0:mensagem_erro>"; nothing else is ever recorded as exported.
#include "export/ExportPorts.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace corvelle::settings { class TRegistro; }
namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::platform { class Clock; class MessageService; class ProcessRunner; }

namespace corvelle::exporting {

class GeradorLaudo;

// What the run works with, injected.
struct ExportServices {
    db::TdmCorvelle &dm;
    // The settings store, asked when the run starts; null when it could not be created.
    std::function<settings::TRegistro *()> registro;
    platform::MessageService &messages;
    const platform::Clock &clock;
    const platform::ProcessRunner &runner;
    GeradorLaudo &gerador;
    QString programFolder; // holds TALVORA.INI, unimed-1.0.jar, TEMP, XML and Logs
};

enum class ExportEnd {
    NoExams,      // "Nenhum exame selecionado!"
    NoUrl,        // "URL não preenchido!"
    NotConfirmed, // the question answered No
    Finished,     // "Exportação finalizada."
    SenderError,  // the reply file could not be written: ended at once
    Error,        // any other error: the "Erro" lines
};

// How the run went, for callers that must tell it in one word (the command line's exit code).
struct ExportReport {
    ExportEnd end = ExportEnd::NoExams;
    QStringList requested;      // the chosen exam numbers, each once
    QStringList accepted;       // the service accepted them
    QStringList refused;        // the service or the sender refused them
    QStringList notSent;        // skipped: card, procedure, clinical text, laudo PDF
    QStringList recordFailures; // accepted, but their record or archive statement failed
    QString logError;           // the log files could not be written

    // Every chosen exam accepted and recorded, and the run finished with its log files.
    bool clean() const;
};

class ExportRun {
public:
    ExportRun(ExportServices services, ExportInputs &inputs, ExportOutputs &outputs);

    // The button: an exam chosen, the URL filled, the operator's yes; then the log folder, the
    // summary memo cleared (the error memo keeps every run's lines) and the run.
    ExportReport bbExportarClick();

    // The run itself over inputs.exams(). Whatever way it ends, options 184, 192 and 188 hold
    // their old values afterwards; the log files are written unless the sender step failed.
    ExportReport ExportarExames();

private:
    enum class Outcome { NotSent, Refused, Accepted };
    struct Company;
    struct ExamContext;

    Outcome exportaExame(const ExamContext &exam, ExportReport &report);
    void finish(ExportReport &report);

    ExportServices m_s;
    ExportInputs &m_in;
    ExportOutputs &m_out;
};

} // namespace corvelle::exporting
