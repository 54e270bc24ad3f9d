#pragma once
// The boxes of an unattended run: each printed as "[Caption] text" on standard error, and the
// two questions of the export answered by the command line: "Deseja continuar com a
// exportação?" by --sim, the question about exams already sent by --reenviar. Any other
// question is answered No.
#include "platform/MessageService.h"

#include <QStringList>

namespace corvelle::cli {

class CliMessages final : public platform::MessageService {
public:
    CliMessages(bool confirm, bool resend) : m_confirm(confirm), m_resend(resend) {}
    platform::MessageButton show(const platform::MessageBox &box) override;
    QStringList texts() const { return m_texts; }

private:
    bool m_confirm;
    bool m_resend;
    QStringList m_texts;
};

} // namespace corvelle::cli
