#pragma once
// The layout being designed: the report itself, what is selected, and the history of changes.
// Every change goes through change() (or begin/commit for a mouse drag), which keeps the
// layout as it was before, so that each one can be undone and redone. Components are known by
// name and bands by their place in the report: both survive an undo, pointers do not.
#include "reports/engine/Band.h"
#include "reports/engine/Report.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace corvelle::reports::designer {

// The designer's grid: positions and sizes snap to half millimetres.
inline constexpr double kGridMm = 0.5;
double snapToGrid(double mm);

class DesignDocument final : public QObject {
    Q_OBJECT
public:
    explicit DesignDocument(engine::Report &report, QObject *parent = nullptr);

    engine::Report &report() { return m_report; }
    std::vector<engine::Band *> bands() const { return m_report.allBands(); }
    engine::Band *band(int index) const;
    // The band that holds a component directly (not inside a region); -1 when none does.
    int bandOf(const QString &componentName) const;
    engine::Component *component(const QString &name) const;

    // Selection.
    const QStringList &selection() const { return m_selection; }
    void select(const QStringList &names);
    void toggle(const QString &name);
    int selectedBand() const { return m_band; }
    void selectBand(int index);
    QList<engine::Component *> selectedComponents() const;

    // History. A change that leaves the layout as it was is not recorded.
    void change(const std::function<void()> &apply);
    void beginChange();
    void commitChange();
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();
    bool modified() const { return m_modified; }

    // Edits, each one change.
    engine::Component *addComponent(engine::ComponentKind kind, int bandIndex, QPointF topLeftMm);
    void deleteSelection();
    void copySelection();
    bool canPaste() const { return !m_clipboard.isEmpty(); }
    void paste();
    void moveSelection(double dxMm, double dyMm);
    void resizeSelection(double dwMm, double dhMm);
    enum class Edge { Left, Top, Right, Bottom };
    void alignSelection(Edge edge);
    void sameSize(bool width, bool height);
    // Binds a field; a label bound to a field becomes a field text of the same look.
    void bindField(const QString &componentName, const QString &pipeline, const QString &field);

    // A name no component of the report has yet: the kind's prefix and the first free number.
    QString freeName(engine::ComponentKind kind) const;

signals:
    void changed();          // the layout changed (an edit, an undo, a redo)
    void selectionChanged(); // what is selected changed

private:
    void restore(const QByteArray &json);
    void pruneSelection();

    engine::Report &m_report;
    QStringList m_selection;
    int m_band = -1;
    std::vector<QByteArray> m_undo, m_redo;
    QByteArray m_pending; // the layout before a change under way
    bool m_modified = false;
    QByteArray m_clipboard;      // the layout the copied components came from
    QStringList m_clipboardNames;
    int m_clipboardBand = -1;
};

} // namespace corvelle::reports::designer
