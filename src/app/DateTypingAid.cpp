/*
 * Moves a date picker's caret to the next section after a typed change: the event filter marks the
 * picker during a printable key press, and changed(), called from the picker's change handler,
 * acts only on that picker. The move is queued so it runs after the picker has placed its caret.
 */
#include "app/DateTypingAid.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>

namespace corvelle::app {

DateTypingAid::DateTypingAid(QObject *parent) : QObject(parent) {}

void DateTypingAid::watch(QDateEdit *picker)
{
    picker->installEventFilter(this);
}

bool DateTypingAid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool typed = !key->text().isEmpty() && key->text().front().isPrint();
        // A non-printable key such as an arrow clears the mark, so stepping the date with the
        // keyboard moves nothing.
        m_typingIn = typed ? qobject_cast<QDateEdit *>(watched) : nullptr;
    } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut) {
        if (watched == m_typingIn)
            m_typingIn = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

void DateTypingAid::changed(QDateEdit *picker)
{
    if (!picker || picker != m_typingIn || !picker->hasFocus())
        return;
    if (picker->calendarPopup() && picker->calendarWidget()->isVisible())
        return;
    // The picker settles its caret after announcing the change; look once it has.
    const int section = picker->currentSectionIndex();
    QPointer<QDateEdit> guarded(picker);
    QMetaObject::invokeMethod(
        this,
        [guarded, section] {
            // If the caret already left the changed section, the picker moved on by itself and
            // nothing is done; in the last section, index 2 of 3, next equals the count and the
            // caret stays.
            if (!guarded || !guarded->hasFocus() || guarded->currentSectionIndex() != section)
                return;
            const int next = section + 1;
            if (next < guarded->sectionCount()) {
                guarded->setCurrentSectionIndex(next);
                guarded->setSelectedSection(guarded->sectionAt(next));
            }
        },
        Qt::QueuedConnection);
}

} // namespace corvelle::app
