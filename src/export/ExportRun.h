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
//
// What a lab must be able to trust: an exam the service accepted is recorded exactly once,
// now or by the next run (the send journal, SendJournal.h); none is recorded that the service
// did not accept; none is sent twice, by one run (a number given twice) or by two runs at once
// (each exam is claimed with the database's row lock while it is sent, ExamClaim.h).
#include "export/EnvioLaudos.h"
#include "export/ExamResult.h"
#include "export/ExamesExportacao.h"
#include "export/ExportPorts.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvelle::settings { class TRegistro; }
namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::platform { class Clock; class MessageService; class ProcessRunner; }

namespace corvelle::exporting {

class GeradorLaudo;
class RunLog;
class SendJournal;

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
    // Asked before each exam: true ends the run there, with its lines and log files (the
    // command line's SIGTERM, SIGINT and SIGHUP). Null: never.
    std::function<bool()> stopRequested = {};
    // The net beneath the sender's own time limits.
    int senderTimeLimitMs = SenderTimeLimitMs;
};

enum class ExportEnd {
    NoExams,      // "Nenhum exame selecionado!"
    NoUrl,        // "URL não preenchido!"
    NotConfirmed, // the question answered No
    UnknownModel, // the forced laudo model is not in the catalogue: nothing sent
    Finished,     // "Exportação finalizada."
    SenderError,  // the reply file could not be written: ended at once
    Error,        // any other error: the "Erro" lines
    Unrecorded,   // an exam the service accepted could not be recorded: ended there
    Stopped,      // asked to stop (stopRequested) before an exam
};

// How the run went, for callers that must tell it in one word (the command line's exit code).
struct ExportReport {
    ExportEnd end = ExportEnd::NoExams;
    QStringList requested;      // the chosen exam numbers, each once
    QStringList accepted;       // the service accepted them
    QStringList refused;        // the service or the sender refused them
    QStringList notSent;        // skipped: card, procedure, clinical text, laudo PDF, not found,
                                // already sent, held by another run
    QStringList recordFailures; // accepted, but their record or archive statement failed
    QString unrecorded;         // the accepted exam the run ended on, its record refused
    QStringList reconciled;     // accepted by an earlier run and recorded by this one
    QStringList inDoubt;        // an earlier send cut short without an answer
    QString logError;           // the log files could not be written
    QStringList optionsErrors;  // the laudo options could not be put back
    std::vector<ExamResult> results; // one per exam the run reached, in the order reached

    // Every chosen exam accepted and recorded, and the run finished with its log files.
    bool clean() const;
};

class ExportRun {
public:
    ExportRun(ExportServices services, ExportInputs &inputs, ExportOutputs &outputs);

    // The button: an exam chosen, the URL filled, the operator's yes, and a second yes when
    // some chosen exams were already sent; then the log folder, the summary memo cleared (the
    // error memo keeps every run's lines) and the run.
    ExportReport bbExportarClick();

    // The run itself over inputs.exams(). Whatever way it ends, options 184, 192 and 188 hold
    // their old values afterwards; the log files are written unless the sender step failed.
    ExportReport ExportarExames();

    // Whether exams already sent (or whose last send was cut short) are sent again; the
    // second question sets it, and it is off until then. Off, they are skipped with a line.
    void setResendAllowed(bool allowed) { m_resend = allowed; }

private:
    enum class Outcome { NotSent, Refused, Accepted };
    struct Company {
        QString name;
        QString cnpj;
        QString cnes;
    };
    struct ExamContext {
        const ExportExam &row;
        const Company &company;
        const QString &pastaBase;
        RunLog &log;
        SendJournal &journal;
        int recordsAtStart; // the exam's send records when the run began
    };

    // Delphi's Trim, as the service's fields are read: blanks and control characters off both ends.
    static QString trimBlanks(const QString &text);

    Outcome exportExam(const ExamContext &exam, ExportReport &report);
    void settleJournal(SendJournal &journal, RunLog &log, ExportReport &report);
    void finish(ExportReport &report);

    ExportServices m_s;
    ExportInputs &m_in;
    ExportOutputs &m_out;
    bool m_resend = false;
    bool m_currentSent = false; // the exam in hand has reached the sender
    QString m_reason;           // why the exam in hand was not sent or was refused
    QString m_protocol;         // the protocol number the service gave the exam in hand
};

} // namespace corvelle::exporting
