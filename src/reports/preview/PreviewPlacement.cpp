// Where the window was and how it zoomed: saved whenever it is hidden, restored when it is made
// (option 126), so the operator finds the preview as they left it.
#include "reports/preview/PreviewWindow.h"

#include "reports/engine/viewer/ReportViewer.h"
#include "settings/OptionTable.h"
#include "settings/Registro.h"

#include <QLineEdit>
#include <QToolButton>

namespace corvelle::reports {

using engine::ZoomSetting;
using namespace settings::op;
using settings::TRegistro;

namespace {
enum class Placement { Normal = 0, Maximized = 1, Minimized = 2 };
enum class Mode { WholePage = 0, PageWidth = 1, Percent100 = 2, Percentage = 3 };
} // namespace

void PreviewWindow::restorePlacement()
{
    TRegistro &r = m_context.registro;
    if (!r.LerOpcao(rcSalvarPosicaoLaudo).toBool()) {
        spbPreviewWidthClick();
        setWindowState(Qt::WindowMaximized);
        return;
    }
    const int state = r.LerOpcao(rcRelPreviewEstado).toInt();
    // The normal placement first, then the state: a maximized window comes back to that size.
    setGeometry(r.LerOpcao(rcRelPreviewLeft).toInt(), r.LerOpcao(rcRelPreviewTop).toInt(),
                r.LerOpcao(rcRelPreviewWidth).toInt(), r.LerOpcao(rcRelPreviewHeight).toInt());
    if (state == int(Placement::Maximized))
        setWindowState(Qt::WindowMaximized);
    else if (state == int(Placement::Minimized))
        setWindowState(Qt::WindowMinimized);
    else
        setWindowState(Qt::WindowNoState);

    bool ok = false;
    const int percent = r.LerOpcao(rcRelPreviewZoom).toString().trimmed().toInt(&ok);
    if (ok)
        ppViewer1->setZoomPercentage(percent);
    switch (r.LerOpcao(rcRelPreviewMode).toInt()) {
    case int(Mode::WholePage): spbPreviewWholeClick(); break;
    case int(Mode::PageWidth): spbPreviewWidthClick(); break;
    case int(Mode::Percent100): spbPreview100PercentClick(); break;
    case int(Mode::Percentage):
        pressZoomButton(nullptr);
        ppViewer1->setZoomSetting(ZoomSetting::Percentage);
        writeEffectiveZoom();
        break;
    default: break;
    }
}

void PreviewWindow::FormHide()
{
    TRegistro &r = m_context.registro;
    const Qt::WindowStates states = windowState();
    const Placement placement = states & Qt::WindowMinimized   ? Placement::Minimized
                                : states & Qt::WindowMaximized ? Placement::Maximized
                                                               : Placement::Normal;
    // A maximized or minimized window keeps the place it had before; that is the one to restore.
    const QRect place = placement == Placement::Normal || !normalGeometry().isValid() ? geometry() : normalGeometry();
    r.GravarOpcao(rcRelPreviewEstado, int(placement));
    r.GravarOpcao(rcRelPreviewTop, place.top());
    r.GravarOpcao(rcRelPreviewHeight, place.height());
    r.GravarOpcao(rcRelPreviewLeft, place.left());
    r.GravarOpcao(rcRelPreviewWidth, place.width());
    r.GravarOpcao(rcRelPreviewZoom, mskPreviewPercentage->text());
    const Mode mode = spbPreviewWhole->isChecked()        ? Mode::WholePage
                      : spbPreviewWidth->isChecked()      ? Mode::PageWidth
                      : spbPreview100Percent->isChecked() ? Mode::Percent100
                                                          : Mode::Percentage;
    r.GravarOpcao(rcRelPreviewMode, int(mode));
}

} // namespace corvelle::reports
