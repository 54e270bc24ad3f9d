#include "app/QtMessageService.h"

#include "platform/MainThread.h"

#include <QApplication>
#include <QMessageBox>

namespace corvelle::app {

namespace {

QMessageBox::Icon iconOf(platform::MessageIcon icon)
{
    switch (icon) {
    case platform::MessageIcon::Information: return QMessageBox::Information;
    case platform::MessageIcon::Warning: return QMessageBox::Warning;
    case platform::MessageIcon::Error: return QMessageBox::Critical;
    case platform::MessageIcon::Question: return QMessageBox::Question;
    case platform::MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    platform::MessageButton ours;
    QMessageBox::StandardButton qt;
};
constexpr ButtonPair Buttons[] = {
    {platform::MessageButton::Ok, QMessageBox::Ok},
    {platform::MessageButton::Cancel, QMessageBox::Cancel},
    {platform::MessageButton::Yes, QMessageBox::Yes},
    {platform::MessageButton::No, QMessageBox::No},
};

} // namespace

platform::MessageButton QtMessageService::show(const platform::MessageBox &box)
{
    // The export runs on a worker thread; its boxes are shown, and answered, on the window's.
    return platform::onMainThread([&] { return showHere(box); });
}

platform::MessageButton QtMessageService::showHere(const platform::MessageBox &box)
{
    // The program's texts break lines with a bare carriage return, as Windows boxes accept.
    QString text = box.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    QMessageBox dialog(iconOf(box.icon), box.caption, text, QMessageBox::NoButton,
                       m_window ? m_window.data() : QApplication::activeWindow());
    QMessageBox::StandardButtons buttons;
    for (const ButtonPair &b : Buttons)
        if (box.buttons & int(b.ours))
            buttons |= b.qt;
    if (!buttons)
        buttons = QMessageBox::Ok;
    dialog.setStandardButtons(buttons);
    const auto chosen = QMessageBox::StandardButton(dialog.exec());
    for (const ButtonPair &b : Buttons)
        if (b.qt == chosen)
            return b.ours;
    // Closed with Escape or the window's close box: the answer that does nothing.
    if (box.buttons & int(platform::MessageButton::Cancel))
        return platform::MessageButton::Cancel;
    if (box.buttons & int(platform::MessageButton::No))
        return platform::MessageButton::No;
    return platform::MessageButton::Ok;
}

} // namespace corvelle::app
