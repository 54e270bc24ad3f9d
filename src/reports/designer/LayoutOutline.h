#pragma once
// The report's structure beside the canvas: its bands in print order, its groups and its
// sub-reports. Choosing a band or a sub-report selects it on the canvas.
#include <QTreeWidget>

namespace corvelle::reports::designer {

class DesignDocument;

class LayoutOutline final : public QTreeWidget {
    Q_OBJECT
public:
    explicit LayoutOutline(DesignDocument &document, QWidget *parent = nullptr);

private:
    void rebuild();
    void chosen(QTreeWidgetItem *item);

    DesignDocument &m_doc;
};

} // namespace corvelle::reports::designer
