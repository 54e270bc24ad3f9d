#pragma once
// What the designer calls things on screen: the bands and the component kinds, in Portuguese.
#include "reports/engine/Band.h"

#include <QString>
#include <vector>

namespace corvelle::reports::designer {

QString bandKindCaption(engine::BandKind kind);
// "Detalhe: LaudoDetail", the caption strip above a band.
QString bandCaptionText(const engine::Band &band);
QString componentKindCaption(engine::ComponentKind kind);
// The kinds the palette offers, in its order.
const std::vector<engine::ComponentKind> &paletteKinds();

} // namespace corvelle::reports::designer
