#pragma once
// The window is laid out for the Windows fonts it was designed with; on this system the
// metric-compatible Liberation Sans stands in for them.
namespace corvelle::app {

// Maps "MS Sans Serif" and "Arial" to "Liberation Sans". Safe to call more than once.
void installFontSubstitutions();

} // namespace corvelle::app
