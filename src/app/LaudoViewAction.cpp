/*
 * Lets the operator open the laudo of an exam chosen in either of the main window's two exam
 * lists, by the button, a right-click menu or a Ctrl+double-click. It records which list was used
 * last, by focus or current-item change, so the button acts on that list's current item, falling
 * back to the source list and then the destination list. The preview window is made on first use
 * and kept on the main window for later views.
 */
#include "app/LaudoViewAction.h"

#include "app/MainWindow.h"
#include "platform/MessageService.h"
#include "reports/engine/viewer/PrintDialog.h"
#include "reports/form/ReportForm.h"
#include "reports/preview/LaudoViewing.h"
#include "reports/preview/PreviewWindow.h"

#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace corvelle::app {

namespace {
const QString kCaption = QStringLiteral("Visualizar laudo");

QString currentExam(const QListWidget *list)
{
    // No list or no current item gives an empty exam number, which view() answers with a notice.
    if (!list || !list->currentItem())
        return {};
    return list->currentItem()->text().trimmed();
}
} // namespace

LaudoViewAction::LaudoViewAction(TfmMain &w) : QObject(&w), m_w(w)
{
    connect(w.bbVisualizarLaudo, &QPushButton::clicked, this, [this] { view(chosenExam()); });
    bindList(w.SrcList);
    bindList(w.DstList);
}

void LaudoViewAction::bindList(QListWidget *list)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) { showMenu(list, pos); });
    // Together with the focus check in eventFilter this records the list last used, which the
    // button then acts on.
    connect(list, &QListWidget::currentItemChanged, this, [this, list] { m_lastList = list; });
    list->installEventFilter(this);
    // Mouse events land on the viewport, not the list itself, so the double-click check needs this
    // second filter.
    list->viewport()->installEventFilter(this);
}

QString LaudoViewAction::chosenExam() const
{
    const QString last = currentExam(m_lastList);
    if (!last.isEmpty())
        return last;
    const QString source = currentExam(m_w.SrcList);
    return source.isEmpty() ? currentExam(m_w.DstList) : source;
}

bool LaudoViewAction::view(const QString &exam)
{
    if (exam.isEmpty()) {
        m_w.messages().information(QStringLiteral("Aviso"), QStringLiteral("Escolha um exame numa das listas."));
        return false;
    }
    if (!m_w.fmRelatorios) {
        m_w.messages().information(QStringLiteral("Aviso"),
                                   QStringLiteral("Sem conexão com o banco de dados: não há laudo para visualizar."));
        return false;
    }
    // Created on first use and kept on the main window, so later views reuse it and its saved
    // placement is restored only once.
    if (!m_w.previewWindow) {
        m_w.previewWindow = std::make_unique<reports::PreviewWindow>(
            reports::PreviewWindowContext{*m_w.fmRelatorios, *m_w.Registro, m_w.messages(),
                                          reports::engine::widgetPrintDialog(&m_w)},
            &m_w);
        m_w.previewWindow->restorePlacement();
    }
    return reports::viewLaudo(*m_w.fmRelatorios, *m_w.previewWindow, m_w.messages(), exam);
}

void LaudoViewAction::showMenu(QListWidget *list, const QPoint &pos)
{
    QListWidgetItem *item = list->itemAt(pos);
    // A right-click on empty space shows no menu.
    if (!item)
        return;
    list->setCurrentItem(item);
    QMenu menu(list);
    QAction *action = menu.addAction(kCaption);
    // The menu entry is enabled exactly when the button is, so it offers nothing the button would
    // refuse.
    action->setEnabled(m_w.bbVisualizarLaudo->isEnabled());
    if (menu.exec(list->viewport()->mapToGlobal(pos)) == action)
        view(item->text().trimmed());
}

bool LaudoViewAction::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *list = qobject_cast<QListWidget *>(watched))
            m_lastList = list;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (QListWidget *list : {m_w.SrcList, m_w.DstList}) {
            if (watched != list->viewport() || !(mouse->modifiers() & Qt::ControlModifier))
                continue;
            // Consumed: the plain double-click's move to the other list does not happen.
            if (QListWidgetItem *item = list->itemAt(mouse->position().toPoint()); item && m_w.bbVisualizarLaudo->isEnabled())
                view(item->text().trimmed());
            // Returned even with no item under the cursor or the button disabled, so a
            // Ctrl+double-click never moves an item between the lists.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvelle::app
