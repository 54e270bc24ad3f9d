/*
 * Maps component kinds and system-variable kinds to the names they are stored under and back, by a
 * linear scan of two fixed tables. It also builds each kind of component with its defaults.
 * createComponent picks the concrete class from the kind: the five text kinds share TextComponent,
 * rich text and images use classes that keep their kind, and every other kind has a class of its
 * own. The constructors set defaults that the kind implies, such as word wrap for memos and the
 * field-file-name source for field images.
 */
#include "reports/engine/Component.h"

#include "reports/engine/PictureFile.h"
#include "reports/engine/ReportBody.h"

namespace corvelle::reports::engine {

namespace {
// One row of the kind-name table; each of the fourteen kinds appears exactly once, so the two
// lookups are inverses of each other.
struct KindName {
    ComponentKind kind;
    const char *name;
};
constexpr KindName kKinds[] = {
    {ComponentKind::Label, "label"},           {ComponentKind::DBText, "dbText"},
    {ComponentKind::Memo, "memo"},             {ComponentKind::DBMemo, "dbMemo"},
    {ComponentKind::RichText, "richText"},     {ComponentKind::DBRichText, "dbRichText"},
    {ComponentKind::Image, "image"},           {ComponentKind::DBImage, "dbImage"},
    {ComponentKind::Line, "line"},             {ComponentKind::Shape, "shape"},
    {ComponentKind::Region, "region"},         {ComponentKind::SubReport, "subReport"},
    {ComponentKind::SystemVariable, "systemVariable"}, {ComponentKind::BarCode, "barCode"},
};

struct VarName {
    SystemVariableKind kind;
    const char *name;
};
// All six system variables are listed, each under one name.
constexpr VarName kVars[] = {
    {SystemVariableKind::PageNumber, "pageNumber"}, {SystemVariableKind::PageCount, "pageCount"},
    {SystemVariableKind::PageNofM, "pageNofM"},     {SystemVariableKind::PrintDate, "printDate"},
    {SystemVariableKind::PrintTime, "printTime"},   {SystemVariableKind::PrintDateTime, "printDateTime"},
};
} // namespace

// A kind that is not in the table gives a default-constructed (empty) QString.
QString componentKindName(ComponentKind kind)
{
    for (const auto &k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

// Matching is exact and case-sensitive: "label" is found, "Label" is not. When nothing matches,
// *kind is left as it was and false is returned, so a value preset by the caller survives.
bool componentKindFromName(const QString &name, ComponentKind *kind)
{
    for (const auto &k : kKinds)
        if (name == QLatin1String(k.name)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

QString systemVariableName(SystemVariableKind kind)
{
    for (const auto &v : kVars)
        if (v.kind == kind)
            return QString::fromLatin1(v.name);
    return {};
}

// Same contract as componentKindFromName: exact match, and *kind is untouched on failure.
bool systemVariableFromName(const QString &name, SystemVariableKind *kind)
{
    for (const auto &v : kVars)
        if (name == QLatin1String(v.name)) {
            *kind = v.kind;
            return true;
        }
    return false;
}

// Only the field kinds and bar codes qualify, and only when both pipeline and field are non-empty;
// a dbText with no field name is not data-aware.
bool Component::isDataAware() const
{
    switch (m_kind) {
    case ComponentKind::DBText:
    case ComponentKind::DBMemo:
    case ComponentKind::DBRichText:
    case ComponentKind::DBImage:
    case ComponentKind::BarCode:
        return m_binding.isSet();
    default:
        return false;
    }
}

// Every text component starts in Arial 10 pt; memos and field memos also start word-wrapped.
TextComponent::TextComponent(ComponentKind kind) : Component(kind)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(10);
    if (kind == ComponentKind::Memo || kind == ComponentKind::DBMemo)
        m_wordWrap = true;
}

// Memo kinds count as multi-line even after word wrap is switched off; the other kinds count only
// while wrap is on.
bool TextComponent::isMultiLine() const
{
    return kind() == ComponentKind::Memo || kind() == ComponentKind::DBMemo || m_wordWrap;
}

RichTextComponent::RichTextComponent(ComponentKind kind) : Component(kind)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(10);
}

// A field image defaults to reading a file name from its field; every other image defaults to the
// held picture.
ImageComponent::ImageComponent(ComponentKind kind) : Component(kind)
{
    if (kind == ComponentKind::DBImage)
        m_source = ImageSource::FieldFileName;
}

// A null image leaves the current picture in place and returns false.
bool ImageComponent::loadPicture(const QString &fileName)
{
    QImage image = readPictureFile(fileName);
    if (image.isNull())
        return false;
    m_picture = image;
    return true;
}

// Takes ownership and returns a raw pointer that stays valid while the region holds the child,
// because growing the vector moves the unique_ptrs, not the components.
Component *RegionComponent::add(std::unique_ptr<Component> c)
{
    m_children.push_back(std::move(c));
    return m_children.back().get();
}

// A non-owning list in insertion order; the region still owns every pointer.
std::vector<Component *> RegionComponent::children() const
{
    std::vector<Component *> out;
    for (const auto &c : m_children)
        out.push_back(c.get());
    return out;
}

// A sub-report always owns a body, so body() is never null for this class.
SubReportComponent::SubReportComponent()
    : Component(ComponentKind::SubReport), m_body(std::make_unique<ReportBody>())
{
}

SubReportComponent::~SubReportComponent() = default;

// Every enumerator has a case; the trailing nullptr is reached only for a value outside the enum.
std::unique_ptr<Component> createComponent(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label:
    case ComponentKind::DBText:
    case ComponentKind::Memo:
    case ComponentKind::DBMemo:
    case ComponentKind::SystemVariable:
        return std::make_unique<TextComponent>(kind);
    case ComponentKind::RichText:
    case ComponentKind::DBRichText:
        return std::make_unique<RichTextComponent>(kind);
    case ComponentKind::Image:
    case ComponentKind::DBImage:
        return std::make_unique<ImageComponent>(kind);
    case ComponentKind::Line:
        return std::make_unique<LineComponent>();
    case ComponentKind::Shape:
        return std::make_unique<ShapeComponent>();
    case ComponentKind::Region:
        return std::make_unique<RegionComponent>();
    case ComponentKind::SubReport:
        return std::make_unique<SubReportComponent>();
    case ComponentKind::BarCode:
        return std::make_unique<BarCodeComponent>();
    }
    return nullptr;
}

} // namespace corvelle::reports::engine
