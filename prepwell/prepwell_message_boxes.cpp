/*
 * Shows a modal Qt message box for the MessageBoxes port. `show` maps the port's icon and button
 * choice onto their QMessageBox equivalents, runs the box over the parent given at construction or
 * by `setParent`, and maps the pressed button back to a MessageResult.
 */
#include "prepwell/prepwell_message_boxes.h"

#include <QMessageBox>

namespace paloma {

MessageResult PrepwellMessageBoxes::show(MessageIcon icon, const std::string& title,
                                         const std::string& text, MessageButtons buttons) {
    // The box lives on the stack for one call. When `parent_` is null the box has no parent
    // window.
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // `exec` blocks until the box closes. Cancel, Yes and No map to themselves; every other code
    // falls through to Ok, so a box offering only Ok always reports Ok.
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        default:
            return MessageResult::Ok;
    }
}

}  // namespace paloma
