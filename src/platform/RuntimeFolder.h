#pragma once
// Qt's offscreen platform wants a per-user runtime folder (XDG_RUNTIME_DIR). A scheduled job,
// a service or a CI runner often has none, and Qt then prints a warning on every start, which
// corvelle-cli's callers read as part of its error output.
namespace corvelle::platform {

// When XDG_RUNTIME_DIR is unset, points it at a folder of this user's under the temporary
// folder (created owner-only, as Qt requires). Call before the GUI application is made.
void ensureRuntimeFolder();

} // namespace corvelle::platform
