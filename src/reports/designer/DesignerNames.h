#pragma once
// What the designer calls things on screen: the bands and the component kinds, in Portuguese;
// and the events it offers to bind.
#include "reports/engine/Band.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvelle::reports::designer {

QString bandKindCaption(engine::BandKind kind);
// "Detalhe: LaudoDetail", the caption strip above a band.
QString bandCaptionText(const engine::Band &band);
QString componentKindCaption(engine::ComponentKind kind);
// The events a component or a band may bind, in the order the property panel lists them.
QStringList componentEvents();
QStringList bandEvents();
// The kinds the palette offers, in its order.
const std::vector<engine::ComponentKind> &paletteKinds();

} // namespace corvelle::reports::designer
