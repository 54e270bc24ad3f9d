#pragma once
// The properties of what is selected: one component's name, text, data field, font, colour,
// alignment, sizing, position and events, or the band's height, growth, visibility and events.
// Each edit is one change of the layout, so it can be undone.
#include "reports/designer/DesignerContext.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace corvelle::reports::engine { class Band; class Component; class TextComponent; }

namespace corvelle::reports::designer {

class DesignDocument;

class PropertyPanel final : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(DesignDocument &document, const DesignerContext &context, QWidget *parent = nullptr);

    QGroupBox *gbComponent = nullptr;
    QLabel *lbKind = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edText = nullptr;
    QComboBox *cbPipeline = nullptr;
    QComboBox *cbField = nullptr;
    QFontComboBox *cbFont = nullptr;
    QSpinBox *spFontSize = nullptr;
    QCheckBox *ckBold = nullptr;
    QCheckBox *ckItalic = nullptr;
    QCheckBox *ckUnderline = nullptr;
    QLineEdit *edColor = nullptr;
    QPushButton *btColor = nullptr;
    QComboBox *cbAlignment = nullptr;
    QCheckBox *ckAutoSize = nullptr;
    QCheckBox *ckStretch = nullptr;
    QCheckBox *ckWordWrap = nullptr;
    QComboBox *cbShiftRelativeTo = nullptr;
    QCheckBox *ckAnchorBottom = nullptr;
    QCheckBox *ckVisible = nullptr;
    QDoubleSpinBox *spLeft = nullptr;
    QDoubleSpinBox *spTop = nullptr;
    QDoubleSpinBox *spWidth = nullptr;
    QDoubleSpinBox *spHeight = nullptr;
    std::map<QString, QComboBox *> componentEventBoxes;

    QGroupBox *gbBand = nullptr;
    QDoubleSpinBox *spBandHeight = nullptr;
    QCheckBox *ckBandDynamic = nullptr;
    QCheckBox *ckBandVisible = nullptr;
    std::map<QString, QComboBox *> bandEventBoxes;

private:
    void buildComponentBox();
    void buildBandBox();
    QComboBox *eventBox(QWidget *parent);
    void refresh();
    void refreshComponent(engine::Component *c);
    void refreshBand();
    void fillFields(const QString &pipeline);
    // Applies an edit to the one selected component as one change.
    void edit(const std::function<void(engine::Component &)> &apply);
    void editText(const std::function<void(engine::TextComponent &)> &apply);
    void editBand(const std::function<void(engine::Band &)> &apply);
    void chooseColor();

    DesignDocument &m_doc;
    DesignerContext m_context;
    bool m_refreshing = false;
};

} // namespace corvelle::reports::designer
