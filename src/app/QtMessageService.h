#pragma once
// The message boxes an operator sees: the one place the program opens a QMessageBox. Every
// other part shows its boxes through platform::MessageService.
#include "platform/MessageService.h"

namespace corvelle::app {

class QtMessageService final : public platform::MessageService {
public:
    platform::MessageButton show(const platform::MessageBox &box) override;
};

} // namespace corvelle::app
