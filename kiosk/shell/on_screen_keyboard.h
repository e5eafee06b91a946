#pragma once

#include <optional>
#include <string_view>

#include "kiosk/shell/address_bar.h"
#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/keyboard_target.h"
#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/main_window_presenter.h"
#include "kiosk/shell/shell_hooks.h"

namespace paloma {

struct OnScreenKeyboardDependencies {
    MainWindowModel& model;
    BrowserTabs& tabs;
    MainWindowPresenter& window;
    AddressBar& addressBar;
    ShellHooks& hooks;
};

// The on-screen keyboard panel: its keys type into the KeyboardTarget, the
// caps key changes the letters' case, the close button hides the panel. The
// keys themselves live in the main window model.
class OnScreenKeyboard {
public:
    explicit OnScreenKeyboard(OnScreenKeyboardDependencies deps);

    // A click on key element 0 to 60.
    void ClickKey(int element);
    // The close button (Command2).
    void ClickClose();
    // A keyboard plug-in's letter layout for the letter keys.
    void SetKeyboardLetters(std::string_view letters);

    // What a key types; nothing for the caps key and outside 0 to 60.
    static std::optional<KeyInput> Stroke(const OnScreenKeyboardKeys& keys, int element);

private:
    OnScreenKeyboardDependencies deps_;
};

}  // namespace paloma
