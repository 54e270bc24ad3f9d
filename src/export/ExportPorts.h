#pragma once
// What the export run reads from and reports to the main window, as two small interfaces: the
// window binds them to its controls (ExportPanel), the command line and tests to memory.
#include <QString>
#include <QStringList>
#include <functional>

namespace corvelle::exporting {

// Read when the run needs a value, never kept: a value changed during a run (a box is open)
// is the one used from then on.
class ExportInputs {
public:
    virtual ~ExportInputs() = default;
    virtual QStringList exams() const = 0;       // DstList's items, in list order
    virtual QString url() const = 0;             // edURL, as typed (the run trims)
    virtual QString user() const = 0;            // edUsuario
    virtual QString password() const = 0;        // edSenha
    virtual QString forcedModel() const = 0;     // lcModeloForcadoEmail's text ("Usar modelo:")
    virtual bool archive() const = 0;            // cbArquivoMorto, "Enviar para arquivo morto"
};

class ExportOutputs {
public:
    virtual ~ExportOutputs() = default;
    virtual void clearSummary() = 0;                      // mmResumo emptied
    virtual void addSummary(const QString &line) = 0;     // one line to mmResumo
    virtual void addError(const QString &line) = 0;       // one line to mmErro
    virtual QStringList summaryLines() const = 0;         // mmResumo's lines, for the log file
    virtual QStringList errorLines() const = 0;           // mmErro's lines, for the log file
    // gaExportar at 0 with this maximum and shown; lbExportar with this caption and shown.
    virtual void startProgress(int maximum, const QString &caption) = 0;
    virtual void advanceProgress() = 0;                   // gaExportar one further
};

// Plain values, for the command line and tests.
struct ExportInputValues final : ExportInputs {
    QStringList examList;
    QString urlText;
    QString userText;
    QString passwordText;
    QString modelText;
    bool archiveTicked = false;

    QStringList exams() const override { return examList; }
    QString url() const override { return urlText; }
    QString user() const override { return userText; }
    QString password() const override { return passwordText; }
    QString forcedModel() const override { return modelText; }
    bool archive() const override { return archiveTicked; }
};

// The memos, gauge and label kept in memory; each line can also be passed on as it comes.
class MemoryExportOutputs final : public ExportOutputs {
public:
    void clearSummary() override { m_summary.clear(); }
    void addSummary(const QString &line) override;
    void addError(const QString &line) override;
    QStringList summaryLines() const override { return m_summary; }
    QStringList errorLines() const override { return m_errors; }
    void startProgress(int maximum, const QString &caption) override;
    void advanceProgress() override { ++m_progress; }

    std::function<void(const QString &)> onSummary;
    std::function<void(const QString &)> onError;

    int progress() const { return m_progress; }
    int progressMaximum() const { return m_maximum; }
    QString progressCaption() const { return m_caption; }
    bool progressShown() const { return m_shown; }
    void clearErrors() { m_errors.clear(); }

private:
    QStringList m_summary;
    QStringList m_errors;
    int m_progress = 0;
    int m_maximum = 0;
    QString m_caption;
    bool m_shown = false;
};

} // namespace corvelle::exporting
