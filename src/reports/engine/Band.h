#pragma once
// A horizontal strip of a report. A fixed band keeps its height and moves to the next page
// whole when it does not fit; a dynamic band grows with its content and splits across pages.
#include "reports/engine/Component.h"

namespace corvelle::reports::engine {

enum class BandKind {
    Title, PageHeader, ColumnHeader, Detail, ColumnFooter, PageFooter, Summary, GroupHeader, GroupFooter
};

QString bandKindName(BandKind kind);
bool bandKindFromName(const QString &name, BandKind *kind);

class Band final : public ReportObject {
public:
    explicit Band(BandKind kind, double heightMm = 0) : m_kind(kind), m_height(heightMm) {}

    BandKind kind() const { return m_kind; }
    double heightMm() const { return m_height; }
    void setHeightMm(double h) { m_height = h; }
    bool isDynamic() const { return m_dynamic; }
    void setDynamic(bool on) { m_dynamic = on; }
    // Space left empty below the band.
    double bottomOffsetMm() const { return m_bottomOffset; }
    void setBottomOffsetMm(double mm) { m_bottomOffset = mm; }

    ComponentList &components() { return m_components; }
    const ComponentList &components() const { return m_components; }
    Component *add(std::unique_ptr<Component> c);
    template <class T> T *add(const QString &name)
    {
        auto c = std::make_unique<T>();
        c->setName(name);
        return static_cast<T *>(add(std::move(c)));
    }

private:
    BandKind m_kind;
    double m_height;
    bool m_dynamic = false;
    double m_bottomOffset = 0;
    ComponentList m_components;
};

} // namespace corvelle::reports::engine
