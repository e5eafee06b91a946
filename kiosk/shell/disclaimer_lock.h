#pragma once

#include <string>

#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/shell_context.h"

namespace paloma {

// Keeps the toolbar and the address bar locked while the disclaimer page (the
// page titled like the "DISC" setting) is shown. It has no state of its own:
// the lock is recomputed from the mode at every layout and from the title at
// every title change. Home, Refresh and Log Off stay usable.
class DisclaimerLock {
public:
    DisclaimerLock(ShellContext& context, MainWindowModel& model)
        : context_(context), model_(model) {}

    // After the main window is laid out: locked in Kiosk Mode with "DISC" set.
    void applyOnLayout();
    // After a tab's title changed; clears the log-off pending flag.
    void applyOnTitleChange(const std::string& title);

private:
    void setLockableEnabled(bool enabled, int lastButton);
    void enableIfVisible(int number, bool enabled);

    ShellContext& context_;
    MainWindowModel& model_;
};

}  // namespace paloma
