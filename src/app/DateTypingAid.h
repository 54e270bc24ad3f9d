#pragma once
// The date pickers' typing aid: after the operator types a part of a date (day, month), the
// caret moves on to the next part by itself, so a whole date is typed without arrow keys.
// A date picked in the drop-down calendar moves nothing, and neither does a date the program
// sets or the operator steps with the arrow keys.
//
// Windows' picker stays in a part after typing it, so the program pressed Right-arrow for the
// operator. Qt's picker already moves on once a part is typed in full; the aid then leaves it
// there and only moves on itself when a typed change left the caret in the part it changed.
#include <QObject>
#include <QPointer>

class QDateEdit;

namespace corvelle::app {

class DateTypingAid final : public QObject {
    Q_OBJECT
public:
    explicit DateTypingAid(QObject *parent = nullptr);

    // Notes which of the picker's changes come from typed characters.
    void watch(QDateEdit *picker);

    // The change handler: call it with the picker whose value changed.
    void changed(QDateEdit *picker);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QDateEdit> m_typingIn; // the picker a typed character is being handled by
};

} // namespace corvelle::app
