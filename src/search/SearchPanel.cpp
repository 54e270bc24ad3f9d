/*
 * Drives the search panel: the constructor fills and selects the stage combo with its signals
 * blocked, caps the exam-number fields and routes all eight filter boxes to one handler, which
 * empties both lists, refreshes buttons and counters and enables each value control from its box.
 * Listar refuses an empty doctor or origin when their boxes are ticked, empties the lists and,
 * under the wait cursor, reads the widgets into a SearchFilter, builds the exam query from it,
 * runs it on the data module's multi-use dataset inside its transaction and fills the source list.
 * An exception there rolls back any open transaction, refreshes counter and buttons from the list
 * as left, hides the gauge and shows the error text.
 */
#include "search/SearchPanel.h"

#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "search/CounterText.h"
#include "search/ExamQuery.h"
#include "search/ListFilling.h"
#include "search/SearchFilter.h"
#include "search/SelectionLists.h"
#include "search/StageChoices.h"
#include "search/WaitCursor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

#include <exception>

namespace corvelle::search {

namespace {
// Applied as maxLength, so a longer pasted text is cut to 14 characters.
constexpr int kExamNumberLength = 14;

const QString kAviso = QStringLiteral("Aviso");
} // namespace

SearchPanel::SearchPanel(const SearchWidgets &widgets, SelectionLists &lists, db::TdmCorvelle &dataModule,
                         platform::MessageService &messages, QObject *parent)
    : QObject(parent), m_w(widgets), m_lists(lists), m_dm(dataModule), m_messages(messages)
{
    {
        // Keeps clear, addItems and setCurrentIndex from emitting the combo's signals during
        // setup; the blocker ends at the closing brace.
        const QSignalBlocker quiet(m_w.lcEtapaPesq);
        m_w.lcEtapaPesq->clear();
        m_w.lcEtapaPesq->addItems(stageCaptions());
        m_w.lcEtapaPesq->setCurrentIndex(kStartupStage);
        // A typed text stays a typed text; it must not become a ninth stage.
        m_w.lcEtapaPesq->setInsertPolicy(QComboBox::NoInsert);
    }
    m_w.edExameDeI->setMaxLength(kExamNumberLength);
    m_w.edExameAI->setMaxLength(kExamNumberLength);

    for (QCheckBox *box : {m_w.cbMedico, m_w.cbProcedencia, m_w.cbEtapa, m_w.cbTipoExame, m_w.cbRecepcao,
                           m_w.cbLiberacao, m_w.cbExame, m_w.cbConvenio})
        connect(box, &QCheckBox::toggled, this, &SearchPanel::cbMedicoClick);
    connect(m_w.bbPreencher, &QAbstractButton::clicked, this, &SearchPanel::bbPreencherClick);

    // Sets each value control's enabled state from its box's state as the window created it.
    enableValueControls();
}

void SearchPanel::cbMedicoClick()
{
    m_lists.clearBoth();
    m_lists.AtualizarBotoes();
    m_lists.writeCounters();
    enableValueControls();
}

void SearchPanel::enableValueControls()
{
    m_w.lcMedicoPesq->setEnabled(m_w.cbMedico->isChecked());
    m_w.lcProcedenciaPesq->setEnabled(m_w.cbProcedencia->isChecked());
    m_w.lcConvenioPesq->setEnabled(m_w.cbConvenio->isChecked());
    m_w.lcEtapaPesq->setEnabled(m_w.cbEtapa->isChecked());
    m_w.lcTipoExamePesq->setEnabled(m_w.cbTipoExame->isChecked());
    m_w.dtReceInic->setEnabled(m_w.cbRecepcao->isChecked());
    m_w.dtReceFina->setEnabled(m_w.cbRecepcao->isChecked());
    m_w.dtLibeInic->setEnabled(m_w.cbLiberacao->isChecked());
    m_w.dtLibeFina->setEnabled(m_w.cbLiberacao->isChecked());
    m_w.edExameDeI->setEnabled(m_w.cbExame->isChecked());
    m_w.edExameAI->setEnabled(m_w.cbExame->isChecked());
}

void SearchPanel::setInitialDates(const platform::Clock &clock)
{
    const SearchFilter start = startupFilter(clock.today());
    m_w.dtReceInic->setDate(start.reception.from);
    m_w.dtReceFina->setDate(start.reception.to);
    m_w.dtLibeInic->setDate(start.release.from);
    m_w.dtLibeFina->setDate(start.release.to);
}

QString SearchPanel::lookupValue(const QComboBox *combo)
{
    const QString shown = combo->currentText();
    if (shown.isEmpty())
        return {};
    int row = combo->currentIndex();
    // The current item is used only when its text is what the combo shows; a typed text falls back
    // to an exact, case-sensitive search. Example: showing "Ana" while the current item is "Ana
    // Maria" searches for "Ana" and returns empty if no item has that text.
    if (row < 0 || combo->itemText(row) != shown)
        row = combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return row < 0 ? QString() : combo->itemData(row, kLookupKeyRole).toString();
}

SearchFilter SearchPanel::filter() const
{
    SearchFilter f;
    // Each value is read whatever its box's state; the ticked flag beside it decides whether the
    // query uses it.
    f.examType = {m_w.cbTipoExame->isChecked(), lookupValue(m_w.lcTipoExamePesq)};
    f.insurer = {m_w.cbConvenio->isChecked(), lookupValue(m_w.lcConvenioPesq)};
    f.origin = {m_w.cbProcedencia->isChecked(), lookupValue(m_w.lcProcedenciaPesq)};
    f.doctorCrm = {m_w.cbMedico->isChecked(), lookupValue(m_w.lcMedicoPesq)};
    f.stageTicked = m_w.cbEtapa->isChecked();
    // A typed text that is not one of the eight captions gives -1.
    f.stage = stagePosition(m_w.lcEtapaPesq->currentText());
    f.reception = {m_w.cbRecepcao->isChecked(), m_w.dtReceInic->date(), m_w.dtReceFina->date()};
    f.release = {m_w.cbLiberacao->isChecked(), m_w.dtLibeInic->date(), m_w.dtLibeFina->date()};
    f.examNumbers = {m_w.cbExame->isChecked(), m_w.edExameDeI->text(), m_w.edExameAI->text()};
    f.alreadySent = m_w.cbJaEnviados->isChecked();
    return f;
}

void SearchPanel::bbPreencherClick()
{
    // Only the doctor and origin lookups are checked here; an empty insurer or exam type goes on
    // with an empty value.
    if (m_w.cbMedico->isChecked() && m_w.lcMedicoPesq->currentText().isEmpty()) {
        m_messages.information(kAviso, QStringLiteral("Medico não selecionado!"));
        return;
    }
    if (m_w.cbProcedencia->isChecked() && m_w.lcProcedenciaPesq->currentText().isEmpty()) {
        m_messages.information(kAviso, QStringLiteral("Procedência não selecionada!"));
        return;
    }
    m_lists.clearBoth();
    // Only the chosen-list counter is reset here; lbContDisp is written after the fill or in the
    // failure branch.
    m_lists.widgets().lbContSel->setText(selectionCountText(0));
    m_lists.AtualizarBotoes();

    bool failed = false;
    QString reason;
    {
        // Scoped to this block, so the normal cursor is back before any message box appears.
        WaitCursor wait;
        m_lists.widgets().SrcList->clear();
        // Repaints the whole window at once so the emptied list shows before the long fill starts.
        m_lists.widgets().SrcList->window()->repaint();
        try {
            fillSourceList();
        } catch (const std::exception &e) {
            failed = true;
            reason = platform::errorText(e);
            // fillSourceList commits before it closes the dataset, so a throw from the close finds
            // no transaction to roll back.
            if (m_dm.trMultiUso.inTransaction()) {
                try {
                    m_dm.trMultiUso.rollback();
                } catch (const std::exception &) {
                    // The connection is gone; the engine drops the transaction with it.
                }
            }
        }
    }
    if (failed) {
        // The counter and the buttons describe the list as the failure left it, not the last
        // search that worked; the gauge of a fill cut short says nothing more.
        m_lists.AtualizarBotoes();
        m_lists.widgets().lbContDisp->setText(searchCountText(m_lists.widgets().SrcList->count()));
        m_w.Gauge1->hide();
        // The box keeps its words and adds why: a database that could not be opened, named.
        m_messages.information(kAviso, QStringLiteral("Ocorreu algum erro")
                                           + (reason.isEmpty() ? QString() : QStringLiteral("\r\r") + reason));
    }
}

void SearchPanel::fillSourceList()
{
    const SelectionWidgets &lists = m_lists.widgets();
    db::Dataset &quMultiUso = m_dm.quMultiUso;
    // Order matters: the transaction is started, then the statement is assigned (which closes the
    // dataset) and only then opened inside it.
    m_dm.trMultiUso.ensureStarted();
    assignExamQuery(quMultiUso, buildExamQuery(filter()));
    quMultiUso.open();

    appendColumn(quMultiUso, QStringLiteral("NumExame"), lists.SrcList, m_w.Gauge1);

    m_lists.AtualizarBotoes();
    // The found-list counter uses searchCountText here, while writeCounters formats both counters
    // with selectionCountText.
    lists.lbContDisp->setText(searchCountText(quMultiUso.recordCount()));
    m_w.Gauge1->hide();
    // Committed before the close, so the list holds every row before the read ends.
    m_dm.trMultiUso.commit();
    // Ending the transaction ends the read, as it did for the data-aware query; the rows are
    // in the list now and need not be held twice.
    quMultiUso.close();
}

} // namespace corvelle::search
