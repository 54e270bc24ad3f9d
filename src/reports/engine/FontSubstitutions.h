#pragma once
// Layouts and windows made on Windows name its fonts; on this system the metric-compatible
// Liberation Sans stands in for them, so text keeps the width it was designed with.
namespace corvelle::reports::engine {

// Maps "MS Sans Serif" and "Arial" to "Liberation Sans". Safe to call more than once.
void installFontSubstitutions();

} // namespace corvelle::reports::engine
