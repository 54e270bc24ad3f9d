#pragma once
// Code 128 bar codes through libzint, as rectangles filling a frame.
#include <QRectF>
#include <QString>
#include <vector>

namespace corvelle::reports::engine {

// The bars of the Code 128 symbol for data, scaled to fill frame; empty with an error text
// when the data cannot be encoded.
std::vector<QRectF> code128Bars(const QString &data, const QRectF &frame, QString *error = nullptr);

} // namespace corvelle::reports::engine
