/*
 * Enables and disables toolbar buttons, the address box and the go controls while a disclaimer
 * page, named by the DISC setting, is shown. Layout locks everything up to the last lockable
 * button outside control mode whenever DISC is set. Each title change reopens them unless the
 * title equals DISC. The home, refresh and log-off buttons stay usable throughout, and each change
 * ends with one model notification.
 */
#include "kiosk/shell/disclaimer_lock.h"

namespace paloma {

namespace {

constexpr int kHomeButton = 3;
constexpr int kRefreshButton = 5;
constexpr int kLogOffButton = 21;
constexpr int kLastLockableButton = 20;

}  // namespace

// Home, refresh and log-off are set afterwards and bypass the visibility check, so they are
// enabled even when the lock covers their numbers.
void DisclaimerLock::applyOnLayout() {
    const bool locked = !context_.controlMode() && !context_.settings.DISC.empty();
    setLockableEnabled(!locked, kLastLockableButton);
    for (int number : {kHomeButton, kRefreshButton, kLogOffButton}) {
        model_.toolbar.button(number)->enabled = true;
    }
    model_.changed.emit();
}

// With DISC "Terms" and title "Terms", buttons 1–20 and the address box are disabled, while home
// and refresh are enabled. Log-off follows the pending flag, which is consumed by this call.
void DisclaimerLock::applyOnTitleChange(const std::string& title) {
    const bool logOffPending = context_.logOffPending;
    if (context_.settings.DISC.empty()) {
        // The lock runs through the log-off number here, so the next line must come after it to
        // override log-off while a log-off is pending.
        setLockableEnabled(true, kLogOffButton);
        enableIfVisible(kLogOffButton, !logOffPending);
    } else {
        const bool open = title != context_.settings.DISC && !logOffPending;
        setLockableEnabled(open, kLastLockableButton);
        enableIfVisible(kHomeButton, true);
        enableIfVisible(kRefreshButton, true);
        enableIfVisible(kLogOffButton, !logOffPending);
    }
    context_.logOffPending = false;
    model_.changed.emit();
}

// Only visible buttons numbered 1 to `lastButton` change. The address box, go label and go picture
// follow `enabled` regardless.
void DisclaimerLock::setLockableEnabled(bool enabled, int lastButton) {
    for (int number = 1; number <= lastButton; ++number)
        enableIfVisible(number, enabled);
    model_.addressBox.enabled = enabled;
    model_.goLabel.enabled = enabled;
    model_.goPicture.enabled = enabled;
}

void DisclaimerLock::enableIfVisible(int number, bool enabled) {
    ToolbarButton* button = model_.toolbar.button(number);
    if (button == nullptr || !button->visible) return;
    button->enabled = enabled;
}

}  // namespace paloma
