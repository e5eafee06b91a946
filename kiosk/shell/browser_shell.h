#pragma once

#include "kiosk/shell/address_bar.h"
#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/disclaimer_lock.h"
#include "kiosk/shell/kiosk_message_box.h"
#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/main_window_presenter.h"
#include "kiosk/shell/navigation_gate.h"
#include "kiosk/shell/on_screen_keyboard.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/shell/shell_hooks.h"
#include "kiosk/shell/shell_log.h"
#include "platform/ports/browser.h"
#include "platform/ports/timers.h"

namespace paloma {

struct BrowserShellDependencies {
    ShellContext& context;
    BrowserFactory& browsers;
    Timers& timers;
    KioskMessageBoxView& messageBoxView;
    NavigationGate& gate;
    ShellLog& log;
    ShellHooks& hooks;
    MainWindowFocus& focus;
};

// The browser shell wired together: the main window's model and presenter,
// the tabs, the message box, the disclaimer lock, the address bar and the
// on-screen keyboard. main() owns one; views
// bind to its parts.
class BrowserShell {
public:
    explicit BrowserShell(BrowserShellDependencies deps);
    BrowserShell(const BrowserShell&) = delete;
    BrowserShell& operator=(const BrowserShell&) = delete;

    MainWindowModel& model() { return model_; }
    KioskMessageBox& messageBox() { return messageBox_; }
    DisclaimerLock& disclaimerLock() { return lock_; }
    BrowserTabs& tabs() { return tabs_; }
    MainWindowPresenter& window() { return window_; }
    AddressBar& addressBar() { return addressBar_; }
    OnScreenKeyboard& keyboard() { return keyboard_; }

private:
    MainWindowModel model_;
    KioskMessageBox messageBox_;
    DisclaimerLock lock_;
    BrowserTabs tabs_;
    MainWindowPresenter window_;
    AddressBar addressBar_;
    OnScreenKeyboard keyboard_;
};

}  // namespace paloma
