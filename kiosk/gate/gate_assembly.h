#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/rfs/rfs.h"
#include "kiosk/gate/gate_commands.h"
#include "kiosk/gate/kiosk_navigation_gate.h"
#include "kiosk/gate/navigation_state.h"
#include "kiosk/gate/page_completion.h"
#include "kiosk/shell/browser_shell.h"
#include "kiosk/shell/navigation_gate.h"
#include "kiosk/shell/shell_hooks.h"
#include "platform/ports/platform.h"

namespace paloma {

// The shell is built before the gate that needs its model and tabs, so the
// shell is handed this gate first and the real one is bound right after.
// Until then every navigation is refused: nothing loads ungated.
class LateBoundGate : public NavigationGate {
public:
    void bind(NavigationGate* target) { target_ = target; }
    NavigationDecision decide(int browserElement, const NavigationRequest& request) override {
        if (!target_) return NavigationDecision::Cancel;
        return target_->decide(browserElement, request);
    }

private:
    NavigationGate* target_ = nullptr;
};

// The shell's hooks into page completion, the search templates and the
// address history, bound once the gate's parts exist.
class GateShellHooks : public ShellHooks {
public:
    void bind(PageCompletion* completion, const NavigationState* state) {
        completion_ = completion;
        state_ = state;
    }
    std::string searchAddress(int abse, const std::string& text) override;
    std::vector<std::string> addressHistory() override;
    void documentComplete(int element, const std::string& url, bool isTopFrame) override;
    NavigationDecision navigateError(int element, const std::string& url, int status,
                                     bool isTopFrame) override;
    // Typing from the on-screen keyboard into a control other than the
    // address box; the view supplies it.
    std::function<void(const KeyboardTarget&, const KeyInput&)> typeInto;
    void typeIntoControl(const KeyboardTarget& target, const KeyInput& input) override {
        if (typeInto) typeInto(target, input);
    }

private:
    PageCompletion* completion_ = nullptr;
    const NavigationState* state_ = nullptr;
};

// The gate, page completion and their state for the running kiosk, wired to
// the shell as main() builds it.
class GateAssembly {
public:
    struct Dependencies {
        BrowserShell& shell;
        ShellContext& shellContext;
        KioskContext& kiosk;
        RFS& rfs;
        GateCommands& commands;
        KioskLogs& logs;
        ModRegistry& registry;
        const PlatformSettings& platformSettings;
        Platform platform;
    };

    GateAssembly(Dependencies deps, LateBoundGate& gate, GateShellHooks& hooks);
    ~GateAssembly();
    GateAssembly(const GateAssembly&) = delete;
    GateAssembly& operator=(const GateAssembly&) = delete;

    NavigationState& state() { return state_; }
    PageCompletion& completion() { return *completion_; }

private:
    LateBoundGate& gate_;
    GateShellHooks& hooks_;
    NavigationState state_;
    std::unique_ptr<KioskNavigationGate> navigationGate_;
    std::unique_ptr<PageCompletion> completion_;
};

}  // namespace paloma
