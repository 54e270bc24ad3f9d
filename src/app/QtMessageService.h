#pragma once
// The message boxes an operator sees: the one place the program opens a QMessageBox. Every
// other part shows its boxes through platform::MessageService.
#include "platform/MessageService.h"

#include <QPointer>
#include <QWidget>

namespace corvelle::app {

class QtMessageService final : public platform::MessageService {
public:
    platform::MessageButton show(const platform::MessageBox &box) override;

    // The window boxes belong to once it exists: centred on it and kept above it, also while
    // no window is active (a long export holds the window's attention). Before, and after it
    // is gone, boxes stand on their own.
    void setParentWindow(QWidget *window) { m_window = window; }

private:
    platform::MessageButton showHere(const platform::MessageBox &box);
    QPointer<QWidget> m_window;
};

} // namespace corvelle::app
