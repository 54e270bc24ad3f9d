#pragma once
// The things a band holds. Positions and sizes are millimetres within the band (or within the
// region that holds the component). A component may follow another ("shift relative to"):
// it keeps its distance below that one's bottom, so one that grows pushes it down.
#include "reports/engine/ReportObject.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <memory>
#include <vector>

namespace corvelle::reports::engine {

class ReportBody;

enum class ComponentKind {
    Label, DBText, Memo, DBMemo, RichText, DBRichText, Image, DBImage,
    Line, Shape, Region, SubReport, SystemVariable, BarCode
};

QString componentKindName(ComponentKind kind);
bool componentKindFromName(const QString &name, ComponentKind *kind);

struct DataBinding {
    QString pipeline;
    QString field;
    bool isSet() const { return !pipeline.isEmpty() && !field.isEmpty(); }
};

class Component : public ReportObject {
public:
    explicit Component(ComponentKind kind) : m_kind(kind) {}
    ComponentKind kind() const { return m_kind; }

    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &mm) { m_geometry = mm; }

    QString shiftRelativeTo() const { return m_shiftRelativeTo; }
    void setShiftRelativeTo(const QString &componentName) { m_shiftRelativeTo = componentName; }
    // Kept at its distance from the band's bottom when the band grows.
    bool anchorBottom() const { return m_anchorBottom; }
    void setAnchorBottom(bool on) { m_anchorBottom = on; }

    DataBinding binding() const { return m_binding; }
    void setBinding(const DataBinding &b) { m_binding = b; }
    bool isDataAware() const;

    // Components that hold others (regions) or whole bands (sub-reports).
    virtual std::vector<Component *> children() const { return {}; }
    virtual ReportBody *body() const { return nullptr; }

private:
    ComponentKind m_kind;
    QRectF m_geometry;
    QString m_shiftRelativeTo;
    bool m_anchorBottom = false;
    DataBinding m_binding;
};

using ComponentList = std::vector<std::unique_ptr<Component>>;

enum class SystemVariableKind { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime };
QString systemVariableName(SystemVariableKind kind);
bool systemVariableFromName(const QString &name, SystemVariableKind *kind);

// Labels, field texts, memos, field memos and system variables: text in one font.
class TextComponent final : public Component {
public:
    explicit TextComponent(ComponentKind kind);

    QString text() const { return m_text; } // caption of a label, lines of a memo
    void setText(const QString &text) { m_text = text; }
    QString caption() const { return m_text; }
    void setCaption(const QString &text) { m_text = text; }
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QColor color() const { return m_color; }
    void setColor(const QColor &c) { m_color = c; }
    QColor background() const { return m_background; } // invalid: transparent
    void setBackground(const QColor &c) { m_background = c; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a) { m_alignment = a; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }
    bool justify() const { return m_justify; }
    void setJustify(bool on) { m_justify = on; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }
    // Sized to its text: the width follows the text instead of the design width.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &f) { m_displayFormat = f; }
    SystemVariableKind variable() const { return m_variable; }
    void setVariable(SystemVariableKind v) { m_variable = v; }

    bool isMultiLine() const;

private:
    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_background;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_wordWrap = false;
    bool m_justify = false;
    bool m_stretch = false;
    bool m_autoSize = false;
    QString m_displayFormat;
    SystemVariableKind m_variable = SystemVariableKind::PageNumber;
};

// Rich text (RTF) from the layout or from a field; the default font applies where the text
// sets none.
class RichTextComponent final : public Component {
public:
    explicit RichTextComponent(ComponentKind kind);
    QString text() const { return m_text; }
    void setText(const QString &rtf) { m_text = rtf; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }
    QFont defaultFont() const { return m_font; }
    void setDefaultFont(const QFont &f) { m_font = f; }

private:
    QString m_text;
    bool m_stretch = false;
    QFont m_font;
};

enum class ImageSource { Picture, File, FieldFileName, FieldBlob };

// A picture held by the layout, loaded from a file, or taken from a field that holds a file
// name or the picture itself.
class ImageComponent final : public Component {
public:
    explicit ImageComponent(ComponentKind kind);
    ImageSource source() const { return m_source; }
    void setSource(ImageSource s) { m_source = s; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &f) { m_fileName = f; }
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &image) { m_picture = image; }
    // Loads the picture from a file, of the kind its extension names; on failure the
    // component keeps the picture it had.
    bool loadPicture(const QString &fileName);
    bool center() const { return m_center; }
    void setCenter(bool on) { m_center = on; }
    bool keepAspect() const { return m_keepAspect; }
    void setKeepAspect(bool on) { m_keepAspect = on; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

private:
    ImageSource m_source = ImageSource::Picture;
    QString m_fileName;
    QImage m_picture;
    bool m_center = false;
    bool m_keepAspect = false;
    bool m_stretch = false;
};

enum class LinePosition { Top, Bottom, Left, Right };

class LineComponent final : public Component {
public:
    LineComponent() : Component(ComponentKind::Line) {}
    LinePosition position() const { return m_position; }
    void setPosition(LinePosition p) { m_position = p; }
    double weightPt() const { return m_weight; }
    void setWeightPt(double w) { m_weight = w; }
    QColor color() const { return m_color; }
    void setColor(const QColor &c) { m_color = c; }

private:
    LinePosition m_position = LinePosition::Top;
    double m_weight = 0.75;
    QColor m_color = Qt::black;
};

enum class ShapeType { Rectangle, RoundRect, Ellipse };

class ShapeComponent final : public Component {
public:
    ShapeComponent() : Component(ComponentKind::Shape) {}
    ShapeType shape() const { return m_shape; }
    void setShape(ShapeType s) { m_shape = s; }
    QColor fill() const { return m_fill; } // invalid: no fill
    void setFill(const QColor &c) { m_fill = c; }
    QColor outline() const { return m_outline; } // invalid: no outline
    void setOutline(const QColor &c) { m_outline = c; }
    double penWidthPt() const { return m_pen; }
    void setPenWidthPt(double w) { m_pen = w; }

private:
    ShapeType m_shape = ShapeType::Rectangle;
    QColor m_fill;
    QColor m_outline = Qt::black;
    double m_pen = 0.75;
};

// A container that stretches with its content, with its own fill and outline.
class RegionComponent final : public Component {
public:
    RegionComponent() : Component(ComponentKind::Region) {}
    ComponentList &components() { return m_children; }
    const ComponentList &components() const { return m_children; }
    Component *add(std::unique_ptr<Component> c);
    std::vector<Component *> children() const override;
    QColor fill() const { return m_fill; }
    void setFill(const QColor &c) { m_fill = c; }
    QColor outline() const { return m_outline; }
    void setOutline(const QColor &c) { m_outline = c; }
    double penWidthPt() const { return m_pen; }
    void setPenWidthPt(double w) { m_pen = w; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

private:
    ComponentList m_children;
    QColor m_fill;
    QColor m_outline;
    double m_pen = 0.75;
    bool m_stretch = true;
};

// A report inside a band, with its own pipeline and bands; it takes its content's height.
class SubReportComponent final : public Component {
public:
    SubReportComponent();
    ~SubReportComponent() override;
    ReportBody *body() const override { return m_body.get(); }

private:
    std::unique_ptr<ReportBody> m_body;
};

class BarCodeComponent final : public Component {
public:
    BarCodeComponent() : Component(ComponentKind::BarCode) {}
    QString data() const { return m_data; } // used when the component has no field
    void setData(const QString &d) { m_data = d; }
    bool showText() const { return m_showText; }
    void setShowText(bool on) { m_showText = on; }
    QColor color() const { return m_color; }
    void setColor(const QColor &c) { m_color = c; }

private:
    QString m_data;
    bool m_showText = false;
    QColor m_color = Qt::black;
};

// Creates an empty component of a kind, with the kind's defaults.
std::unique_ptr<Component> createComponent(ComponentKind kind);

} // namespace corvelle::reports::engine
