/*
 * Builds the modal template editor around one DesignDocument: a vertical palette of kind buttons,
 * the canvas in a scroll area framed by two rulers, and a side splitter with the outline above the
 * property panel. A palette button arms the canvas when clicked, or starts a drag carrying the
 * kind's name. Toolbar actions call the document's edits and the canvas zoom. The document's
 * changed and selectionChanged signals drive updateActions, which enables each action from the
 * history, the clipboard and the selection size, and the canvas's pointerMoved signal fills the
 * status line.
 */
#include "reports/designer/LayoutDesigner.h"

#include "reports/designer/DesignCanvas.h"
#include "reports/designer/DesignDocument.h"
#include "reports/designer/DesignerNames.h"
#include "reports/designer/LayoutOutline.h"
#include "reports/designer/PropertyPanel.h"
#include "reports/designer/Ruler.h"
#include "reports/engine/Report.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDrag>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvelle::reports::designer {

using namespace engine;

namespace {
// A palette button: a click arms the canvas for one component of its kind, a drag carries the
// kind to the band where it is dropped.
class PaletteButton final : public QToolButton {
public:
    PaletteButton(ComponentKind kind, QWidget *parent) : QToolButton(parent), m_kind(kind)
    {
        setText(componentKindCaption(kind));
        setToolTip(componentKindCaption(kind));
        setObjectName(QStringLiteral("palette") + componentKindName(kind));
        setCheckable(true);
        setAutoRaise(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Remembered so a later move can measure how far the pointer travelled before a drag
        // starts.
        m_pressAt = event->position().toPoint();
        QToolButton::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Only a left-button move of at least the platform's drag distance becomes a drag; shorter
        // moves stay a normal press.
        if ((event->buttons() & Qt::LeftButton)
            && (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Released first so the button is not left drawn as pressed while the drag runs.
            setDown(false);
            auto *drag = new QDrag(this);
            auto *mime = new QMimeData;
            // The payload is the kind's name in UTF-8, stored under kComponentMime.
            mime->setData(QString::fromLatin1(kComponentMime), componentKindName(m_kind).toUtf8());
            drag->setMimeData(mime);
            // exec returns only when the drop ends or is cancelled; the base move handler is
            // skipped for this event.
            drag->exec(Qt::CopyAction);
            return;
        }
        QToolButton::mouseMoveEvent(event);
    }

private:
    ComponentKind m_kind;
    QPoint m_pressAt;
};
} // namespace

LayoutDesigner::LayoutDesigner(Report &report, DesignerContext context, QWidget *parent)
    : QDialog(parent), m_doc(std::make_unique<DesignDocument>(report)), m_context(std::move(context))
{
    setObjectName(QStringLiteral("aDesigner"));
    // The title shows the template name, or the report's name when the template has none.
    const QString name = report.templateName().isEmpty() ? report.name() : report.templateName();
    setWindowTitle(QStringLiteral("Editor de modelo - ") + name);
    setModal(true);

    canvas = new DesignCanvas(*m_doc);
    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("designScroll"));
    scroll->setWidget(canvas);
    // The canvas keeps its own size instead of being stretched to the viewport, so a large zoom
    // scrolls.
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Dark);
    rulerTop = new Ruler(Qt::Horizontal, *canvas);
    rulerLeft = new Ruler(Qt::Vertical, *canvas);
    // A move of either scroll bar repaints both rulers so their marks follow the visible part of
    // the canvas.
    for (QScrollBar *bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, rulerTop, qOverload<>(&QWidget::update));
        connect(bar, &QScrollBar::valueChanged, rulerLeft, qOverload<>(&QWidget::update));
    }
    auto *designArea = new QWidget;
    auto *grid = new QGridLayout(designArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(rulerTop, 0, 1);
    grid->addWidget(rulerLeft, 1, 0);
    grid->addWidget(scroll, 1, 1);

    outline = new LayoutOutline(*m_doc);
    properties = new PropertyPanel(*m_doc, m_context);
    auto *propertyScroll = new QScrollArea;
    propertyScroll->setWidget(properties);
    propertyScroll->setWidgetResizable(true);
    auto *side = new QSplitter(Qt::Vertical);
    side->addWidget(outline);
    side->addWidget(propertyScroll);
    // Extra height goes to the property panel rather than the outline.
    side->setStretchFactor(1, 3);
    side->setMinimumWidth(330);
    auto *designRow = new QWidget;
    auto *row = new QHBoxLayout(designRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildPalette());
    row->addWidget(designArea, 1);
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(designRow);
    split->addWidget(side);
    // The design row takes three parts of any extra width to the side panel's one.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    status = new QLabel;
    status->setObjectName(QStringLiteral("designStatus"));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(status, 1);
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildEditBar());
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    connect(canvas, &DesignCanvas::pointerMoved, this, [this](int band, QPointF mm) {
        Band *b = m_doc->band(band);
        // Example: the pointer at (12.34, 5) mm in an unnamed detail band reads "Detalhe  -  12.3
        // mm, 5.0 mm"; an index with no band clears the line.
        status->setText(b ? QStringLiteral("%1  -  %2 mm, %3 mm")
                                .arg(bandCaptionText(*b))
                                .arg(mm.x(), 0, 'f', 1)
                                .arg(mm.y(), 0, 'f', 1)
                          : QString());
    });
    connect(m_doc.get(), &DesignDocument::changed, this, &LayoutDesigner::updateActions);
    connect(m_doc.get(), &DesignDocument::selectionChanged, this, &LayoutDesigner::updateActions);
    // On a layout change only the vertical ruler is repainted; the horizontal one repaints on
    // scroll and zoom.
    connect(m_doc.get(), &DesignDocument::changed, rulerLeft, qOverload<>(&QWidget::update));
    // Sets each action's enabled state once, before any signal arrives.
    updateActions();
    resize(1200, 780);
    // Focus starts on the canvas so its keyboard handling works at once.
    canvas->setFocus();
}

LayoutDesigner::~LayoutDesigner() = default;

QWidget *LayoutDesigner::buildPalette()
{
    auto *bar = new QToolBar(QStringLiteral("Componentes"));
    bar->setObjectName(QStringLiteral("palette"));
    bar->setOrientation(Qt::Vertical);
    for (ComponentKind kind : paletteKinds()) {
        auto *button = new PaletteButton(kind, bar);
        bar->addWidget(button);
        // Kept by kind so each click can uncheck the other buttons.
        palette[kind] = button;
        connect(button, &QToolButton::clicked, this, [this, kind](bool armed) {
            // Checking one button unchecks the rest, so at most one kind is armed; unchecking the
            // pressed button disarms the canvas.
            for (auto &[other, b] : palette)
                if (other != kind)
                    b->setChecked(false);
            canvas->armKind(armed ? std::optional(kind) : std::nullopt);
            canvas->setFocus();
        });
    }
    // A component added (or the kind given up) releases its button.
    connect(m_doc.get(), &DesignDocument::changed, this, [this] {
        // After a layout change, every button is unchecked once the canvas reports no armed kind;
        // while a kind stays armed, the buttons are left as they are.
        if (!canvas->armedKind())
            for (auto &[kind, b] : palette)
                b->setChecked(false);
    });
    return bar;
}

QWidget *LayoutDesigner::buildEditBar()
{
    auto *bar = new QToolBar(QStringLiteral("Edição"));
    bar->setObjectName(QStringLiteral("editBar"));
    const auto action = [this, bar](const QString &caption, const QList<QKeySequence> &keys, auto slot) {
        auto *a = new QAction(caption, this);
        a->setShortcuts(keys);
        // Each action is added to the dialog as well as to the toolbar, with a window-wide
        // shortcut context, so its keys work whichever child widget has focus.
        a->setShortcutContext(Qt::WindowShortcut);
        // The tooltip names only the first shortcut, in the platform's text: Redo shows its Ctrl+Y
        // key.
        a->setToolTip(keys.isEmpty() ? caption : caption + QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        bar->addAction(a);
        return a;
    };
    // The edit lambdas capture the raw document pointer; m_doc keeps the document alive as long as
    // the dialog.
    DesignDocument *doc = m_doc.get();
    acUndo = action(QStringLiteral("Desfazer"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [doc] { doc->undo(); });
    acRedo = action(QStringLiteral("Refazer"), {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                    [doc] { doc->redo(); });
    bar->addSeparator();
    acCopy = action(QStringLiteral("Copiar"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, [doc] { doc->copySelection(); });
    acPaste = action(QStringLiteral("Colar"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, [doc] { doc->paste(); });
    acDelete = action(QStringLiteral("Excluir"), {QKeySequence(Qt::Key_Delete)}, [doc] { doc->deleteSelection(); });
    bar->addSeparator();
    using Edge = DesignDocument::Edge;
    acAlignLeft = action(QStringLiteral("Alinhar à esquerda"), {}, [doc] { doc->alignSelection(Edge::Left); });
    acAlignTop = action(QStringLiteral("Alinhar ao topo"), {}, [doc] { doc->alignSelection(Edge::Top); });
    acAlignRight = action(QStringLiteral("Alinhar à direita"), {}, [doc] { doc->alignSelection(Edge::Right); });
    acAlignBottom = action(QStringLiteral("Alinhar embaixo"), {}, [doc] { doc->alignSelection(Edge::Bottom); });
    acSameWidth = action(QStringLiteral("Mesma largura"), {}, [doc] { doc->sameSize(true, false); });
    acSameHeight = action(QStringLiteral("Mesma altura"), {}, [doc] { doc->sameSize(false, true); });
    bar->addSeparator();
    acZoomOut = action(QStringLiteral("Reduzir"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                       [this] { zoomTo(canvas->zoomPercent() - 25); });
    acZoom100 = action(QStringLiteral("100 %"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { zoomTo(100); });
    acZoomIn = action(QStringLiteral("Ampliar"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                      [this] { zoomTo(canvas->zoomPercent() + 25); });
    bar->addSeparator();
    acPreview = action(QStringLiteral("Visualizar"), {QKeySequence(Qt::Key_F9)}, [this] {
        if (m_context.preview)
            m_context.preview(this);
    });
    // The action is hidden when the context gives no preview, and the lambda also checks before
    // calling it.
    acPreview->setVisible(bool(m_context.preview));
    return bar;
}

void LayoutDesigner::zoomTo(int percent)
{
    canvas->setZoomPercent(percent);
    // Both rulers repaint after the canvas scale changes.
    rulerTop->update();
    rulerLeft->update();
}

void LayoutDesigner::updateActions()
{
    const qsizetype selected = m_doc->selection().size();
    acUndo->setEnabled(m_doc->canUndo());
    acRedo->setEnabled(m_doc->canRedo());
    // Copy and delete need one selected name; align and same size need two, matching the early
    // returns in DesignDocument.
    acCopy->setEnabled(selected > 0);
    acPaste->setEnabled(m_doc->canPaste());
    acDelete->setEnabled(selected > 0);
    for (QAction *a : {acAlignLeft, acAlignTop, acAlignRight, acAlignBottom, acSameWidth, acSameHeight})
        a->setEnabled(selected > 1);
}

} // namespace corvelle::reports::designer
