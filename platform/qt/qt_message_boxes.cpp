/*
 * Shows a modal QMessageBox for the message-box port. Icon and button choices are mapped to Qt's
 * enums on the way in, and the pressed button is mapped back to a MessageResult on the way out.
 * show() blocks in exec() until the box closes, with whichever window is active at that moment as
 * the parent.
 */
#include "platform/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace paloma {
namespace {

// Each icon maps to its Qt counterpart; None, and any value outside the switch, falls through to
// NoIcon.
QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Ok, and any value outside the switch, gives a single Ok button; the other sets list their
// buttons in the order named.
QMessageBox::StandardButtons toQt(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

MessageResult QtMessageBoxes::show(MessageIcon icon, const std::string& title,
                                   const std::string& text, MessageButtons buttons) {
    QMessageBox box(toQt(icon), QString::fromStdString(title), QString::fromStdString(text),
                    toQt(buttons), QApplication::activeWindow());
    // Plain text only: a message never renders markup from its arguments.
    box.setTextFormat(Qt::PlainText);
    // exec() returns the standard button that was pressed; any other value skips these cases and
    // reaches the fallbacks below.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageResult::Ok;
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        default:
            break;
    }
    // A box closed through its title bar answers like its least committing button.
    if (buttons == MessageButtons::YesNo) return MessageResult::No;
    if (buttons == MessageButtons::Ok) return MessageResult::Ok;
    // OkCancel and YesNoCancel end here as Cancel, the button that commits to nothing.
    return MessageResult::Cancel;
}

}  // namespace paloma
