/*
 * Builds the kiosk navigation gate and page completion over one shared navigation state, then
 * binds them into the late-bound gate and shell hooks the shell already holds. The destructor
 * unbinds both, so the shell goes back to refusing navigations. While unbound, the hooks return an
 * empty history, allow load errors and ignore completed documents.
 */
#include "kiosk/gate/gate_assembly.h"

#include "kiosk/gate/search_templates.h"

namespace paloma {

std::string GateShellHooks::searchAddress(int abse, const std::string& text) {
    return SearchTemplates::SearchAddress(abse, text);
}

std::vector<std::string> GateShellHooks::addressHistory() {
    if (!state_) return {};
    return state_->history.entries();
}

void GateShellHooks::documentComplete(int element, const std::string& url, bool /*isTopFrame*/) {
    if (completion_) completion_->DocumentComplete(element, url);
}

NavigationDecision GateShellHooks::navigateError(int element, const std::string& url, int status,
                                                 bool isTopFrame) {
    if (!completion_) return NavigationDecision::Allow;
    return completion_->NavigateError(element, url, status, isTopFrame);
}

// state_ is declared before both unique_ptrs, so it is built before they take references to it and
// destroyed after them.
GateAssembly::GateAssembly(Dependencies deps, LateBoundGate& gate, GateShellHooks& hooks)
    : gate_(gate), hooks_(hooks) {
    navigationGate_ = std::make_unique<KioskNavigationGate>(GateDependencies{
        deps.shellContext, deps.kiosk, deps.shell.model(), deps.shell.tabs(), deps.shell.window(),
        deps.shell.messageBox(), deps.rfs, state_, deps.commands, deps.logs, deps.registry,
        deps.platformSettings, deps.platform.messageBoxes, deps.platform.fileDialogs,
        deps.platform.files, deps.platform.processes, deps.platform.timers});
    completion_ = std::make_unique<PageCompletion>(PageCompletionDependencies{
        deps.shellContext, deps.kiosk, deps.shell.model(), deps.shell.tabs(), state_, deps.commands,
        deps.logs, deps.platform.messageBoxes, deps.platform.timers});
    gate_.bind(navigationGate_.get());
    hooks_.bind(completion_.get(), &state_);
}

// Unbinding happens in the body, before the members are destroyed, so no call reaches the gate or
// completion while they are torn down.
GateAssembly::~GateAssembly() {
    gate_.bind(nullptr);
    hooks_.bind(nullptr, nullptr);
}

}  // namespace paloma
