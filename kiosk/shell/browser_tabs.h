#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiosk/shell/disclaimer_lock.h"
#include "kiosk/shell/kiosk_message_box.h"
#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/navigation_gate.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/shell/shell_hooks.h"
#include "kiosk/shell/shell_log.h"
#include "kiosk/shell/tab_browser_events.h"
#include "platform/ports/browser.h"
#include "platform/ports/timers.h"

namespace paloma {

struct BrowserTabsDependencies {
    ShellContext& context;
    MainWindowModel& model;
    BrowserFactory& factory;
    Timers& timers;
    KioskMessageBox& messageBox;
    NavigationGate& gate;
    DisclaimerLock& disclaimerLock;
    ShellLog& log;
    ShellHooks& hooks;
};

// The browsers of the main window and the tabs that show them. Element 0 is
// the hidden template; every tab owns one further element. `TabMap` entry p
// (from 1) is the element of the tab at position p, and the current tab's
// browser is element TabMap[CurrentTab].
class BrowserTabs {
public:
    // A page that opens windows without end would exhaust the machine's memory
    // (every tab runs its own page process); beyond this many tabs new windows
    // are refused and the refusal is logged once.
    static constexpr int kMaxTabs = 20;

    explicit BrowserTabs(BrowserTabsDependencies deps);
    ~BrowserTabs();
    BrowserTabs(const BrowserTabs&) = delete;
    BrowserTabs& operator=(const BrowserTabs&) = delete;

    // Start-up: the template, then the first tab's browser at first show.
    void CreateTemplate();
    void CreateFirstTab();

    const std::vector<int>& TabMap() const { return tabMap_; }
    int CurrentTab() const { return currentTab_; }
    Browser* browser(int element) const;
    Browser* currentBrowser() const;
    int currentElement() const;
    // The browsers of every tab, in tab order.
    std::vector<Browser*> tabBrowsers() const;

    void OpenNewTab();
    // Opens `url` in a new tab, as a new window of the current tab would.
    void OpenInNewTab(const std::string& url);
    void CloseCurrentTab();
    void SelectTab(int position);
    void BrowserCommand(const std::string& command, int element);
    void AttachCustomiser(int element);
    // Session resets: every tab from the last down to position 2 goes.
    void CloseAllTabsButFirst();
    // Destroys every browser and leaves one empty tab, so that the session's
    // profile can be replaced; never call it from inside a browser's own event.
    void ReleaseAllBrowsers();

    // Events of the browser elements.
    NavigationDecision onBeforeNavigate(int element, const NavigationRequest& request);
    Browser* onNewWindow(int sourceElement);
    void onWindowClosing(int element);
    void onTitleChanged(int element, const std::string& title);
    void onProgressChanged(int element, int value, int maximum);
    void onSecureLockChanged(int level);
    void onDownloadBegin(int element);
    void onDownloadComplete(int element);
    void onNavigateComplete(const std::string& url);
    void onDocumentComplete(int element, const std::string& url, bool isTopFrame);
    NavigationDecision onNavigateError(int element, const std::string& url, int status,
                                       bool isTopFrame);
    void onFocus(int element);
    void onRendererGone(int element);

    // "&" doubled so that the tab strip does not take it as an accelerator.
    static std::string tabCaption(const std::string& title);

private:
    struct Element {
        std::unique_ptr<TabBrowserEvents> events;
        std::unique_ptr<Browser> browser;
    };

    Browser* createElement(int element, BrowserRole role);
    void unloadElement(int element);
    void closeTabAt(int position);
    int positionOf(int element) const;
    void showAddressOf(Browser& browser);
    void updateCloseTabToolTip();
    void emptyGraveyard();
    void destroyBrowsers();

    BrowserTabsDependencies deps_;
    std::map<int, Element> elements_;
    std::vector<int> tabMap_{1};
    int currentTab_ = 1;
    // Unloaded browsers live until the event that unloaded them has returned.
    std::vector<Element> graveyard_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool refusalLogged_ = false;
    // Address of the page an error page replaced, per element; Refresh loads it.
    std::map<int, std::string> replacedUrl_;
};

}  // namespace paloma
