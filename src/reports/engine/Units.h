#pragma once
// The model measures everything in millimetres; fonts keep their sizes in points.

namespace corvelle::reports::engine {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;
// Sizes closer than this are the same size: layout arithmetic in doubles drifts by far less.
inline constexpr double kMmEpsilon = 0.001;

constexpr double pointsToMm(double pt) { return pt * kMmPerInch / kPointsPerInch; }
constexpr double mmToPoints(double mm) { return mm * kPointsPerInch / kMmPerInch; }
constexpr double pixelsPerMm(double dpi) { return dpi / kMmPerInch; }

} // namespace corvelle::reports::engine
