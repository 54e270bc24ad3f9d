#include "export/ExportPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace corvelle::exporting {
namespace {

QStringList memoLines(const QPlainTextEdit *memo)
{
    if (memo->document()->isEmpty())
        return {};
    return memo->toPlainText().split(u'\n');
}

} // namespace

ExportPanel::ExportPanel(const ExportWidgets &widgets, ExportContext context, QObject *parent)
    : QObject(parent), m_w(widgets), m_context(std::move(context))
{
    connect(m_w.bbExportar, &QAbstractButton::clicked, this, [this] { bbExportarClick(); });
}

ExportReport ExportPanel::bbExportarClick()
{
    ExportRun run({m_context.dm, m_context.registro, m_context.messages, m_context.clock,
                   m_runner ? *m_runner : m_ownRunner, m_gerador ? *m_gerador : m_none, m_context.programFolder},
                  *this, *this);
    return run.bbExportarClick();
}

QStringList ExportPanel::exams() const
{
    QStringList items;
    for (int i = 0; i < m_w.DstList->count(); ++i)
        items << m_w.DstList->item(i)->text();
    return items;
}

QString ExportPanel::url() const { return m_w.edURL->text(); }
QString ExportPanel::user() const { return m_w.edUsuario->text(); }
QString ExportPanel::password() const { return m_w.edSenha->text(); }
QString ExportPanel::forcedModel() const { return m_w.lcModeloForcadoEmail->currentText(); }
bool ExportPanel::archive() const { return m_w.cbArquivoMorto->isChecked(); }

void ExportPanel::clearSummary() { m_w.mmResumo->clear(); }
// A line may carry the sender's output with its own line breaks; the memo shows them as lines.
void ExportPanel::addSummary(const QString &line) { m_w.mmResumo->appendPlainText(QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); }
void ExportPanel::addError(const QString &line) { m_w.mmErro->appendPlainText(QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); }
QStringList ExportPanel::summaryLines() const { return memoLines(m_w.mmResumo); }
QStringList ExportPanel::errorLines() const { return memoLines(m_w.mmErro); }

void ExportPanel::startProgress(int maximum, const QString &caption)
{
    m_w.gaExportar->setValue(0);
    m_w.gaExportar->setMinimum(0);
    m_w.gaExportar->setMaximum(maximum);
    m_w.gaExportar->setValue(0);
    m_w.gaExportar->show();
    m_w.lbExportar->setText(caption);
    m_w.lbExportar->show();
}

void ExportPanel::advanceProgress()
{
    m_w.gaExportar->setValue(m_w.gaExportar->value() + 1);
}

} // namespace corvelle::exporting
