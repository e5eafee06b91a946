#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/registry/mod_registry.h"
#include "common/rfs/rfs.h"
#include "common/settings/platform_settings.h"
#include "kiosk/gate/gate_commands.h"
#include "kiosk/gate/navigation_state.h"
#include "kiosk/logs/kiosk_logs.h"
#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/kiosk_message_box.h"
#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/main_window_presenter.h"
#include "kiosk/shell/navigation_gate.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/startup/kiosk_context.h"
#include "platform/ports/dialogs.h"
#include "platform/ports/file_system.h"
#include "platform/ports/processes.h"
#include "platform/ports/timers.h"

namespace paloma {

struct GateDependencies {
    ShellContext& shell;
    KioskContext& kiosk;
    MainWindowModel& model;
    BrowserTabs& tabs;
    MainWindowPresenter& window;
    KioskMessageBox& messageBox;
    RFS& rfs;
    NavigationState& state;
    GateCommands& commands;
    KioskLogs& logs;
    ModRegistry& registry;
    const PlatformSettings& platform;
    MessageBoxes& messageBoxes;
    FileDialogs& fileDialogs;
    const FileSystem& files;
    Processes& processes;
    Timers& timers;
};

// Decides about every navigation of a tab browser before anything loads, in
// one fixed order of tests, and runs the kiosk's command addresses. It never
// changes the address the browser loads: the tests work on a normalised copy,
// and a cancelled navigation stays cancelled whatever later tests do.
//
// The decision is returned at once. What the tests ask to happen (messages,
// tool windows, pages written, other navigations) runs in test order as soon
// as the browser's event has returned, because the engine must not be driven
// from inside its own navigation callback.
class KioskNavigationGate : public NavigationGate {
public:
    explicit KioskNavigationGate(GateDependencies deps);
    ~KioskNavigationGate() override;
    KioskNavigationGate(const KioskNavigationGate&) = delete;
    KioskNavigationGate& operator=(const KioskNavigationGate&) = delete;

    NavigationDecision decide(int browserElement, const NavigationRequest& request) override;

private:
    struct Run;
    using Command = void (KioskNavigationGate::*)(Run& run);
    struct CommandAddress {
        std::string_view address;
        Command command;
    };
    static const std::vector<CommandAddress>& controlCommands();

    void evaluate(Run& run);
    bool runControlCommand(Run& run);
    bool runActionAddress(Run& run);
    bool runMailto(Run& run);
    bool runFileType(Run& run);
    bool runCloseTab(Run& run);
    bool runHomeRequest(Run& run);
    bool runAllowList(Run& run);
    void runMedia(Run& run);
    bool runSearchFallback(Run& run);
    void runFeed(Run& run);
    void post(std::vector<std::function<void()>> effects);

    // Control Mode commands.
    void openSettingsPage(Run& run);
    void showMailSettings(Run& run);
    void showIdleSettings(Run& run);
    void showPluginManager(Run& run);
    void showMessengerFinder(Run& run);
    void resetSettings(Run& run);
    void applySettings(Run& run);
    void applyFeedList(Run& run);
    void startLearnMode(Run& run);
    void showRfsManager(Run& run);
    void quitControlMode(Run& run);
    void showFeedManager(Run& run);
    void showAdminCredentials(Run& run);
    void findUrlList(Run& run);
    void findFileTypeList(Run& run);
    void showSystemInfo(Run& run);

    void pickRfsFile(Run& run, const std::string& field);
    void startSupportTool();
    void showFeed(const std::string& address);
    Browser* currentBrowser() const { return deps_.tabs.currentBrowser(); }

    GateDependencies deps_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace paloma
