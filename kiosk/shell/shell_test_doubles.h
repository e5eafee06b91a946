#pragma once

// Hand-written doubles of the ports and hooks the shell uses, for its tests.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kiosk/shell/credit_query.h"
#include "kiosk/shell/kiosk_message_box_view.h"
#include "kiosk/shell/navigation_gate.h"
#include "kiosk/shell/shell_hooks.h"
#include "kiosk/shell/shell_log.h"
#include "platform/ports/browser.h"
#include "platform/ports/file_system.h"
#include "platform/ports/timers.h"

namespace paloma::shell_test {

// A browser that records what the shell asked of it and lets a test raise its
// events.
class RecordingBrowser : public Browser {
public:
    explicit RecordingBrowser(BrowserRole role) : role(role) {}

    // BrowserNavigation
    void navigate(const std::string& address) override {
        navigations.push_back(address);
        currentUrl = address;
    }
    void goBack() override { calls.push_back("goBack"); }
    void goForward() override { calls.push_back("goForward"); }
    void stop() override { calls.push_back("stop"); }
    void reload() override { calls.push_back("reload"); }
    std::string url() const override { return currentUrl; }
    std::string title() const override { return currentTitle; }
    bool isBusy() const override { return false; }
    void clearHistory() override {}

    // BrowserDocument
    void setHtml(const std::string& html, const std::string& baseUrl) override {
        writtenHtml = html;
        currentUrl = baseUrl;
    }
    std::optional<std::vector<std::string>> links() override { return std::nullopt; }
    std::optional<std::string> fieldValue(const std::string&) override { return std::nullopt; }
    bool setFieldValue(const std::string&, const std::string&) override { return false; }

    // BrowserPrinting
    bool canPrint() override { return printEnabled; }
    PrintResult print() override {
        calls.push_back("print");
        return printResult;
    }

    // BrowserView
    void setGeometry(const TwipsRect& rect) override { geometry = rect; }
    void setVisible(bool isShown) override { shown = isShown; }
    bool isVisible() const override { return shown; }
    void setFocus() override { calls.push_back("setFocus"); }
    void sendPageKey(const std::string& keyName) override {
        calls.push_back("sendPageKey " + keyName);
    }
    void setContextMenuEnabled(bool enabled) override { contextMenu = enabled; }
    void setCtrlAcceleratorEnabled(int keyCode, bool enabled) override {
        if (enabled) disabledAccelerators.erase(keyCode);
        if (!enabled) disabledAccelerators.insert(keyCode);
    }
    void setScriptDialogs(ScriptDialogs) override {}

    void setEvents(BrowserEvents* receiver) override { events = receiver; }

    BrowserRole role;
    BrowserEvents* events = nullptr;
    std::vector<std::string> navigations;
    std::vector<std::string> calls;
    std::string currentUrl;
    std::string currentTitle;
    std::string writtenHtml;
    bool printEnabled = true;
    PrintResult printResult = PrintResult::Printed;
    TwipsRect geometry;
    bool shown = false;
    std::optional<bool> contextMenu;
    std::set<int> disabledAccelerators;
};

// Creates recording browsers and keeps an eye on them after the shell
// destroyed them: `alive` tells which still exist.
class RecordingBrowserFactory : public BrowserFactory {
public:
    std::unique_ptr<Browser> createBrowser(BrowserRole role) override {
        if (refuse) return nullptr;
        auto browser = std::make_unique<TrackedBrowser>(role, *this);
        created.push_back(browser.get());
        alive.insert(browser.get());
        return browser;
    }
    void startNewSession() override {}

    bool isAlive(const RecordingBrowser* browser) const { return alive.count(browser) != 0; }

    std::vector<RecordingBrowser*> created;
    std::set<const RecordingBrowser*> alive;
    bool refuse = false;

private:
    class TrackedBrowser : public RecordingBrowser {
    public:
        TrackedBrowser(BrowserRole role, RecordingBrowserFactory& owner)
            : RecordingBrowser(role), owner_(owner) {}
        ~TrackedBrowser() override { owner_.alive.erase(this); }

    private:
        RecordingBrowserFactory& owner_;
    };
};

// Zero-delay actions wait until the test runs them.
class ManualTimers : public Timers {
public:
    std::unique_ptr<Timer> createTimer() override { return nullptr; }
    void singleShot(int, std::function<void()> action) override {
        pending.push_back(std::move(action));
    }
    void runPending() {
        while (!pending.empty()) {
            auto action = std::move(pending.front());
            pending.pop_front();
            action();
        }
    }
    std::deque<std::function<void()>> pending;
};

class FilesPresent : public FileSystem {
public:
    bool exists(const std::string& path) const override {
        return files.count(path) != 0 || folders.count(path) != 0;
    }
    bool isDirectory(const std::string& path) const override { return folders.count(path) != 0; }
    std::optional<std::string> readFile(const std::string&) const override { return std::nullopt; }
    bool writeFileAtomic(const std::string&, const std::string&) override { return false; }
    bool appendToFile(const std::string&, const std::string&) override { return false; }
    bool createDirectory(const std::string&) override { return false; }
    bool removeFile(const std::string&) override { return false; }
    std::vector<std::string> listDirectory(const std::string&) const override { return {}; }

    std::set<std::string> files;
    std::set<std::string> folders;
};

// The message box window: answers with the scripted button and records what
// it was asked to do.
class ScriptedMessageBoxView : public KioskMessageBoxView {
public:
    std::optional<int> showModal() override {
        calls.push_back("modal");
        return answer;
    }
    void showModeless() override { calls.push_back("modeless"); }
    void hide() override { calls.push_back("hide"); }

    std::optional<int> answer = 0;
    std::vector<std::string> calls;
};

class RecordingLog : public ShellLog {
public:
    void event(const std::string& message) override { events.push_back(message); }
    void debug(const std::string& message) override { debugLines.push_back(message); }
    void print(const std::string& message) override { printLines.push_back(message); }

    std::vector<std::string> events;
    std::vector<std::string> debugLines;
    std::vector<std::string> printLines;
};

class SettableCredit : public CreditQuery {
public:
    bool creditAboveZero() const override { return aboveZero; }
    bool aboveZero = false;
};

class RecordingGate : public NavigationGate {
public:
    NavigationDecision decide(int element, const NavigationRequest& request) override {
        asked.push_back({element, request.url});
        return decision;
    }
    std::vector<std::pair<int, std::string>> asked;
    NavigationDecision decision = NavigationDecision::Allow;
};

class RecordingHooks : public ShellHooks {
public:
    std::vector<NewsEntry> newsEntries() override { return feeds; }
    void fillMailPanel(const std::string& mailtoText) override {
        calls.push_back("fillMailPanel " + mailtoText);
    }
    void startInstantMessaging() override { calls.push_back("startInstantMessaging"); }
    void keyboardLettersToLowerCase() override { calls.push_back("keyboardLettersToLowerCase"); }
    void logOff() override { calls.push_back("logOff"); }
    void showAdminLogin() override { calls.push_back("showAdminLogin"); }

    std::vector<NewsEntry> feeds;
    std::vector<std::string> calls;
};

class RecordingFocus : public MainWindowFocus {
public:
    void focusTabStrip() override { calls.push_back("focusTabStrip"); }
    void focusMainWindow() override { calls.push_back("focusMainWindow"); }
    std::vector<std::string> calls;
};

}  // namespace paloma::shell_test
