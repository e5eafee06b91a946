#pragma once

#include <string>
#include <string_view>

#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/keyboard_target.h"
#include "kiosk/shell/kiosk_message_box.h"
#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/main_window_presenter.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/shell/shell_hooks.h"
#include "kiosk/shell/shell_log.h"

namespace paloma {

struct AddressBarDependencies {
    ShellContext& context;
    MainWindowModel& model;
    BrowserTabs& tabs;
    MainWindowPresenter& window;
    KioskMessageBox& messageBox;
    ShellLog& log;
    ShellHooks& hooks;
};

// The address box with its Go action, tool tips, focus, drop-down history and
// the off-screen mirror box through which the on-screen keyboard types.
class AddressBar {
public:
    explicit AddressBar(AddressBarDependencies deps);

    // The Go action: a click on Go, or Enter in the address box or the mirror
    // box. Refuses script and e-mail addresses, searches for the two command
    // addresses a user must not run, and otherwise opens the typed address in
    // the current tab.
    void GoToAddress();

    // Events of the address box.
    void SetText(const std::string& text);
    void SetSelection(TextSelection selection);
    void Focus();
    // The drop-down list is about to open: it shows the current history.
    void RefreshHistory();
    // Choosing an entry only fills the box.
    void ChooseHistoryEntry(int index);

    // One stroke of the on-screen keyboard for the address box. It is typed
    // into the mirror box, whose change is copied back into the address box;
    // a stroke replaces the address box's selection.
    void TypeThroughMirror(const KeyInput& input);
    // Events of the mirror box.
    void SetMirrorText(const std::string& text);
    void MirrorEnter() { GoToAddress(); }

    static constexpr const char* kBadUrlText =
        "The address you have entered is an e-mail address.  You cannot use e-mail addresses "
        "on this system.\r\n\r\nPlease change the address and try again.";

private:
    void showText(const std::string& text);
    // `selection` moved inside `text` and onto character boundaries.
    static TextSelection within(std::string_view text, TextSelection selection);
    void search(const std::string& typed);

    AddressBarDependencies deps_;
};

}  // namespace paloma
