#pragma once
// Every modal box of the program goes through one injected service, so that the window shows
// real boxes while tests and unattended runs answer and record them.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace corvelle::platform {

enum class MessageIcon { None, Information, Warning, Error, Question };

// The buttons a box offers and the answer it returns share one set of values.
enum class MessageButton { Ok = 1, Cancel = 2, Yes = 4, No = 8 };
using MessageButtons = int; // OR of MessageButton values

struct MessageBox {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = int(MessageButton::Ok);
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the box and returns the button the operator chose.
    virtual MessageButton show(const MessageBox &box) = 0;

    void information(const QString &caption, const QString &text)
    {
        show({caption, text, MessageIcon::Information, int(MessageButton::Ok)});
    }
    void error(const QString &caption, const QString &text)
    {
        show({caption, text, MessageIcon::Error, int(MessageButton::Ok)});
    }
    bool question(const QString &caption, const QString &text)
    {
        return show({caption, text, MessageIcon::Question,
                     int(MessageButton::Yes) | int(MessageButton::No)})
            == MessageButton::Yes;
    }
};

// Records every box and answers from a queue (then with a default). Used by tests and by the
// unattended command-line front end.
class RecordingMessageService final : public MessageService {
public:
    MessageButton show(const MessageBox &box) override;

    void queueAnswer(MessageButton answer) { m_answers.push_back(answer); }
    void setDefaultAnswer(MessageButton answer) { m_default = answer; }
    // Called for every box as it is shown (the command line prints them).
    void setObserver(std::function<void(const MessageBox &)> observer) { m_observer = std::move(observer); }

    const std::vector<MessageBox> &boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }

private:
    std::vector<MessageBox> m_boxes;
    std::vector<MessageButton> m_answers;
    MessageButton m_default = MessageButton::Ok;
    std::function<void(const MessageBox &)> m_observer;
};

} // namespace corvelle::platform
