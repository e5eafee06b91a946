#pragma once

#include <string>
#include <vector>

#include "kiosk/shell/keyboard_target.h"
#include "kiosk/shell/main_window_focus.h"
#include "platform/ports/browser_events.h"
#include "platform/ports/geometry.h"

namespace paloma {

// One entry of the news list: its text and picture number.
struct NewsEntry {
    std::string text;
    int picture = 0;

    friend bool operator==(const NewsEntry&, const NewsEntry&) = default;
};

// What the shell asks of the subsystems that fill its panels and answer its
// buttons. Each subsystem overrides its own part; the defaults do nothing, so
// the shell runs complete before they exist.
class ShellHooks {
public:
    virtual ~ShellHooks() = default;

    // News list: the feed entries shown while the list is open.
    virtual std::vector<NewsEntry> newsEntries() { return {}; }

    // Mail panel: fill the fields from a mailto text; refit them to the panel.
    virtual void fillMailPanel(const std::string& /*mailtoText*/) {}
    virtual void refitMailFields(const TwipsRect& /*panel*/) {}

    // Instant messaging (Chat button).
    virtual void startInstantMessaging() {}

    // Address bar: the search address for `text` with the engine chosen by
    // "ABSE" (empty: no search engine, nothing is searched); the addresses of
    // the drop-down history, newest first.
    virtual std::string searchAddress(int /*abse*/, const std::string& /*text*/) { return {}; }
    virtual std::vector<std::string> addressHistory() { return {}; }

    // On-screen keyboard: give a target other than the address box the focus
    // and type one stroke into it.
    virtual void typeIntoControl(const KeyboardTarget& /*target*/, const KeyInput& /*input*/) {}

    // Log Off button.
    virtual void logOff() {}

    // A click on the progress bar asks for the administrator log-in.
    virtual void showAdminLogin() {}

    // Page completion and navigation errors of the tab browsers.
    virtual void documentComplete(int /*element*/, const std::string& /*url*/,
                                  bool /*isTopFrame*/) {}
    virtual NavigationDecision navigateError(int /*element*/, const std::string& /*url*/,
                                             int /*status*/, bool /*isTopFrame*/) {
        return NavigationDecision::Allow;
    }
};

}  // namespace paloma
