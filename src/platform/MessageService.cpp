#include "MessageService.h"

namespace corvelle::platform {

MessageButton RecordingMessageService::show(const MessageBox &box)
{
    m_boxes.push_back(box);
    if (m_observer)
        m_observer(box);
    if (!m_answers.empty()) {
        const MessageButton answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }
    // A question answered with Ok would be neither yes nor no; pick the box's own first button.
    if (!(box.buttons & int(m_default))) {
        for (MessageButton b : {MessageButton::Ok, MessageButton::Yes, MessageButton::No, MessageButton::Cancel})
            if (box.buttons & int(b))
                return b;
    }
    return m_default;
}

QStringList RecordingMessageService::texts() const
{
    QStringList out;
    for (const auto &b : m_boxes)
        out << b.text;
    return out;
}

} // namespace corvelle::platform
