#pragma once
// Turns a band (or a region's content) into a fragment: every visible component at its
// place, those that follow another moved down by as much as that one grew, those anchored to
// the bottom kept there, and a dynamic band as high as its content needs.
#include "reports/engine/Fragment.h"

#include <QPointF>
#include <optional>
#include <vector>

namespace corvelle::reports::engine {

class Band;
class Component;
class LayoutContext;
class TextComponent;
class RichTextComponent;
class ImageComponent;
class RegionComponent;
class SubReportComponent;
class BarCodeComponent;

class BandLayouter {
public:
    explicit BandLayouter(LayoutContext &context) : m_ctx(context) {}

    Fragment layoutBand(Band &band, double widthMm);
    // What every band goes through before it takes room: its before-print event, the
    // visibility a handler may have changed, its before-generate event and the layout.
    // pageY is where on the page it will land, for handlers that ask for the room left.
    // Nothing when the band is hidden.
    std::optional<Fragment> generate(Band &band, double widthMm, double pageY);
    // origin: where the components' coordinates start (a region's top left within its band).
    Fragment layoutComponents(const std::vector<Component *> &components, double designHeightMm, bool dynamic,
                              double widthMm, QPointF origin = {});

private:
    // In the component's own coordinates (its top left at 0, 0).
    Fragment layoutComponent(Component &c, double widthMm);
    Fragment layoutText(TextComponent &c, double widthMm);
    Fragment layoutRichText(RichTextComponent &c, double widthMm);
    Fragment layoutImage(ImageComponent &c, double widthMm);
    Fragment layoutRegion(RegionComponent &c, double widthMm);
    Fragment layoutSubReport(SubReportComponent &c, double widthMm);
    Fragment layoutBarCode(BarCodeComponent &c, double widthMm);

    LayoutContext &m_ctx;
};

} // namespace corvelle::reports::engine
