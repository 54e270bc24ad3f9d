#pragma once
// The hourglass for the length of a scope, restored however the scope is left.
#include <QCursor>
#include <QGuiApplication>

namespace corvelle::search {

class WaitCursor final {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace corvelle::search
