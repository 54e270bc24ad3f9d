/*
 * The report form's preview window: a toolbar of print, zoom, page and template controls above a
 * report viewer, with a status line below. It mirrors state held by TfmRelatorios: the template
 * list, whether it is enabled and the checkbox are refilled from the form after each report,
 * template choice or navigator action. showReport lays out a report behind an input gate, so that
 * only Cancel answers while the viewer is busy, and printStateChanged switches the controls on and
 * off. Archived PDF pages come in through showPages with no report, which changes what Print does.
 * Wheel and Enter keys reach the window through an event filter installed on every child.
 */
#include "reports/preview/PreviewWindow.h"

#include "db/Dataset.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "reports/engine/PrinterOutput.h"
#include "reports/engine/Report.h"
#include "reports/engine/viewer/ReportViewer.h"
#include "reports/form/LetterOptions.h"
#include "reports/form/ReportForm.h"
#include "settings/Registro.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace corvelle::reports {

using namespace Qt::StringLiterals;
using engine::ZoomSetting;

namespace {
// Fixed heights of the toolbar and the status line, in pixels; the viewer takes the rest of the
// window.
constexpr int kToolbarHeight = 32;
constexpr int kStatusHeight = 20;
// Pixels the page scrolls for one wheel notch over the template list, which never changes the
// choice.
constexpr int kTemplateWheelStep = 25;

// A right-aligned box of up to five digits, so a page or zoom entry never holds a sign or a
// letter; the validator is parented to the box. Empty is allowed, and the key handlers catch it
// through toInt's ok flag.
QLineEdit *numberBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(5);
    box->setFixedWidth(48);
    box->setAlignment(Qt::AlignRight);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), box));
    return box;
}
// While a report is laid out the events keep flowing, so that Cancel can be pressed; every
// other click or key of the program waits, since it could start something on the same data
// (another laudo, an export) in the middle of the layout.
class InputGate final : public QObject {
public:
    // The filter covers the whole application for as long as the gate lives, and destroying the
    // gate removes it, so it is used as a scoped object.
    explicit InputGate(QWidget *open) : m_open(open) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
            // Input events are swallowed unless they go to the open widget or one of its children;
            // all other events, paint and timers among them, pass.
            return watched != m_open && !(watched->isWidgetType() && m_open->isAncestorOf(static_cast<QWidget *>(watched)));
        default: return false;
        }
    }

private:
    QWidget *m_open;
};
} // namespace

// Order matters: the controls must exist before the viewer's signals are connected and before the
// template list is filled from the form.
PreviewWindow::PreviewWindow(PreviewWindowContext context, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(std::move(context))
{
    setObjectName(u"fmRelatorios"_s);
    setWindowTitle(u"Relatórios"_s);
    buildControls();
    setUpViewer();
    fillTemplates();
}

PreviewWindow::~PreviewWindow() = default;

QToolButton *PreviewWindow::toolButton(const QString &name, const QString &hint, const QString &text,
                                       void (PreviewWindow::*handler)())
{
    // Every toolbar button is built here: auto-raised, named so it can be found, and its click
    // calls the member handler passed in.
    auto *button = new QToolButton(pnlPreviewBar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(text);
    button->setAutoRaise(true);
    // The member pointer is captured by value and called on this window.
    connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

void PreviewWindow::buildControls()
{
    pnlPreviewBar = new QWidget(this);
    pnlPreviewBar->setObjectName(u"pnlPreviewBar"_s);
    pnlPreviewBar->setFixedHeight(kToolbarHeight);
    auto *bar = new QHBoxLayout(pnlPreviewBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);

    spbPreviewPrint = toolButton(u"spbPreviewPrint"_s, u"Print Report"_s, u"Imprimir"_s, &PreviewWindow::spbPreviewPrintClick);
    spbPreviewWhole = toolButton(u"spbPreviewWhole"_s, u"Whole Page"_s, u"Página inteira"_s, &PreviewWindow::spbPreviewWholeClick);
    spbPreviewWidth = toolButton(u"spbPreviewWidth"_s, u"Page Width"_s, u"Largura"_s, &PreviewWindow::spbPreviewWidthClick);
    spbPreview100Percent = toolButton(u"spbPreview100Percent"_s, u"100 %"_s, u"100 %"_s, &PreviewWindow::spbPreview100PercentClick);
    // Only the three zoom modes stay pressed, and pressZoomButton keeps at most one of them
    // checked.
    for (QToolButton *zoom : {spbPreviewWhole, spbPreviewWidth, spbPreview100Percent})
        zoom->setCheckable(true);
    spbPreviewFirst = toolButton(u"spbPreviewFirst"_s, u"First Page"_s, u"|<"_s, &PreviewWindow::spbPreviewFirstClick);
    spbPreviewPrior = toolButton(u"spbPreviewPrior"_s, u"Prior Page"_s, u"<"_s, &PreviewWindow::spbPreviewPriorClick);
    mskPreviewPage = numberBox(pnlPreviewBar, u"mskPreviewPage"_s);
    spbPreviewNext = toolButton(u"spbPreviewNext"_s, u"Next Page"_s, u">"_s, &PreviewWindow::spbPreviewNextClick);
    spbPreviewLast = toolButton(u"spbPreviewLast"_s, u"Last Page"_s, u">|"_s, &PreviewWindow::spbPreviewLastClick);
    mskPreviewPercentage = numberBox(pnlPreviewBar, u"mskPreviewPercentage"_s);

    lcTemplate = new QComboBox(pnlPreviewBar);
    lcTemplate->setObjectName(u"lcTemplate"_s);
    lcTemplate->setMinimumWidth(160);
    // activated is emitted only for a choice the user makes, not for the programmatic fills of
    // fillTemplates.
    connect(lcTemplate, &QComboBox::activated, this, &PreviewWindow::templateChosen);

    DBNavigator1 = new QWidget(pnlPreviewBar);
    DBNavigator1->setObjectName(u"DBNavigator1"_s);
    auto *nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    // For each navigator button: the field that will hold it, its tooltip, its text and the form
    // action it triggers. The loop below builds all three the same way.
    const std::tuple<QToolButton **, const char16_t *, const char16_t *, TfmRelatorios::NavigatorAction> navButtons[] = {
        {&navInsert, u"Criar Novo Modelo", u"+", TfmRelatorios::NavigatorAction::Insert},
        {&navDelete, u"Excluir modelo", u"-", TfmRelatorios::NavigatorAction::Delete},
        {&navEdit, u"Editar modelo", u"Editar", TfmRelatorios::NavigatorAction::Edit}};
    for (const auto &[button, hint, text, action] : navButtons) {
        *button = new QToolButton(DBNavigator1);
        (*button)->setToolTip(QString::fromUtf16(hint));
        (*button)->setText(QString::fromUtf16(text));
        (*button)->setAutoRaise(true);
        nav->addWidget(*button);
        // The action is captured as an int and converted back in navigatorClicked.
        connect(*button, &QToolButton::clicked, this, [this, a = int(action)] { navigatorClicked(a); });
    }

    CheckBox1 = new QCheckBox(u"Habilitar troca de modelo"_s, pnlPreviewBar);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    // The form decides the checkbox: its handler runs first, then the box and the template list
    // take the form's values back, so a change the form refuses undoes the tick.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool ticked) {
        m_context.form.CheckBox1Click(ticked);
        CheckBox1->setChecked(m_context.form.CheckBox1);
        lcTemplate->setEnabled(m_context.form.lcTemplate.isEnabled());
    });

    pnlCancelButton = new QWidget(pnlPreviewBar);
    pnlCancelButton->setObjectName(u"pnlCancelButton"_s);
    auto *cancelLayout = new QHBoxLayout(pnlCancelButton);
    cancelLayout->setContentsMargins(0, 0, 0, 0);
    spbPreviewCancel = new QToolButton(pnlCancelButton);
    spbPreviewCancel->setObjectName(u"spbPreviewCancel"_s);
    spbPreviewCancel->setToolTip(u"Cancel"_s);
    spbPreviewCancel->setText(u"Cancelar"_s);
    // Hidden and disabled until the viewer reports that it is busy.
    spbPreviewCancel->setEnabled(false);
    spbPreviewCancel->setVisible(false);
    connect(spbPreviewCancel, &QToolButton::clicked, this, &PreviewWindow::spbPreviewCancelClick);
    cancelLayout->addWidget(spbPreviewCancel);

    for (QWidget *w : std::initializer_list<QWidget *>{spbPreviewPrint, spbPreviewWhole, spbPreviewWidth,
                                                       spbPreview100Percent, spbPreviewFirst, spbPreviewPrior,
                                                       mskPreviewPage, spbPreviewNext, spbPreviewLast})
        bar->addWidget(w);
    bar->addWidget(mskPreviewPercentage);
    bar->addWidget(new QLabel(u"%"_s, pnlPreviewBar));
    bar->addSpacing(8);
    bar->addWidget(lcTemplate);
    bar->addWidget(DBNavigator1);
    bar->addWidget(CheckBox1);
    bar->addStretch(1);
    bar->addWidget(pnlCancelButton);

    ppViewer1 = new engine::ReportViewer(this);
    ppViewer1->setObjectName(u"ppViewer1"_s);

    pnlStatusBar = new QLabel(this);
    pnlStatusBar->setObjectName(u"pnlStatusBar"_s);
    pnlStatusBar->setFixedHeight(kStatusHeight);
    pnlStatusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlStatusBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlPreviewBar);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(pnlStatusBar);
    // The toolbar is cut at the right edge of a narrow window rather than widening it, so a
    // saved placement comes back as it was.
    pnlPreviewBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Starting size, before any saved placement is applied.
    resize(505, 480);
    // The wheel anywhere on the window scrolls the page, whatever control is under the mouse.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void PreviewWindow::setUpViewer()
{
    // Starts at 100 percent, before any saved zoom is applied.
    ppViewer1->setZoomPercentage(100);
    connect(ppViewer1, &engine::ReportViewer::pageChanged, this, &PreviewWindow::ppViewer1PageChange);
    connect(ppViewer1, &engine::ReportViewer::printStateChanged, this, &PreviewWindow::ppViewer1PrintStateChange);
    connect(ppViewer1, &engine::ReportViewer::statusChanged, this, &PreviewWindow::ppViewer1StatusChange);
}

bool PreviewWindow::showReport()
{
    // The report comes from the form's own viewer; with none loaded, nothing is laid out and the
    // caller gets false.
    engine::Report *report = m_context.form.ppViewer1.report();
    if (!report)
        return false;
    engine::LayoutEnvironment env = m_context.form.layoutEnvironment();
    // Lets the Cancel button be pressed while a long report is laid out.
    env.progress = [](const engine::LayoutProgress &) { QCoreApplication::processEvents(); };
    ppViewer1->setReport(report, env);
    // Refilled once the report is set, so the template list follows the form's state for this
    // report.
    fillTemplates();
    try {
        m_context.form.ppViewer1StatusChange();
        // The gate lives until regenerate returns, so during layout the processEvents of the
        // progress callback delivers input only to the Cancel button.
        const InputGate gate(spbPreviewCancel);
        // The viewer's result is passed on; an exception is shown to the operator and counts as
        // false.
        return ppViewer1->regenerate();
    } catch (...) {
        m_context.messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
        return false;
    }
}

void PreviewWindow::showPages(engine::Document document, const QString &status)
{
    // Dropping the report first makes Print take the archived-pages path in spbPreviewPrintClick.
    ppViewer1->setReport(nullptr, {});
    ppViewer1->setDocument(std::move(document));
    pnlStatusBar->setText(status);
}

void PreviewWindow::printShownPages()
{
    // A signed laudo from the archive: its pages go to the laudo's printer, with the laudo's
    // copies, collation and print dialog.
    settings::TRegistro &r = m_context.registro;
    // letterOptions fills this with the option keys of the laudo's letter L.
    LetterOptions laudo{};
    letterOptions(u"L"_s, &laudo);
    engine::ReportSettings s;
    s.paperSizeMm = ppViewer1->document().pageSizeMm;
    s.printerName = r.LerOpcao(laudo.printer).toString();
    // At least one copy: a stored 0, or a value that cannot be read, prints once.
    s.copies = std::max(1, r.LerOpcao(laudo.copies).toInt());
    s.collate = r.LerOpcao(laudo.collate).toBool();
    s.showPrintDialog = r.LerOpcao(laudo.printDialog).toBool();
    s.documentName = QStringLiteral("Talvora - Laudo");
    QString error;
    // A false result with no error text raises no message.
    if (!engine::printPages(ppViewer1->document(), s, m_context.printDialog, &error) && !error.isEmpty())
        m_context.messages.error(u"Erro"_s, error);
}

void PreviewWindow::spbPreviewPrintClick()
{
    engine::Report *report = ppViewer1->report();
    if (!report) {
        // Without a report, the viewer may still hold archived pages; with no pages at all, Print
        // does nothing.
        if (ppViewer1->pageCount() > 0) {
            try {
                printShownPages();
            } catch (...) {
                m_context.messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
            }
        }
        return;
    }
    try {
        LetterOptions options{};
        // When the report's letter has options, the stored printer replaces the layout's own
        // printer before printing.
        if (letterOptions(printLetterOf(report->name()), &options))
            report->settings().printerName = m_context.registro.LerOpcao(options.printer).toString();
        // RascRep, in any letter case, goes through the form's ImprimirRelatorio for the current
        // exam's NumExame instead of printing the pages shown.
        if (report->name().compare(u"RascRep"_s, Qt::CaseInsensitive) == 0) {
            const QString exam = m_context.form.data().dataset(u"quExames").text(u"NumExame");
            m_context.form.ImprimirRelatorio(exam, u"R"_s, QString());
            return;
        }
        QString error;
        if (!ppViewer1->print(m_context.printDialog, &error) && !error.isEmpty())
            m_context.messages.error(u"Erro"_s, error);
    } catch (...) {
        m_context.messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
    }
}

void PreviewWindow::pressZoomButton(QToolButton *down)
{
    // Leaves at most one zoom button checked; null clears all three, as a typed percentage needs.
    for (QToolButton *button : {spbPreviewWhole, spbPreviewWidth, spbPreview100Percent})
        button->setChecked(button == down);
}

void PreviewWindow::writeEffectiveZoom()
{
    // Shows the zoom the viewer computed, so whole-page and page-width modes still show a number.
    mskPreviewPercentage->setText(QString::number(ppViewer1->calculatedZoom()));
}

void PreviewWindow::zoomButtonClicked(QToolButton *button, ZoomSetting setting)
{
    pressZoomButton(button);
    ppViewer1->setZoomSetting(setting);
    writeEffectiveZoom();
    pnlPreviewBar->setFocus();
}

void PreviewWindow::spbPreviewWholeClick() { zoomButtonClicked(spbPreviewWhole, ZoomSetting::WholePage); }
void PreviewWindow::spbPreviewWidthClick() { zoomButtonClicked(spbPreviewWidth, ZoomSetting::PageWidth); }
void PreviewWindow::spbPreview100PercentClick() { zoomButtonClicked(spbPreview100Percent, ZoomSetting::Percent100); }

void PreviewWindow::spbPreviewFirstClick() { ppViewer1->firstPage(); }
void PreviewWindow::spbPreviewPriorClick() { ppViewer1->priorPage(); }
void PreviewWindow::spbPreviewNextClick() { ppViewer1->nextPage(); }
void PreviewWindow::spbPreviewLastClick() { ppViewer1->lastPage(); }

void PreviewWindow::mskPreviewPageKeyPress(int key)
{
    // Only Enter or Return act here; other keys go on to the box's normal editing.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    bool ok = false;
    // An empty box fails the parse and leaves the page where it is; the page's range is left to
    // gotoPage.
    const int page = mskPreviewPage->text().trimmed().toInt(&ok);
    if (ok)
        ppViewer1->gotoPage(page);
}

void PreviewWindow::mskPreviewPercentageKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    bool ok = false;
    int percent = mskPreviewPercentage->text().trimmed().toInt(&ok);
    // An empty box falls back to 100 percent.
    if (!ok)
        percent = 100;
    // A typed percentage unchecks every zoom mode, and the box is then rewritten with the zoom the
    // viewer settled on.
    pressZoomButton(nullptr);
    ppViewer1->setZoomPercentage(percent);
    writeEffectiveZoom();
}

void PreviewWindow::spbPreviewCancelClick()
{
    // Cancel outside a layout does nothing.
    if (ppViewer1->busy())
        ppViewer1->cancel();
}

void PreviewWindow::ppViewer1PageChange()
{
    // Keeps the page box in step with navigation; the computed zoom is rewritten too, since
    // whole-page and page-width depend on the page shown.
    mskPreviewPage->setText(QString::number(ppViewer1->currentPage()));
    writeEffectiveZoom();
}

void PreviewWindow::ppViewer1PrintStateChange()
{
    // Runs as each layout starts and ends; busy decides the state of every control below.
    const bool busy = ppViewer1->busy();
    for (QLineEdit *box : {mskPreviewPage, mskPreviewPercentage})
        box->setEnabled(!busy);
    // Nothing that lays the report out again, or changes it, while it is being laid out.
    for (QWidget *w : std::initializer_list<QWidget *>{spbPreviewPrint, DBNavigator1, CheckBox1})
        w->setEnabled(!busy);
    // The template list also needs the form's own permission, as in fillTemplates.
    lcTemplate->setEnabled(!busy && m_context.form.lcTemplate.isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{pnlPreviewBar, ppViewer1, pnlStatusBar}) {
        if (busy)
            w->setCursor(Qt::WaitCursor);
        else
            w->unsetCursor();
    }
    // Cancel keeps the arrow cursor, while the bar around it shows the wait cursor.
    if (busy)
        spbPreviewCancel->setCursor(Qt::ArrowCursor);
    else
        spbPreviewCancel->unsetCursor();
    spbPreviewCancel->setEnabled(busy);
    spbPreviewCancel->setVisible(busy);
    // The pointer put back where it is, so the new cursor shows without a mouse move.
    QCursor::setPos(QCursor::pos());
}

void PreviewWindow::ppViewer1StatusChange()
{
    // The form is told of a status change only while a report is loaded; archived pages only put
    // the viewer's status text in the status line.
    if (ppViewer1->report()) {
        try {
            m_context.form.ppViewer1StatusChange();
        } catch (...) {
            m_context.messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
        }
    }
    pnlStatusBar->setText(ppViewer1->status());
}

void PreviewWindow::FormMouseWheel(int delta)
{
    // Integer division, towards zero: one notch of 120 moves 24 pixels.
    ppViewer1->setVerticalScrollPosition(ppViewer1->verticalScrollPosition() - delta / 5);
}

void PreviewWindow::lcTemplateMouseWheelDown()
{
    // Wheel down over the template list scrolls the page down 25 pixels instead of changing the
    // template.
    ppViewer1->setVerticalScrollPosition(ppViewer1->verticalScrollPosition() + kTemplateWheelStep);
}

void PreviewWindow::lcTemplateMouseWheelUp()
{
    ppViewer1->setVerticalScrollPosition(ppViewer1->verticalScrollPosition() - kTemplateWheelStep);
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        // The vertical wheel angle in eighths of a degree, where 120 is one notch.
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (watched == lcTemplate) {
            // A delta of zero, as from a horizontal-only wheel, does nothing over the list.
            if (delta < 0)
                lcTemplateMouseWheelDown();
            else if (delta > 0)
                lcTemplateMouseWheelUp();
        } else {
            FormMouseWheel(delta);
        }
        // Every wheel event is consumed, so no child (combo box, line edit or viewer) handles it
        // on its own.
        return true;
    }
    // Key presses are only watched: after the handler, the event goes on, so typing still edits
    // the box.
    if (event->type() == QEvent::KeyPress && (watched == mskPreviewPage || watched == mskPreviewPercentage)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == mskPreviewPage)
            mskPreviewPageKeyPress(key);
        else
            mskPreviewPercentageKeyPress(key);
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::wheelEvent(QWheelEvent *event)
{
    // The wheel on the window itself, outside any child, scrolls the same way as on the children.
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void PreviewWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimized window is hidden by the window system too; only a real hide saves.
    if (event->spontaneous())
        return;
    try {
        // A failure while saving is shown to the operator and not thrown out of the hide event.
        FormHide();
    } catch (...) {
        m_context.messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
    }
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    // The form can refuse the close, and a layout in progress also blocks it.
    if (!m_context.form.FormClose() || ppViewer1->busy())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void PreviewWindow::fillTemplates()
{
    // Makes templateChosen ignore changes while the list is rebuilt.
    m_fillingTemplates = true;
    lcTemplate->clear();
    db::Dataset &templates = m_context.form.data().dataset(u"quTemplates");
    // A closed or empty catalogue leaves the list empty.
    if (templates.isOpen() && !templates.isEmpty()) {
        // The catalogue's current row is the form's (the Edit action's "No" goes back to it).
        const qsizetype current = templates.recNo();
        for (templates.first(); !templates.eof(); templates.next())
            lcTemplate->addItem(templates.text(u"NOME"));
        // Goes back to the saved row, so the walk does not move the form's current template.
        templates.moveTo(current);
    }
    // Case-insensitive exact match on the form's text; no match gives -1, which leaves nothing
    // selected.
    lcTemplate->setCurrentIndex(lcTemplate->findText(m_context.form.lcTemplate.text(), Qt::MatchFixedString));
    lcTemplate->setEnabled(m_context.form.lcTemplate.isEnabled() && !ppViewer1->busy());
    CheckBox1->setChecked(m_context.form.CheckBox1);
    m_fillingTemplates = false;
}

void PreviewWindow::templateChosen(int index)
{
    // A negative index means no entry is chosen.
    if (m_fillingTemplates || index < 0)
        return;
    try {
        m_context.form.lcTemplate.setText(lcTemplate->itemText(index));
        // The form laid the report out again with the template; show what it made.
        ppViewer1->setDocument(m_context.form.ppViewer1.document());
    } catch (...) {
        m_context.messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
    }
}

void PreviewWindow::navigatorClicked(int action)
{
    try {
        // Converted back from the int that the button's lambda captured.
        m_context.form.DBNavigator1Click(TfmRelatorios::NavigatorAction(action));
        // The layout as the designer left it (or as it was, when it was not saved).
        if (TfmRelatorios::NavigatorAction(action) == TfmRelatorios::NavigatorAction::Edit && ppViewer1->report())
            ppViewer1->setDocument(m_context.form.ppViewer1.document());
    } catch (...) {
        m_context.messages.error(u"Erro"_s, platform::errorText(std::current_exception()));
    }
    // Refilled after every action, a failed one included, because insert, delete and edit can
    // change the catalogue.
    fillTemplates();
}

} // namespace corvelle::reports
