/*
 * Builds a complete kiosk main window for tests. GateUnderTest constructs the browser shell, the
 * navigation gate and page completion over FakePlatform ports, and puts recorders or no-ops in
 * place of the unbuilt subsystems, the message box view, logging and focus. The shell reaches page
 * completion through CompletionHooks. Everything a test can check lands in a few shared places:
 * commands.calls, messages.shown and the fake files holding the logs. A test constructs the
 * fixture, calls start(), and then clicks links with follow(), which runs the posted effects
 * before it returns.
 */
#pragma once

// The gate and page completion wired into the real browser shell, with the
// shared fakes standing in for the ports, as main() wires them to the real ones.

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/registry/mod_registry.h"
#include "common/rfs/rfs.h"
#include "common/settings/platform_settings.h"
#include "kiosk/gate/gate_commands.h"
#include "kiosk/gate/kiosk_navigation_gate.h"
#include "kiosk/gate/navigation_state.h"
#include "kiosk/gate/page_completion.h"
#include "kiosk/gate/search_templates.h"
#include "kiosk/logs/kiosk_logs.h"
#include "kiosk/shell/browser_shell.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/startup/kiosk_context.h"
#include "platform/fake/fake_platform.h"

namespace paloma::gate_test {

// A full-HD screen at 96 dpi, in twips.
inline constexpr int kScreenWidth = 28800;
inline constexpr int kScreenHeight = 16200;
// The constructor adds this folder and its Logs subfolder to the fake file system, so KioskLogs
// has somewhere to write.
inline constexpr const char* kLogFolder = "/var/log/paloma";

// What a user sees in the kiosk's message box.
struct Message {
    std::string text;
    // Filled from the box state's picture field when the box is shown.
    int style = 0;
    std::string title;

    // The defaulted comparison lets a test compare messages.shown with the expected values field
    // by field.
    friend bool operator==(const Message&, const Message&) = default;
};

// Records every box the kiosk shows, as it looks when it opens.
class MessageBoxRecorder : public KioskMessageBoxView {
public:
    // Answers at once with 0, so a modal box never blocks a test.
    std::optional<int> showModal() override {
        record();
        return 0;
    }
    void showModeless() override { record(); }
    void hide() override {}

    // Must point at the shell's message box before anything is shown; GateUnderTest's constructor
    // sets it.
    const KioskMessageBox* box = nullptr;
    std::vector<Message> shown;

private:
    // Copies the state at the moment the box opens, so later changes to the box do not alter what
    // was recorded.
    void record() {
        const KioskMessageBoxState& state = box->state();
        shown.push_back({state.text, state.picture, state.title});
    }
};

// Every call to a subsystem that is not built yet, in order, as "name argument".
class RecordingCommands : public GateCommands {
public:
    void renderSettingsPage() override { calls.push_back("renderSettingsPage"); }
    void applySettingsPage() override { calls.push_back("applySettingsPage"); }
    void resetSettingsPage() override { calls.push_back("resetSettingsPage"); }
    void renderSystemInfoPage() override { calls.push_back("renderSystemInfoPage"); }
    void renderSupportStartedPage() override { calls.push_back("renderSupportStartedPage"); }
    void renderSupportErrorPage() override { calls.push_back("renderSupportErrorPage"); }
    void endHomePageTest() override { calls.push_back("endHomePageTest"); }
    void showMailSettings() override { calls.push_back("showMailSettings"); }
    // The initial choice is written into the recorded string, so a test can see which value the
    // gate read from the registry.
    void showIdleSettings(SystemSaverSettings initial) override {
        calls.push_back(initial == SystemSaverSettings::Used ? "showIdleSettings used"
                                                             : "showIdleSettings not used");
    }
    void showPluginManager() override { calls.push_back("showPluginManager"); }
    void showMessengerFinder() override { calls.push_back("showMessengerFinder"); }
    void showLearnModeWindow() override { calls.push_back("showLearnModeWindow"); }
    void showRfsManager() override { calls.push_back("showRfsManager"); }
    void showFeedManager() override { calls.push_back("showFeedManager"); }
    void showAdminCredentials() override { calls.push_back("showAdminCredentials"); }
    void showAdminLogin() override { calls.push_back("showAdminLogin"); }
    void writeFeedList() override { calls.push_back("writeFeedList"); }
    void stopFeedTransfer() override { calls.push_back("stopFeedTransfer"); }
    // Returns feedText, which a test sets beforehand. An empty value makes the gate stop after the
    // loading label, and "INET_ERROR" makes it write the feed error page.
    std::string fetchFeed(const std::string& address) override {
        calls.push_back("fetchFeed " + address);
        return feedText;
    }
    void renderFeed(const std::string& feed, const std::string& address) override {
        calls.push_back("renderFeed " + feed + " " + address);
    }
    void checkRawFeed(Browser& /*browser*/, const std::string& url) override {
        calls.push_back("checkRawFeed " + url);
    }
    // The gate cancels links matching media.extensions, and plays them only when media.registered
    // is true.
    MediaPlugin mediaPlugin() const override { return media; }
    void playMedia(const std::string& address) override { calls.push_back("playMedia " + address); }
    void collectLinks(Browser& browser) override {
        calls.push_back("collectLinks " + browser.url());
    }
    void quit() override { calls.push_back("quit"); }

    // CompletionHooks appends to this same vector, so mail panel filling appears in order among
    // the subsystem calls.
    std::vector<std::string> calls;
    std::string feedText;
    MediaPlugin media;
};

class NoLog : public ShellLog {
public:
    void event(const std::string&) override {}
    void debug(const std::string&) override {}
    void print(const std::string&) override {}
};

class NoFocus : public MainWindowFocus {
public:
    void focusTabStrip() override {}
    void focusMainWindow() override {}
};

class SettableCredit : public CreditQuery {
public:
    // Reports no credit until a test sets aboveZero.
    bool creditAboveZero() const override { return aboveZero; }
    bool aboveZero = false;
};

// The shell reaches page completion, the search templates and the address
// history through its hooks, as main() wires them; the mail panel's filling
// is recorded with the other subsystems' calls.
class CompletionHooks : public ShellHooks {
public:
    // Uses the same static template lookup as the gate's search fallback.
    std::string searchAddress(int abse, const std::string& text) override {
        return SearchTemplates::SearchAddress(abse, text);
    }
    std::vector<std::string> addressHistory() override { return state->history.entries(); }
    void fillMailPanel(const std::string& mailtoText) override {
        calls->push_back("fillMailPanel " + mailtoText);
    }
    // The top-frame flag is dropped; page completion is told only the element and the address.
    void documentComplete(int element, const std::string& url, bool /*isTopFrame*/) override {
        completion->DocumentComplete(element, url);
    }
    NavigationDecision navigateError(int element, const std::string& url, int status,
                                     bool isTopFrame) override {
        return completion->NavigateError(element, url, status, isTopFrame);
    }

    // All three pointers are null until GateUnderTest's constructor sets them, so no hook may be
    // called before then.
    PageCompletion* completion = nullptr;
    const NavigationState* state = nullptr;
    std::vector<std::string>* calls = nullptr;
};

// A folder of its own for the registry file, removed with the test.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // The process id plus a counter that grows with each folder keeps names distinct between
        // test processes and between fixtures in one process.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("paloma-gate-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        // Removal errors are ignored, so the destructor never throws.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that only one object ever removes the folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct GateUnderTest {
    // Members are built in declaration order, not in the order of this list. So kiosk comes before
    // shell, which takes its settings, and registryFolder comes before registry. model, tabs and
    // window are taken from browserShell after it is built, and gate and completion come last
    // because they need those three. browserShell is given a reference to gate before gate is
    // constructed.
    explicit GateUnderTest(AppMode mode = AppMode::Kiosk)
        : shell{mode, kiosk.config.settings, captions, credit, "/opt/paloma", {}, false},
          logs(fakes.files, fakes.clock, kLogFolder),
          registry(registryFolder.path() / "registry.db"),
          browserShell({shell, fakes.browsers, fakes.timers, messages, gate, log, hooks, focus}),
          model(browserShell.model()),
          tabs(browserShell.tabs()),
          window(browserShell.window()),
          gate({shell, kiosk, model, tabs, window, browserShell.messageBox(), rfs, state, commands,
                logs, registry, platformSettings, fakes.messageBoxes, fakes.fileDialogs,
                fakes.files, fakes.processes, fakes.timers}),
          completion({shell, kiosk, model, tabs, state, commands, logs, fakes.messageBoxes,
                      fakes.timers}) {
        // The shell takes the mode through its constructor; the kiosk context is set here so that
        // both agree.
        kiosk.appMode = mode;
        // Wires the recorders and hooks to objects that exist only once the initialiser list has
        // run.
        messages.box = &browserShell.messageBox();
        hooks.completion = &completion;
        hooks.state = &state;
        hooks.calls = &commands.calls;
        // A fixed local time makes the web log's file name predictable; webLogPath must name the
        // same day.
        fakes.clock.setLocalNow({2026, 12, 12, 10, 30, 0});
        // Each level of the path is added separately, so every folder above the log folder exists
        // in the fake file system.
        fakes.files.addDirectory("/var");
        fakes.files.addDirectory("/var/log");
        fakes.files.addDirectory(kLogFolder);
        fakes.files.addDirectory(std::string(kLogFolder) + "/Logs");
    }

    // Start-up and first show as the kiosk runs them; what they record is
    // forgotten so that a test sees only its own effects.
    void start() {
        // Follows the kiosk's start-up order: template, window size, first tab, then layout.
        tabs.CreateTemplate();
        window.setWindowSize(kScreenWidth, kScreenHeight);
        tabs.CreateFirstTab();
        window.LayOutMainWindow();
        // Runs the timers queued during start-up, including any gate effects posted while the
        // first tab loaded.
        fakes.timers.runPending();
        // Resets everything start-up recorded and deletes the web log, so a test's checks see only
        // what happened after start().
        state = NavigationState{};
        model.mirrorBox = {};
        commands.calls.clear();
        messages.shown.clear();
        fakes.files.removeFile(webLogPath());
    }

    FakeBrowser& browser(int element) { return *static_cast<FakeBrowser*>(tabs.browser(element)); }
    FakeBrowser& current() { return *static_cast<FakeBrowser*>(tabs.currentBrowser()); }

    // A link clicked in the current tab; the effects the gate asked for have
    // run when this returns.
    NavigationDecision follow(const std::string& url) {
        // The decision comes back before any effect runs; runPending then runs the single timer
        // the gate posted, if any.
        const NavigationDecision decision = current().requestNavigation(url, NavigationKind::Link);
        fakes.timers.runPending();
        return decision;
    }

    std::string webLogPath() const { return std::string(kLogFolder) + "/Logs/web2026-12-12.log"; }
    // Empty when the file does not exist, so a test can check that nothing was logged.
    std::string webLog() const { return fakes.files.readFile(webLogPath()).value_or(""); }
    std::string bootLog() const {
        return fakes.files.readFile(std::string(kLogFolder) + "/boot.log").value_or("");
    }

    FakePlatform fakes;
    KioskContext kiosk;
    // An alias, so tests can change the settings the shell and gate read through kiosk.config.
    KioskSettings& settings = kiosk.config.settings;
    ButtonCaptions captions;
    SettableCredit credit;
    ShellContext shell;
    MessageBoxRecorder messages;
    NoLog log;
    NoFocus focus;
    CompletionHooks hooks;
    RFS rfs;
    NavigationState state;
    RecordingCommands commands;
    PlatformSettings platformSettings;
    KioskLogs logs;
    TemporaryFolder registryFolder;
    ModRegistry registry;
    BrowserShell browserShell;
    MainWindowModel& model;
    BrowserTabs& tabs;
    MainWindowPresenter& window;
    KioskNavigationGate gate;
    PageCompletion completion;
};

}  // namespace paloma::gate_test
