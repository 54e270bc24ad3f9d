#pragma once
// The layout designer (aDesigner): the report's bands at true scale with rulers, a palette of
// the component kinds, the report's outline and the properties of what is selected; undo and
// redo of every change, and a preview with the current exam. It edits the report in place;
// whether the result is saved is decided by whoever opened it.
#include "reports/designer/DesignerContext.h"

#include <QDialog>
#include <map>

class QAction;
class QLabel;
class QScrollArea;
class QToolButton;

namespace corvelle::reports::engine { class Report; enum class ComponentKind; }

namespace corvelle::reports::designer {

class DesignCanvas;
class DesignDocument;
class LayoutOutline;
class PropertyPanel;
class Ruler;

class LayoutDesigner final : public QDialog {
    Q_OBJECT
public:
    LayoutDesigner(engine::Report &report, DesignerContext context, QWidget *parent = nullptr);
    ~LayoutDesigner() override;

    DesignDocument &document() { return *m_doc; }
    DesignCanvas *canvas = nullptr;
    QScrollArea *scroll = nullptr;
    PropertyPanel *properties = nullptr;
    LayoutOutline *outline = nullptr;
    Ruler *rulerTop = nullptr;
    Ruler *rulerLeft = nullptr;
    QLabel *status = nullptr;
    // The palette's buttons by kind, and the edit actions.
    std::map<engine::ComponentKind, QToolButton *> palette;
    QAction *acUndo = nullptr;
    QAction *acRedo = nullptr;
    QAction *acCopy = nullptr;
    QAction *acPaste = nullptr;
    QAction *acDelete = nullptr;
    QAction *acAlignLeft = nullptr;
    QAction *acAlignTop = nullptr;
    QAction *acAlignRight = nullptr;
    QAction *acAlignBottom = nullptr;
    QAction *acSameWidth = nullptr;
    QAction *acSameHeight = nullptr;
    QAction *acZoomIn = nullptr;
    QAction *acZoomOut = nullptr;
    QAction *acZoom100 = nullptr;
    QAction *acPreview = nullptr;

private:
    QWidget *buildPalette();
    QWidget *buildEditBar();
    void updateActions();
    void zoomTo(int percent);

    std::unique_ptr<DesignDocument> m_doc;
    DesignerContext m_context;
};

} // namespace corvelle::reports::designer
