#pragma once

#include <algorithm>
#include <vector>

// The whole shell wired to its doubles, as main() wires it to the real ports.

#include "kiosk/shell/browser_shell.h"
#include "kiosk/shell/shell_test_doubles.h"
#include "platform/fake/fake_browser_factory.h"
#include "platform/fake/fake_timers.h"

namespace paloma::shell_test {

// A full-HD screen at 96 dpi, in twips.
inline constexpr int kScreenWidth = 28800;
inline constexpr int kScreenHeight = 16200;

struct ShellUnderTest {
    explicit ShellUnderTest(AppMode mode = AppMode::Kiosk, KioskSettings initial = {})
        : settings(std::move(initial)),
          context{mode, settings, captions, credit, "/opt/paloma", {}, false},
          shell({context, factory, timers, messageBoxView, gate, log, hooks, focus}),
          model(shell.model()),
          messageBox(shell.messageBox()),
          tabs(shell.tabs()),
          window(shell.window()),
          addressBar(shell.addressBar()),
          keyboard(shell.keyboard()) {}

    // Start-up and first show as the kiosk runs them.
    void start(int width = kScreenWidth, int height = kScreenHeight) {
        tabs.CreateTemplate();
        window.setWindowSize(width, height);
        tabs.CreateFirstTab();
        window.LayOutMainWindow();
    }

    FakeBrowser& browser(int element) { return *static_cast<FakeBrowser*>(tabs.browser(element)); }
    FakeBrowser& current() { return *static_cast<FakeBrowser*>(tabs.currentBrowser()); }
    // A page in `element` opens a window; the new tab's browser.
    FakeBrowser* openWindowFrom(int element) {
        return static_cast<FakeBrowser*>(browser(element).fireNewWindow());
    }
    bool isAlive(const FakeBrowser* browser) const {
        const std::vector<FakeBrowser*> live = factory.liveBrowsers();
        return std::find(live.begin(), live.end(), browser) != live.end();
    }

    KioskSettings settings;
    ButtonCaptions captions;
    SettableCredit credit;
    FakeBrowserFactory factory;
    FakeTimers timers;
    ScriptedMessageBoxView messageBoxView;
    RecordingGate gate;
    RecordingLog log;
    RecordingHooks hooks;
    RecordingFocus focus;
    ShellContext context;
    BrowserShell shell;
    MainWindowModel& model;
    KioskMessageBox& messageBox;
    BrowserTabs& tabs;
    MainWindowPresenter& window;
    AddressBar& addressBar;
    OnScreenKeyboard& keyboard;
};

}  // namespace paloma::shell_test
