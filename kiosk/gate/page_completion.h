#pragma once

#include <memory>
#include <string>

#include "kiosk/gate/gate_commands.h"
#include "kiosk/gate/navigation_state.h"
#include "kiosk/logs/kiosk_logs.h"
#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/startup/kiosk_context.h"
#include "platform/ports/browser_events.h"
#include "platform/ports/dialogs.h"
#include "platform/ports/timers.h"

namespace paloma {

struct PageCompletionDependencies {
    ShellContext& shell;
    KioskContext& kiosk;
    MainWindowModel& model;
    BrowserTabs& tabs;
    NavigationState& state;
    GateCommands& commands;
    KioskLogs& logs;
    MessageBoxes& messageBoxes;
    Timers& timers;
};

// What happens after the gate let a navigation through: the tab browser
// completes a document or reports an error. Also the two events of the hidden
// home-page test browser.
class PageCompletion {
public:
    explicit PageCompletion(PageCompletionDependencies deps);
    ~PageCompletion();
    PageCompletion(const PageCompletion&) = delete;
    PageCompletion& operator=(const PageCompletion&) = delete;

    // A document (or a frame of one) of tab browser `element` completed.
    void DocumentComplete(int element, const std::string& url);
    // A navigation of tab browser `element` failed with `status`. Cancel means
    // the kiosk handles it: its own page replaces the engine's (written as soon
    // as the event has returned), or, for HTTP 500, the server's reply stays.
    NavigationDecision NavigateError(int element, const std::string& url, int status,
                                     bool isTopFrame);

    // The home-page test browser.
    void UrlTestNavigateComplete();
    void UrlTestNavigateError(const std::string& url, int status);

private:
    void refit();
    void later(std::function<void()> action);

    PageCompletionDependencies deps_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace paloma
