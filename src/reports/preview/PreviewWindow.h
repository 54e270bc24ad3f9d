#pragma once
// The report form's window ("Relatórios"): a toolbar over the viewer that shows the form's
// current report, and a status line under it. The form itself renders without a screen; this
// window is what the operator sees of it. The controls are public and carry their names as
// objectName, so tests and the main window reach them as the form's components.
#include "reports/engine/Primitives.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QToolButton;

namespace corvelle::platform { class MessageService; }
namespace corvelle::settings { class TRegistro; }
namespace corvelle::reports::engine { class ReportViewer; enum class ZoomSetting; }

namespace corvelle::reports {

class TfmRelatorios;

struct PreviewWindowContext {
    TfmRelatorios &form;
    settings::TRegistro &registro;
    platform::MessageService &messages;
    // Qt's print dialog over the window; empty: print without asking.
    std::function<bool(QPrinter &)> printDialog;
};

class PreviewWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(PreviewWindowContext context, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // Step 5 of the form's creation: the saved placement and zoom (option 126), or maximized
    // at page width.
    void restorePlacement();
    // Lays the form's current report out again into the viewer (stamps filled first).
    // False when the operator cancelled; an error is told in a box and also gives false.
    bool showReport();
    // Pages made elsewhere (an archived, signed laudo), with what the status line says.
    void showPages(engine::Document document, const QString &status);

    // Toolbar handlers.
    void spbPreviewPrintClick();
    void spbPreviewWholeClick();
    void spbPreviewWidthClick();
    void spbPreview100PercentClick();
    void spbPreviewFirstClick();
    void spbPreviewPriorClick();
    void spbPreviewNextClick();
    void spbPreviewLastClick();
    void mskPreviewPageKeyPress(int key);
    void mskPreviewPercentageKeyPress(int key);
    void spbPreviewCancelClick();
    // Viewer events.
    void ppViewer1PageChange();
    void ppViewer1PrintStateChange();
    void ppViewer1StatusChange();
    // Mouse wheel: over the window it scrolls the viewer; over the template selector it
    // scrolls too, and never changes the template.
    void FormMouseWheel(int delta);
    void lcTemplateMouseWheelDown();
    void lcTemplateMouseWheelUp();
    // Whenever the window is hidden: its placement and zoom into options 125 and 149–154.
    void FormHide();

    QWidget *pnlPreviewBar = nullptr;
    QToolButton *spbPreviewPrint = nullptr;
    QToolButton *spbPreviewWhole = nullptr;
    QToolButton *spbPreviewWidth = nullptr;
    QToolButton *spbPreview100Percent = nullptr;
    QToolButton *spbPreviewFirst = nullptr;
    QToolButton *spbPreviewPrior = nullptr;
    QLineEdit *mskPreviewPage = nullptr;
    QToolButton *spbPreviewNext = nullptr;
    QToolButton *spbPreviewLast = nullptr;
    QLineEdit *mskPreviewPercentage = nullptr;
    QComboBox *lcTemplate = nullptr;
    QWidget *DBNavigator1 = nullptr;
    QToolButton *navInsert = nullptr;
    QToolButton *navDelete = nullptr;
    QToolButton *navEdit = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QWidget *pnlCancelButton = nullptr;
    QToolButton *spbPreviewCancel = nullptr;
    engine::ReportViewer *ppViewer1 = nullptr;
    QLabel *pnlStatusBar = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void buildControls();
    QToolButton *toolButton(const QString &name, const QString &hint, const QString &text, void (PreviewWindow::*handler)());
    void pressZoomButton(QToolButton *down);
    void zoomButtonClicked(QToolButton *button, engine::ZoomSetting setting);
    void writeEffectiveZoom();
    void setUpViewer();
    void fillTemplates();
    void templateChosen(int index);
    void navigatorClicked(int action);
    void printShownPages();

    PreviewWindowContext m_context;
    bool m_fillingTemplates = false;
};

} // namespace corvelle::reports
